/*
 * Turns WAV and Ogg Vorbis bytes into interleaved float samples. DecodeWav walks the RIFF chunks:
 * the format chunk fills a WavFormat through ReadFormat, and the data chunk is then converted one
 * sample at a time by Sample. Sample checks nothing itself and relies on ReadFormat having
 * admitted only widths it can convert. DecodeOgg leaves parsing to stb_vorbis and collects its
 * output block by block.
 */
#include "platform/audio/audio_decoder.h"

#include <fmt/format.h>

#include <cstring>

// The implementation lives in the stb library; this is its declarations only.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine::audio_decoder {

namespace {

// Builds the value from single bytes, low byte first, so neither the host's byte order nor the
// pointer's alignment matters: 44 AC gives 0xAC44, which is 44100.
uint16_t U16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

struct WavFormat {
    uint16_t format = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    int blockAlign = 0;
};

// The caller has checked that `size` bytes exist at `p`; the length tests here only make sure that
// the fields read lie inside the chunk.
bool ReadFormat(const uint8_t* p, uint32_t size, WavFormat& f, std::string& error) {
    if (size < 16) {
        error = "its format chunk is too short";
        return false;
    }
    f.format = U16(p);
    f.channels = U16(p + 2);
    f.frequency = int(U32(p + 4));
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    if (f.format == kFormatExtensible) {
        // The sub-format GUID starts with the plain format code.
        if (size < 40) {
            error = "its extensible format chunk is too short";
            return false;
        }
        f.format = U16(p + 24);
    }
    if (f.format != kFormatPcm && f.format != kFormatFloat) {
        error = fmt::format("format code {} is neither PCM nor float", f.format);
        return false;
    }
    const bool pcmBits = f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32;
    const bool floatBits = f.bits == 32 || f.bits == 64;
    if ((f.format == kFormatPcm && !pcmBits) || (f.format == kFormatFloat && !floatBits)) {
        error = fmt::format("{}-bit {} samples are not supported", f.bits,
                            f.format == kFormatPcm ? "PCM" : "float");
        return false;
    }
    // The block size must match exactly, such as 2 channels * 16 bits = 4 bytes. With at least one
    // channel it is then never 0, which DecodeWav needs when it divides by it. A rate too large
    // for int has turned negative in the cast and is refused here as well.
    if (f.channels < 1 || f.frequency <= 0 || f.blockAlign != f.channels * (f.bits / 8)) {
        error = fmt::format("its format is inconsistent ({} channels, {} Hz, block {})", f.channels,
                            f.frequency, f.blockAlign);
        return false;
    }
    return true;
}

// Reads f.bits / 8 bytes at `p`. Integer samples are scaled to [-1, 1); float samples pass through
// unscaled and unclamped.
float Sample(const uint8_t* p, const WavFormat& f) {
    if (f.format == kFormatFloat) {
        if (f.bits == 32) {
            float v;
            uint32_t u = U32(p);
            std::memcpy(&v, &u, 4);
            return v;
        }
        uint64_t u = uint64_t(U32(p)) | uint64_t(U32(p + 4)) << 32;
        double v;
        std::memcpy(&v, &u, 8);
        return float(v);
    }
    switch (f.bits) {
        case 8:
            // 0 gives -1, 128 gives 0 and 255 gives about 0.992.
            return (float(p[0]) - 128.0f) / 128.0f;  // 8-bit WAV is unsigned
        case 16:
            return float(int16_t(U16(p))) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the word so that the shift back down by 8 copies
            // the sign: FF FF FF becomes 0xFFFFFF00, then -1.
            int32_t v =
                int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8;
            return float(v) / 8388608.0f;
        }
        // 32-bit PCM, the one width ReadFormat lets through that has no case above.
        default:
            return float(double(int32_t(U32(p))) / 2147483648.0);
    }
}

}  // namespace

bool IsWav(std::span<const uint8_t> b) {
    return b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 &&
           std::memcmp(b.data() + 8, "WAVE", 4) == 0;
}

bool IsOgg(std::span<const uint8_t> b) {
    return b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0;
}

bool DecodeWav(std::span<const uint8_t> bytes, Decoded& out, std::string& error) {
    if (!IsWav(bytes)) {
        error = "it is not a RIFF WAVE file";
        return false;
    }
    WavFormat f;
    bool haveFormat = false;
    size_t at = 12;
    // A chunk header takes 8 bytes. Requiring them here also keeps `available` below from wrapping
    // under zero.
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        const uint32_t size = U32(chunk + 4);
        const size_t body = at + 8;
        const size_t available = bytes.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size > available) {
                error = "it is truncated inside its format chunk";
                return false;
            }
            if (!ReadFormat(bytes.data() + body, size, f, error)) return false;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The block size and sample width come from the format chunk, so data met first cannot
            // be interpreted.
            if (!haveFormat) {
                error = "its sample data comes before any format chunk";
                return false;
            }
            if (size > available) {
                error =
                    fmt::format("it is truncated: its data chunk declares {} bytes, {} are there",
                                size, available);
                return false;
            }
            // Rounds down, so a partial frame at the end is ignored: 10 bytes in blocks of 4 give
            // 2 frames.
            const size_t frames = size / size_t(f.blockAlign);
            const size_t bytesPerSample = size_t(f.bits / 8);
            out.channels = f.channels;
            out.frequency = f.frequency;
            out.samples.resize(frames * size_t(f.channels));
            const uint8_t* p = bytes.data() + body;
            for (size_t i = 0; i < out.samples.size(); ++i, p += bytesPerSample)
                out.samples[i] = Sample(p, f);
            return true;
        }
        // The padding byte is not counted in the size: a chunk of 5 bytes is followed by the next
        // header 6 bytes after its body starts.
        at = body + size + (size & 1u);  // chunks are padded to an even length
    }
    error = haveFormat ? "it has no data chunk" : "it has no format chunk";
    return false;
}

bool DecodeOgg(std::span<const uint8_t> bytes, Decoded& out, std::string& error) {
    int code = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &code, nullptr);
    if (!v) {
        error = fmt::format("it is not a readable Ogg Vorbis stream (decoder error {})", code);
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    out.channels = info.channels;
    out.frequency = int(info.sample_rate);
    // Used only to reserve memory; the number of samples kept is decided by what the loop below
    // actually decodes.
    const unsigned expected = stb_vorbis_stream_length_in_samples(v);
    out.samples.clear();
    out.samples.reserve(size_t(expected) * size_t(info.channels));
    std::vector<float> chunk(4096 * size_t(info.channels));
    for (;;) {
        // The last argument counts floats, but the result counts frames. For stereo the buffer
        // holds 8192 floats, a call returns at most 4096 frames, and frames * channels floats are
        // appended.
        const int frames = stb_vorbis_get_samples_float_interleaved(v, info.channels, chunk.data(),
                                                                    int(chunk.size()));
        if (frames <= 0) break;
        out.samples.insert(out.samples.end(), chunk.begin(),
                           chunk.begin() + frames * info.channels);
    }
    // Closed before the empty check so that the failing return frees the decoder too.
    stb_vorbis_close(v);
    if (out.samples.empty()) {
        error = "its Ogg Vorbis stream holds no samples (truncated?)";
        return false;
    }
    return true;
}

}  // namespace engine::audio_decoder
