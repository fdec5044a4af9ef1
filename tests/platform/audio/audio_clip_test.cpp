// Clips from samples, WAV files in every sample format, and Ogg Vorbis; bad files are logged.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "audio_fixture.h"

namespace audio_test {
namespace {

// Writes a WAV file of the given samples in the given format, as a recorder would.
std::vector<uint8_t> Wav(const std::vector<float>& samples, int channels, int frequency, int format,
                         int bits, bool extensible = false) {
    // Integers go out byte by byte, low byte first, as WAV requires. The casts drop the higher
    // bits, so u16(0xFFFE) appends FE, then FF.
    std::vector<uint8_t> out;
    auto u16 = [&](uint32_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(t[i]));
    };
    const int bytes = bits / 8;
    tag("RIFF");
    // The size is known only once all chunks are written, so this holds its place at offset 4.
    u32(0);  // patched below
    tag("WAVE");
    tag("LIST");  // an unrelated chunk of odd length, padded, that readers must skip
    // The size counts the three payload bytes but not the zero pad, which keeps the next chunk at
    // an even offset. A reader that skips just 3 bytes misses the format chunk.
    u32(3);
    for (uint8_t b : {'a', 'b', 'c', '\0'}) out.push_back(b);
    tag("fmt ");
    // 40 is the plain 16 bytes, a 2-byte extension size and the 22 bytes of extension.
    u32(extensible ? 40 : 16);
    u16(extensible ? 0xFFFE : uint32_t(format));
    u16(uint32_t(channels));
    u32(uint32_t(frequency));
    u32(uint32_t(frequency * channels * bytes));
    u16(uint32_t(channels * bytes));
    u16(uint32_t(bits));
    if (extensible) {
        u16(22);
        u16(uint32_t(bits));
        // Speaker mask: 3 is front left plus front right, 4 is front centre.
        u32(channels == 2 ? 3u : 4u);
        u16(uint32_t(format));  // the sub-format GUID begins with the plain code
        for (uint8_t b : {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71})
            out.push_back(b);
    }
    tag("data");
    u32(uint32_t(samples.size()) * uint32_t(bytes));
    for (float s : samples) {
        // Float samples are copied bit for bit, which is why their cases below can ask for zero
        // tolerance.
        if (format == 3 && bits == 32) {
            uint32_t u;
            std::memcpy(&u, &s, 4);
            u32(u);
        } else if (format == 3) {
            const double d = s;
            uint64_t u;
            std::memcpy(&u, &d, 8);
            u32(uint32_t(u));
            u32(uint32_t(u >> 32));
        } else if (bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128: 0.5 becomes 64 + 128 = 192, and
            // -1.0 becomes 1.
            out.push_back(uint8_t(std::lround(s * 127.0f) + 128));
        } else {
            // Wider PCM is signed. At 16 bits the scale is 32767, so -1.0 becomes -32767 and is
            // stored as 01 80. The cast to unsigned before the shift keeps the two's complement
            // bytes, and the loop serves 2, 3 and 4 bytes alike.
            const int64_t scale = (int64_t(1) << (bits - 1)) - 1;
            const int64_t v = std::llround(double(s) * double(scale));
            for (int b = 0; b < bytes; ++b) out.push_back(uint8_t(uint64_t(v) >> (8 * b)));
        }
    }
    // The RIFF size leaves out its own tag and size field, 8 bytes together.
    const uint32_t riff = uint32_t(out.size() - 8);
    std::memcpy(out.data() + 4, &riff, 4);
    return out;
}

struct WavCase {
    const char* what;
    int format, bits;
    bool extensible;
    float tolerance;  // the format's quantisation step
};

class AudioClipTest : public AudioFixture {};

TEST_F(AudioClipTest, WavFilesOfEverySampleFormatDecodeToTheSameSamples) {
    // Interleaved stereo: eight values make four frames, so samples() must be 4 below.
    const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 0.999f, -1.0f, 0.25f, -0.125f, 0.0625f};
    // The tolerances leave room for either usual divisor. In 8 bits -1.0 is stored as 1, which
    // reads back as -127/127 = -1.0 or -127/128 = -0.992, both within 0.01.
    const WavCase cases[] = {
        {"8-bit PCM", 1, 8, false, 1.0f / 100.0f}, {"16-bit PCM", 1, 16, false, 1e-4f},
        {"24-bit PCM", 1, 24, false, 1e-6f},       {"32-bit PCM", 1, 32, false, 1e-7f},
        {"32-bit float", 3, 32, false, 0.0f},      {"64-bit float", 3, 64, false, 0.0f},
        {"extensible 16-bit", 1, 16, true, 1e-4f}, {"extensible float", 3, 32, true, 0.0f},
    };
    for (const WavCase& c : cases) {
        const auto bytes = Wav(samples, 2, 22050, c.format, c.bits, c.extensible);
        auto clip = AudioClip::LoadFromMemory(c.what, bytes);
        ASSERT_TRUE(clip) << c.what;
        EXPECT_EQ(clip->channels(), 2) << c.what;
        EXPECT_EQ(clip->frequency(), 22050) << c.what;
        EXPECT_EQ(clip->samples(), 4) << c.what;
        EXPECT_FLOAT_EQ(clip->length(), 4.0f / 22050.0f) << c.what;
        ASSERT_EQ(clip->data().size(), samples.size()) << c.what;
        for (size_t i = 0; i < samples.size(); ++i)
            EXPECT_NEAR(clip->data()[i], samples[i], c.tolerance + 1e-7f)
                << c.what << " sample " << i;
    }
    EXPECT_EQ(Log::Count(LogType::Error), 0);
}

