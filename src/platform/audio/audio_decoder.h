#pragma once
// Decoding of sound files into float samples. An error leaves a message in `error` and returns
// false.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine::audio_decoder {

struct Decoded {
    std::vector<float> samples;  // interleaved
    int channels = 0;
    int frequency = 0;
};

bool IsWav(std::span<const uint8_t> bytes);
bool IsOgg(std::span<const uint8_t> bytes);
bool DecodeWav(std::span<const uint8_t> bytes, Decoded& out, std::string& error);
bool DecodeOgg(std::span<const uint8_t> bytes, Decoded& out, std::string& error);

}  // namespace engine::audio_decoder
