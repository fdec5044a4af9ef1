#pragma once
// Records a run's input or plays a recorded one back, at the one place every input event passes:
// the input system's phase, where the events the hosts and the autoplay bot pushed are taken.
// Recording writes each frame's seconds, the surface when it changed and the events; replaying
// drops the live events for the recorded ones and gives the host each frame's seconds, so the
// run steps as the recorded one did. Every second of game time, and after the last frame, the
// world's state is written, or compared with the recorded one: the first check that differs
// stops the replay and says which objects differ.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/input_event.h"
#include "platform/core/subsystem.h"
#include "platform/input/input_recording.h"

namespace engine {

class World;

class InputRecorder final : public Subsystem {
public:
    explicit InputRecorder(World& world) : world_(world) {}

    // From the next frame on, every frame goes into `writer` (opened, with the start written).
    void StartRecording(std::unique_ptr<RecordingWriter> writer);
    // From the next frame on, the frames come from `recording` and live input is dropped.
    void StartReplay(InputRecording recording);
    bool replaying() const { return replay_.has_value(); }

    // The input phase: this frame's events are written, or replaced with the recorded ones.
    void TakeFrame(std::vector<InputEvent>& events);
    // Replay: leaves the surface as the recorded frame had it and gives its seconds; none once
    // the recording has ended or the replay has differed.
    std::optional<float> NextFrameSeconds();
    void EndOfFrame() override;

    // After the last frame. Recording: the last state and the end are written. Replay: whether
    // the run went as recorded, to its end. False with `message` saying what went wrong;
    // otherwise `message` sums the run up.
    bool Finish(std::string* message);

    // The first difference a replay met (empty while there is none).
    const std::string& difference() const { return difference_; }

private:
    void CheckState();
    void Differ(std::string what);

    World& world_;
    std::unique_ptr<RecordingWriter> writer_;
    std::optional<InputRecording> replay_;
    size_t nextFrame_ = 0;  // replay: the next recorded frame to give
    size_t nextCheck_ = 0;  // replay: the next recorded check to compare
    size_t checksPassed_ = 0;
    uint64_t framesTaken_ = 0;
    double nextCheckTime_ = 1.0;  // recording: game time of the next check
    std::optional<SurfaceState> lastSurface_;
    std::string difference_;
};

}  // namespace engine
