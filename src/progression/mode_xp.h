#pragma once
// Which XP counter belongs to a game mode: PlayerXP to Hunman, NextBotXP to Nextbots.
#include <cstdint>

#include "progression/player_enum.h"
#include "progression/player_info.h"

// Null for a mode value that is neither of the two.
inline int32_t* ModeXP(PlayerInfo& profile, PlayerEnum mode) {
    switch (mode) {
        case PlayerEnum::Hunman:
            return &profile.PlayerXP;
        case PlayerEnum::Nextbots:
            return &profile.NextBotXP;
    }
    return nullptr;
}
