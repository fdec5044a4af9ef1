#pragma once
// --record and --replay around a run: what a recording starts from (the seed, the first scene,
// the options that change play and the data folder's files), and the private data folder a
// replay plays in, made from those files, so that watching a replay never touches the player's
// own profile and plays the same on any machine.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "app/app_options.h"
#include "platform/input/input_recording.h"

namespace app {

// The start of a recording of this run, but for the scene and the surface, which the run knows
// once its window is open.
engine::RecordingStart RecordingStartOf(const AppOptions& options, uint64_t seed,
                                        const std::filesystem::path& dataDir);

// A replay's run: the options the recording was made with, in place of the command line's.
void UseRecordedOptions(const engine::RecordingStart& start, AppOptions& options);

// A folder made for one replay from the recorded files; removed when dropped.
class ReplayFolder {
public:
    // Null with `error` set when the folder or a file cannot be made.
    static std::optional<ReplayFolder> Make(const engine::RecordingStart& start,
                                            std::string* error);
    ReplayFolder(ReplayFolder&& other) noexcept : path_(std::move(other.path_)) {
        other.path_.clear();
    }
    ReplayFolder& operator=(ReplayFolder&& other) noexcept {
        std::swap(path_, other.path_);
        return *this;
    }
    ~ReplayFolder();
    const std::filesystem::path& path() const { return path_; }

private:
    explicit ReplayFolder(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;
};

}  // namespace app
