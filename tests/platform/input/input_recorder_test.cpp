// The recorder at the input phase: a recorded run played back reaches the same states, live
// input has no say in it, and a replay that goes otherwise is stopped at the first check with
// the objects that differ named.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "input_test_fixture.h"
#include "platform/core/state_hash.h"
#include "platform/input/input_recorder.h"

namespace {

using namespace engine;

// Walks a metre forward each frame the W key is held.
class Walker : public Component {
public:
    void Update() override {
        if (InputSystem::current().keyboard().key("w")->isPressed())
            transform().set_localPosition(transform().localPosition() + Vector3(0.0f, 0.0f, 1.0f));
    }
};

class InputRecorderTest : public nba::testing::InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        LoadWalk();
    }
    void LoadWalk() {
        LoadScene([](World& w) {
            w.CreateGameObject("Walker").AddComponent<Walker>();
            w.CreateGameObject("Bystander");
        });
    }

    std::filesystem::path file() const { return dataDir() / "run.rec"; }

    // Two and a half seconds: W held from the tenth frame to the fortieth, at 20 frames a second.
    void RecordWalk() {
        auto writer = std::make_unique<RecordingWriter>();
        std::string error;
        ASSERT_TRUE(writer->Open(file(), RecordingStart{}, &error)) << error;
        InputRecorder& recorder = world().GetSubsystem<InputRecorder>();
        recorder.StartRecording(std::move(writer));
        for (int frame = 0; frame < 50; ++frame) {
            if (frame == 10) KeyDown("w");
            if (frame == 40) KeyUp("w");
            step(0.05f);
        }
        std::string message;
        ASSERT_TRUE(recorder.Finish(&message)) << message;
    }

    // The recording played back on a fresh world; false with the difference when it differed.
    bool Replay(const InputRecording& recording, std::string& message, bool liveKeys = false) {
        // As the recorded run began: a new world, its first frame, the scene.
        RestartWorld();
        input();
        step();
        LoadWalk();
        InputRecorder& recorder = world().GetSubsystem<InputRecorder>();
        recorder.StartReplay(recording);
        while (const auto seconds = recorder.NextFrameSeconds()) {
            if (liveKeys) KeyDown("w");
            step(*seconds);
        }
        return recorder.Finish(&message);
    }

    float walked() const { return GameObject::Find("Walker")->transform().localPosition().z; }
};

TEST_F(InputRecorderTest, AReplayReachesTheRecordedStatesWithoutLiveInput) {
    RecordWalk();
    const float recordedWalk = walked();
    ASSERT_GT(recordedWalk, 0.0f);
    std::string error;
    const auto recording = ReadInputRecording(file(), &error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->checks.size(), 3u) << "one a second, and the last state";

    // Keys held live during the replay are dropped: the walk is the recorded one.
    std::string message;
    EXPECT_TRUE(Replay(*recording, message, /*liveKeys=*/true)) << message;
    EXPECT_EQ(walked(), recordedWalk);
    EXPECT_NE(message.find("3 state checks equal"), std::string::npos) << message;
}

TEST_F(InputRecorderTest, AReplayThatGoesOtherwiseNamesTheObjectAtTheFirstCheck) {
    RecordWalk();
    std::string error;
    auto recording = ReadInputRecording(file(), &error);
    ASSERT_TRUE(recording) << error;
    // The key let go five frames later than recorded: the walk goes on past the second check.
    auto& frames = recording->frames;
    const auto keyUp = std::find_if(frames.begin(), frames.end(), [](const RecordedFrame& f) {
        return !f.events.empty() && f.events[0].type == InputEvent::Type::KeyUp;
    });
    ASSERT_LT(keyUp + 5, frames.end());
    std::swap(keyUp->events, (keyUp + 5)->events);
    std::string message;
    EXPECT_FALSE(Replay(*recording, message));
    EXPECT_NE(message.find("differs from the recording at frame 51"), std::string::npos)
        << "the first check after the change: " << message;
    EXPECT_NE(message.find("'Walker' differs"), std::string::npos) << message;
    EXPECT_EQ(message.find("Bystander"), std::string::npos) << message;
    EXPECT_NE(message.find("it was equal at frame 41"), std::string::npos) << message;
}

struct DifferenceCase {
    const char* name;
    WorldState recorded, replayed;
    std::vector<std::string> differences;
};

TEST(StateDifferencesTest, NamesWhatDiffersIsMissingOrIsNew) {
    const StateEntry a{"A", 1}, b{"B", 2}, c{"C", 3};
    const DifferenceCase cases[] = {
        {.name = "equal", .recorded = {{a, b, c}}, .replayed = {{a, b, c}}, .differences = {}},
        {.name = "one moved",
         .recorded = {{a, b, c}},
         .replayed = {{a, {"B", 9}, c}},
         .differences = {"'B' differs"}},
        {.name = "one gone",
         .recorded = {{a, b, c}},
         .replayed = {{a, c}},
         .differences = {"'B' is missing"}},
        {.name = "one more",
         .recorded = {{a, c}},
         .replayed = {{a, b, c}},
         .differences = {"'B' is new"}},
        {.name = "the last gone and one new at the end",
         .recorded = {{a, b}},
         .replayed = {{a, c}},
         .differences = {"'C' is new", "'B' is missing"}},
    };
    for (const DifferenceCase& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(StateDifferences(k.recorded, k.replayed), k.differences);
        EXPECT_EQ(k.recorded.total() == k.replayed.total(), k.differences.empty());
    }
}

}  // namespace
