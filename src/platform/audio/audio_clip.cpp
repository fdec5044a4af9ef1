/*
 * Builds clips from raw samples, files or bytes in memory. Load reads the whole file and hands it
 * to LoadFromMemory, which picks a decoder by the leading bytes and passes the decoded samples to
 * Create. Both loading paths end in Create, so its channel and rate checks apply to decoded files
 * too. A step that fails logs its reason and returns nullptr.
 */
#include "platform/audio/audio_clip.h"

#include <fstream>
#include <iterator>

#include "platform/audio/audio_decoder.h"
#include "platform/core/log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                             int channels, int frequency) {
    if (channels != 1 && channels != 2) {
        Debug::LogErrorf(
            "AudioClip.Create '{}': {} channels; only mono and stereo clips are "
            "supported.",
            name, channels);
        return nullptr;
    }
    if (frequency <= 0) {
        Debug::LogErrorf("AudioClip.Create '{}': a sample rate of {} Hz is not possible.", name,
                         frequency);
        return nullptr;
    }
    // Only stereo can leave a remainder, and then of exactly one sample: 7 samples become 6, or 3
    // frames.
    if (samples.size() % size_t(channels) != 0) {
        Debug::LogWarningf(
            "AudioClip.Create '{}': {} samples do not make whole stereo frames; the "
            "last one is dropped.",
            name, samples.size());
        samples.pop_back();
    }
    // No return here: an empty clip is still built. A lone stereo sample, dropped above, ends up
    // here too.
    if (samples.empty()) {
        Debug::LogErrorf(
            "AudioClip.Create '{}': the clip has no samples, so it has zero length and "
            "plays nothing.",
            name);
    }
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogErrorf("AudioClip.Load: cannot open '{}'.", file.string());
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (in.bad()) {
        Debug::LogErrorf("AudioClip.Load: reading '{}' failed.", file.string());
        return nullptr;
    }
    return LoadFromMemory(file.stem().string(), bytes);
}

std::shared_ptr<AudioClip> AudioClip::LoadFromMemory(std::string name,
                                                     std::span<const uint8_t> bytes) {
    audio_decoder::Decoded decoded;
    std::string error;
    bool ok = false;
    if (audio_decoder::IsWav(bytes))
        ok = audio_decoder::DecodeWav(bytes, decoded, error);
    else if (audio_decoder::IsOgg(bytes))
        ok = audio_decoder::DecodeOgg(bytes, decoded, error);
    else
        error = bytes.empty() ? "it is empty" : "it is neither a WAV nor an Ogg Vorbis file";
    if (!ok) {
        Debug::LogErrorf("AudioClip '{}' cannot be loaded: {}.", name, error);
        return nullptr;
    }
    // The WAV decoder accepts more than two channels, so a 6-channel file decodes and is then
    // refused by Create.
    return Create(std::move(name), std::move(decoded.samples), decoded.channels, decoded.frequency);
}

}  // namespace engine
