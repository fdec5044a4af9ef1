#pragma once
// Coins, XP and the kill counter are 32-bit and a saved profile may hold any such value, so
// every sum that pays into them stops at the type's limits instead of wrapping round to a
// negative balance.
#include <cstdint>
#include <limits>

// `value` plus `amount`, held within the range of int32.
inline int32_t SaturatingSum(int32_t value, int64_t amount) {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    if (amount > kMax - value) return int32_t(kMax);
    if (amount < kMin - value) return int32_t(kMin);
    return int32_t(value + amount);
}

// Adds `amount` to `value` in place, saturating.
inline void AddSaturating(int32_t& value, int64_t amount) {
    value = SaturatingSum(value, amount);
}
