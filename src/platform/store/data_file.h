#pragma once
// Reading the program's own JSON files from the data folder (the store, the profile, the
// settings), and setting aside one that is corrupt.
//
// A file is refused before it is parsed when it is larger or nested deeper than any of these
// formats can be, so a damaged or hostile file costs neither the memory nor the stack a parser
// would spend on it; the caller sets it aside as corrupt. A file that exists but cannot be read
// (permissions, a folder in its place) is not corrupt: it is reported as unreadable and left
// where it is.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// No saved file of ours comes near these: a profile is a few KiB and three levels deep.
inline constexpr size_t kMaxDataFileBytes = 1024 * 1024;
inline constexpr int kMaxDataFileDepth = 16;

struct DataFileText {
    enum class State {
        Missing,     // no such file
        Unreadable,  // it exists but cannot be read; `problem` says why
        Refused,     // too large or too deep to be ours; `problem` says which
        Read,        // `text` holds its contents
    };
    State state = State::Missing;
    std::string text;
    std::string problem;
};

DataFileText ReadDataFile(const std::filesystem::path& file);

// How deeply arrays and objects nest in the JSON `text` (brackets inside strings do not count),
// counting no further than `limit` + 1.
int JsonNestingDepth(std::string_view text, int limit);

// Moves a corrupt `file` aside as "<stem>.corrupt.<UTC time><extension>" in its folder, with a
// count added when that name is taken, so that no set-aside file replaces another. The new
// path, or nullopt with the reason in `error`.
std::optional<std::filesystem::path> SetAsideCorrupt(const std::filesystem::path& file,
                                                     std::string* error = nullptr);

// Sets a corrupt `file` aside and logs one warning: "<says>; <then>. The old file is kept as
// <name>." When it cannot be moved, an error says so and that the next save replaces it.
void SetAsideCorruptAndLog(const std::filesystem::path& file, std::string_view says,
                           std::string_view then);

}  // namespace engine
