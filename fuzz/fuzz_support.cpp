/*
 * Gives the fuzz harnesses their process-wide set-up and the file their parsers read.
 * Function-local statics do the one-time work on the first call, so a harness can call these
 * helpers for every input.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/core/log.h"

namespace nba::fuzz {

void QuietLog() {
    static const bool once = [] {
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)once;
}

void ForgetLog() {
    engine::Log::ClearCapture();
}

const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        // The process id in the name keeps fuzzers running side by side out of each other's files.
        auto f =
            std::filesystem::temp_directory_path() / ("nba-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        // Gone when the fuzzer ends normally (a crashing input leaves it for a look).
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchFolder(), ec);
        });
        return f;
    }();
    return folder;
}

// The length is passed explicitly, so zero bytes are written too, and the stream closes on return,
// before a harness loads the file.
void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace nba::fuzz
