#pragma once
// What the two kinds of shop entry share: the price label and paying for an item.
#include <string>

namespace engine {
class GameObject;
}
class GameManager;

namespace shop {

// "已拥有" for an owned item, else the price in decimal.
std::string PriceText(bool owned, int price);

// Takes `price` coins from the profile. When they do not suffice: asks for the interstitial,
// shows `noMoney` and returns false, charging nothing. Returns the manager to credit the item
// to, or null (logged) when there is none.
GameManager* Charge(int price, engine::GameObject* noMoney);

}  // namespace shop
