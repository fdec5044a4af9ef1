#pragma once
// Sound clips: float samples (interleaved by channel), a channel count and a sample rate. Clips
// come from WAV (PCM 8/16/24/32-bit and float) or Ogg Vorbis files, or from samples made in code,
// and are shared by pointer between sources.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // A clip from interleaved samples in [-1, 1]. Mono and stereo are supported; a bad channel
    // count or rate is logged and gives nullptr. No samples at all is logged too: the clip exists,
    // but has no length and plays nothing.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                             int channels, int frequency);
    // Reads a WAV or Ogg Vorbis file (told apart by content); nullptr, with a logged error, when
    // the file cannot be read, is truncated or holds an unsupported format.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
    static std::shared_ptr<AudioClip> LoadFromMemory(std::string name,
                                                     std::span<const uint8_t> bytes);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames (one sample per channel each).
    int samples() const { return int(data_.size()) / channels_; }
    float length() const { return float(double(samples()) / double(frequency_)); }
    const std::vector<float>& data() const { return data_; }

private:
    AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
        : name_(std::move(name)),
          data_(std::move(data)),
          channels_(channels),
          frequency_(frequency) {}

    std::string name_;
    std::vector<float> data_;
    int channels_;
    int frequency_;
};

}  // namespace engine
