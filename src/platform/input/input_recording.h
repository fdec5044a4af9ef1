#pragma once
// A recorded run, as --record writes it and --replay reads it: what the run started from (the
// seed, the first scene, the options that change play, the data folder's files, the surface),
// every frame's seconds with the input events the input system took in it, and the world's
// state every second of game time.
//
// The file is text, one record a line, floats in hexadecimal so that they read back to the bit:
//   nextbot-arena replay 1            the format, then "game <version>" of the build
//   seed S / scene INDEX / option NAME VALUE / file NAME HEX-BYTES / surface W H DPI FOCUS FULL
//   begin
//   f FRAME SECONDS                   a frame, followed by its
//   s W H DPI FOCUS FULL              surface when it changed, and its
//   e TYPE CONTROL X Y DX DY VALUE ID TIME   input events
//   n INDEX NAME                      an entry name, given once before the first check using it
//   h FRAME GAME-TIME INDEX:HASH ...  the state after that frame
//   end FRAMES CHECKSUM               FNV-1a of every byte before this line
// A file without its end line was cut short; one whose checksum differs was changed.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/input_event.h"
#include "platform/core/state_hash.h"

namespace engine {

// The output surface and the window's focus, as the host leaves them before a frame.
struct SurfaceState {
    int width = 0;
    int height = 0;
    float dpi = 0.0f;
    bool focused = true;
    bool fullScreen = false;

    static SurfaceState Current();
    void Apply() const;
    bool operator==(const SurfaceState&) const = default;
};

struct RecordedFrame {
    uint64_t frame = 0;
    float seconds = 0.0f;
    std::optional<SurfaceState> surface;
    std::vector<InputEvent> events;
};

struct StateCheck {
    uint64_t frame = 0;
    double gameTime = 0.0;
    WorldState state;
};

struct RecordingStart {
    uint64_t seed = 0;
    int scene = 0;
    std::vector<std::pair<std::string, std::string>> options;  // name, value
    std::vector<std::pair<std::string, std::string>> files;    // data folder's name, contents
    SurfaceState surface;

    std::optional<std::string> option(const std::string& name) const;
};

struct InputRecording {
    RecordingStart start;
    std::vector<RecordedFrame> frames;
    std::vector<StateCheck> checks;
};

// The format this build writes and reads, and the game's version it is stamped with.
inline constexpr int kRecordingFormat = 1;
const std::string& RecordingGameVersion();

// Reads a whole recording; null with `error` saying why when the file cannot be read, is not a
// recording, is of another format or build, was cut short or was changed.
std::optional<InputRecording> ReadInputRecording(const std::filesystem::path& file,
                                                 std::string* error);

// Writes a recording as the run goes, so that a long run does not hold it in memory.
class RecordingWriter {
public:
    // False with `error` set when the file cannot be made.
    bool Open(const std::filesystem::path& file, const RecordingStart& start, std::string* error);
    void WriteFrame(const RecordedFrame& frame);
    void WriteCheck(const StateCheck& check);
    // The end line; false when anything could not be written.
    bool Close(uint64_t frames);
    const std::filesystem::path& file() const { return file_; }

private:
    void Line(const std::string& line);

    std::filesystem::path file_;
    std::ofstream out_;
    uint64_t checksum_ = 14695981039346656037ull;
    std::map<std::string, size_t> names_;
};

}  // namespace engine
