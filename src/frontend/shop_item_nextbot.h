#pragma once
// A shop entry selling one nextbot skin.
#include "frontend/shop_entry.h"

class ShopItemNextbot final : public ShopEntry<NextSkin> {};
