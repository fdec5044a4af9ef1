#pragma once
// A shop entry selling one weapon.
#include "frontend/shop_entry.h"

class ShopItem final : public ShopEntry<WeaponItem> {};