TEST_F(AudioClipTest, LoadsFilesAndNamesTheClipAfterThem) {
    const auto path = dataDir() / "gunshot.wav";
    const auto bytes = Wav({0.1f, 0.2f, 0.3f}, 1, 8000, 1, 16);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Load reads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    auto clip = AudioClip::Load(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "gunshot");
    EXPECT_EQ(clip->samples(), 3);
}

TEST_F(AudioClipTest, OggVorbisDecodes) {
    auto clip = AudioClip::Load(std::filesystem::path(NBA_AUDIO_TEST_DATA) / "tone_440hz.ogg");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "tone_440hz");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 22050);
    // A hundredth of a second is about 220 frames at 22050 Hz, so the length need not match to the
    // frame.
    EXPECT_NEAR(clip->length(), 0.25f, 0.01f);
    // The tone has amplitude 0.5: its RMS is near 0.35 and a lossy encoder keeps that roughly.
    double sum = 0.0;
    for (float s : clip->data()) sum += double(s) * s;
    EXPECT_NEAR(std::sqrt(sum / double(clip->data().size())), 0.354, 0.05);
}

// `what` doubles as the clip name that the log must quote, and `reason` is a piece of the expected
// message.
struct BadFile {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
};

TEST_F(AudioClipTest, UnreadableAndTruncatedFilesAreLoggedNotLoaded) {
    const auto wav = Wav({0.1f, 0.2f, 0.3f, 0.4f}, 1, 8000, 1, 16);
    std::vector<uint8_t> ogg;
    {
        std::ifstream in(std::filesystem::path(NBA_AUDIO_TEST_DATA) / "tone_440hz.ogg",
                         std::ios::binary);
        ogg.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // The truncated case copies the first 200 bytes, so a missing or shorter file must end the
        // test here.
        ASSERT_GT(ogg.size(), 200u);
    }
    const std::string_view fmtTag = "fmt ";
    // Found by search because the LIST chunk comes first: 12 bytes of RIFF header and 12 of LIST
    // put the tag at offset 24.
    auto fmtChunk = std::search(wav.begin(), wav.end(), fmtTag.begin(), fmtTag.end()) - wav.begin();
    std::vector<uint8_t> sixBit = wav;
    // The chunk header takes 8 bytes and the fields before the bit depth 14, hence 22. Only the
    // low byte changes, as the high byte of 16 is already zero.
    sixBit[size_t(fmtChunk) + 22] = 6;  // bits per sample
    // The cuts are placed by chunk layout. Dropping 3 bytes leaves 5 of the 8 sample bytes
    // announced; 12 bytes from the format tag leave 4 of its 16 body bytes; 24 bytes end exactly
    // after that chunk.
    const BadFile cases[] = {
        {"empty", {}, "it is empty"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "neither a WAV nor an Ogg Vorbis file"},
        {"truncated samples", std::vector<uint8_t>(wav.begin(), wav.end() - 3), "it is truncated"},
        {"truncated header", std::vector<uint8_t>(wav.begin(), wav.begin() + size_t(fmtChunk) + 12),
         "truncated inside its format chunk"},
        {"no data", std::vector<uint8_t>(wav.begin(), wav.begin() + size_t(fmtChunk) + 24),
         "no data chunk"},
        {"6-bit samples", sixBit, "6-bit PCM samples are not supported"},
        {"truncated ogg", std::vector<uint8_t>(ogg.begin(), ogg.begin() + 200), "Ogg Vorbis"},
    };
    for (const BadFile& c : cases) {
        // Without this, a message from an earlier case could satisfy the checks of this one.
        Log::ClearCapture();
        EXPECT_FALSE(AudioClip::LoadFromMemory(c.what, c.bytes)) << c.what;
        EXPECT_TRUE(logged(LogType::Error, c.reason)) << c.what;
        EXPECT_TRUE(logged(LogType::Error, std::string("'") + c.what + "' cannot be loaded"))
            << c.what;
    }
    EXPECT_FALSE(AudioClip::Load(dataDir() / "missing.ogg"));
    EXPECT_TRUE(logged(LogType::Error, "cannot open"));
}

TEST_F(AudioClipTest, ClipsMadeInCodeCheckTheirShape) {
    auto tone = Tone("engine hum", 0.5f, 8000, 110.0f, 2);
    ASSERT_TRUE(tone);
    EXPECT_EQ(tone->samples(), 4000);
    EXPECT_FLOAT_EQ(tone->length(), 0.5f);
    // Sixty values are ten whole frames of six channels, so the channel count alone is at fault.
    EXPECT_FALSE(AudioClip::Create("surround", std::vector<float>(60, 0.0f), 6, 8000));
    EXPECT_TRUE(logged(LogType::Error, "6 channels"));
    EXPECT_FALSE(AudioClip::Create("no rate", std::vector<float>(10, 0.0f), 1, 0));
    EXPECT_TRUE(logged(LogType::Error, "0 Hz"));
    // Five values in two channels hold two whole frames. The leftover value is not counted, and
    // the clip is still made.
    auto odd = AudioClip::Create("odd", std::vector<float>(5, 0.0f), 2, 8000);
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->samples(), 2);
}

}  // namespace
}  // namespace audio_test
