#pragma once
// What every harness shares: a quiet log (the capture is cleared after each input, the console
// stays off), and a scratch folder of its own for the file parsers.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace nba::fuzz {

// Turns the console log off once; call at the top of each input.
void QuietLog();
// Clears the log's capture, so a long run does not hold every message.
void ForgetLog();
// A folder for this process, created on first use.
const std::filesystem::path& ScratchFolder();
// Writes `bytes` to `file` as they are.
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace nba::fuzz
