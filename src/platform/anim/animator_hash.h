#pragma once
// The animation system's string hash: CRC-32 (IEEE 802.3) of the UTF-8 bytes, as a signed 32-bit
// integer. The same on every platform and run, and usable at compile time, so parameter and state
// identifiers can be computed once from their names.
#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

namespace detail {
constexpr std::array<uint32_t, 256> MakeCrc32Table() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
inline constexpr std::array<uint32_t, 256> kCrc32Table = MakeCrc32Table();
}  // namespace detail

constexpr int AnimatorStringToHash(std::string_view name) {
    uint32_t crc = 0xFFFFFFFFu;
    for (char ch : name) crc = detail::kCrc32Table[(crc ^ uint8_t(ch)) & 0xFFu] ^ (crc >> 8);
    return int(crc ^ 0xFFFFFFFFu);
}

}  // namespace engine
