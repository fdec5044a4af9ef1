/*
 * Carries a run's starting conditions into a recording and back out of it. Recording packs the
 * seed, three options and the data folder's small files into one engine::RecordingStart; replaying
 * copies the seed, scene and options over the run's own, and writes the files into a fresh
 * temporary folder. The option names and their "on"/"off" values are the contract between the two
 * directions, so a change to one side needs the same change on the other.
 */
#include "app/run_recording.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/store/persistent_store.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Saved data files are small; anything larger is no start of a run (and stays out of the file).
constexpr std::uintmax_t kLargestRecordedFile = 1 << 20;

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

}  // namespace

engine::RecordingStart RecordingStartOf(const AppOptions& options, uint64_t seed,
                                        const fs::path& dataDir) {
    engine::RecordingStart start;
    start.seed = seed;
    start.options = {{"ads", options.game.ads},
                     {"fresh-profile", options.game.freshProfile ? "on" : "off"},
                     {"touch", options.touch ? "on" : "off"}};
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dataDir, ec)) {
        const fs::path& file = entry.path();
        // The lock file stays out, and so does a file whose size cannot be read: file_size then
        // returns the largest uintmax_t, which is over the limit. A file of exactly 1048576 bytes
        // is still taken.
        if (!entry.is_regular_file(ec) || file.filename() == engine::DataDirLock::kFileName ||
            entry.file_size(ec) > kLargestRecordedFile)
            continue;
        start.files.emplace_back(file.filename().string(), Contents(file));
    }
    // The folder's order is the file system's: sorted, the same folder gives the same start.
    std::sort(start.files.begin(), start.files.end());
    return start;
}

void UseRecordedOptions(const engine::RecordingStart& start, AppOptions& options) {
    options.seed = start.seed;
    options.seedGiven = true;
    options.scene = std::to_string(start.scene);
    options.headless = true;
    // Without a recorded "ads" the run keeps its own value, while the two switches below turn off
    // when they are missing.
    options.game.ads = start.option("ads").value_or(options.game.ads);
    options.game.freshProfile = start.option("fresh-profile") == "on";
    options.touch = start.option("touch") == "on";
}

std::optional<ReplayFolder> ReplayFolder::Make(const engine::RecordingStart& start,
                                               std::string* error) {
    std::error_code ec;
    // mkdtemp writes the chosen name over the X's, so the pattern must be a string of its own that
    // can be changed.
    std::string pattern = (fs::temp_directory_path(ec) / "nextbot-arena-replay-XXXXXX").string();
    if (ec || !::mkdtemp(pattern.data())) {
        *error = "no folder could be made for the replay's data";
        return std::nullopt;
    }
    // Owned from here on, so that each early return below also removes the folder and what was
    // written in it.
    ReplayFolder folder{fs::path(pattern)};
    for (const auto& [name, bytes] : start.files) {
        const fs::path leaf = fs::path(name).filename();
        // The name must be a bare file name: "a/b" has the leaf "b", which differs from the whole,
        // and is refused.
        if (leaf.empty() || leaf != fs::path(name) || leaf == "." || leaf == "..") {
            *error = "the recording names a data file outside its folder ('" + name + "')";
            return std::nullopt;
        }
        const fs::path file = folder.path() / leaf;
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out) {
            *error = "the recorded file '" + name + "' could not be written for the replay";
            return std::nullopt;
        }
    }
    return folder;
}

ReplayFolder::~ReplayFolder() {
    // A moved-from folder has an empty path and leaves the removal to its new owner.
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
}

}  // namespace app
