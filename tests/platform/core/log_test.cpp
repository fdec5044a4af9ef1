#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"

namespace {

using engine::Log;
using engine::LogType;

// Texts from outside (names in engine messages, native replies) can be of any size: the log
// keeps each entry and the whole capture within bounds, and the newest entries stay.
class BoundedLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        Log::ClearCapture();
    }
    void TearDown() override {
        Log::ClearCapture();
        Log::SetConsoleEnabled(true);
    }
};

TEST_F(BoundedLogTest, HugeEntriesAreCutAndTheCaptureStaysWithinItsBytes) {
    const std::string huge(1024 * 1024, 'x');
    for (int i = 0; i < 300; ++i) Log::Write(LogType::Error, std::to_string(i) + ":" + huge);
    const auto entries = Log::Captured();
    ASSERT_FALSE(entries.empty());
    size_t bytes = 0;
    for (const auto& e : entries) {
        EXPECT_LE(e.text.size(), Log::kEntryBytes + 32);
        bytes += e.text.size();
    }
    EXPECT_LE(bytes, Log::kCaptureBytes);
    EXPECT_GT(entries.size(), 10u) << "the capture still holds many entries";
    EXPECT_EQ(entries.back().text.rfind("299:", 0), 0u) << "the newest entry is kept";
    EXPECT_NE(entries.back().text.find("more bytes)"), std::string::npos);
}

TEST_F(BoundedLogTest, ACutEntryEndsOnAWholeCharacter) {
    std::string chinese;
    while (chinese.size() <= Log::kEntryBytes + 10) chinese += "击";  // three bytes each
    Log::Write(LogType::Message, "x" + chinese);                      // the cut falls mid-character
    const std::string kept = Log::Captured().back().text;
    const size_t cut = kept.find("...");
    ASSERT_NE(cut, std::string::npos);
    EXPECT_EQ((cut - 1) % 3, 0u) << "only whole three-byte characters before the note";
    EXPECT_EQ(kept.substr(cut - 3, 3), "击");
}

TEST_F(BoundedLogTest, ShortEntriesAreKeptAsWritten) {
    Log::Write(LogType::Warning, "a short line");
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(Log::Captured()[0].text, "a short line");
}

}  // namespace
