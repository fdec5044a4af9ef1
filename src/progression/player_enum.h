#pragma once
#include <cstdint>

// The game mode. Code that branches on it does nothing for values other than these two.
enum class PlayerEnum : int32_t {
    Hunman = 0,    // the player is an armed human
    Nextbots = 1,  // the player is a nextbot
};
