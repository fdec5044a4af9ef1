/*
 * Runs in one of two modes: writer_ set means recording, replay_ set means replaying, and the
 * writer is looked at first. In a replay NextFrameSeconds peeks at the next frame, TakeFrame
 * consumes it, and EndOfFrame compares the state when a check belongs to that frame. The first
 * difference is kept by Differ and ends the supply of frames and checks. Finish comes last and
 * turns the outcome into a message.
 */
#include "platform/input/input_recorder.h"

#include <cstdio>
#include <utility>

#include "platform/core/world.h"

namespace engine {

namespace {

// The differing objects a report names; the rest are counted.
constexpr size_t kNamedDifferences = 8;

// Gives text such as "frame 120 (2.00 s of game time)". The cast matches %llu, since uint64_t may
// be a different type on some platforms.
std::string FrameWords(uint64_t frame, double gameTime) {
    char text[64];
    std::snprintf(text, sizeof text, "frame %llu (%.2f s of game time)",
                  static_cast<unsigned long long>(frame), gameTime);
    return text;
}

}  // namespace

void InputRecorder::StartRecording(std::unique_ptr<RecordingWriter> writer) {
    writer_ = std::move(writer);
    // Counted from the current game time, so a recording started at 12.5 s has its first check due
    // at 13.5 s.
    nextCheckTime_ = world_.time().time + 1.0;
}

void InputRecorder::StartReplay(InputRecording recording) {
    replay_ = std::move(recording);
    nextFrame_ = 0;
    nextCheck_ = 0;
}

std::optional<float> InputRecorder::NextFrameSeconds() {
    // Does not move the cursor; TakeFrame does, so asking twice within a frame gives the same
    // seconds.
    if (!replay_ || !difference_.empty() || nextFrame_ >= replay_->frames.size())
        return std::nullopt;
    const RecordedFrame& frame = replay_->frames[nextFrame_];
    // A frame holds a surface only when it changed; without one, the surface applied last stays in
    // force.
    if (frame.surface) frame.surface->Apply();
    return frame.seconds;
}

void InputRecorder::TakeFrame(std::vector<InputEvent>& events) {
    const uint64_t frame = world_.time().frameCount;
    ++framesTaken_;
    if (writer_) {
        // The events are moved into the record to avoid a copy and moved back after writing,
        // because the game still needs them this frame.
        RecordedFrame record{frame, world_.time().unscaledDeltaTime, {}, std::move(events)};
        const SurfaceState surface = SurfaceState::Current();
        // lastSurface_ starts empty and so differs from any surface, which puts one into the first
        // recorded frame.
        if (surface != lastSurface_) record.surface = lastSurface_ = surface;
        writer_->WriteFrame(record);
        events = std::move(record.events);
        return;
    }
    if (!replay_) return;
    events.clear();  // live input has no say in a replay
    if (nextFrame_ >= replay_->frames.size()) return;
    RecordedFrame& recorded = replay_->frames[nextFrame_++];
    // Frames must match by number, or each event would land on a different frame than it was
    // recorded on. On a mismatch the events stay empty.
    if (recorded.frame != frame) {
        Differ("the replay's frame " + std::to_string(frame) + " is the recording's frame " +
               std::to_string(recorded.frame) + ": the run did not start as the recorded one");
        return;
    }
    events = std::move(recorded.events);
}

void InputRecorder::EndOfFrame() {
    if (writer_) {
        // A long frame can pass several due times but writes one check: if 3.0 was due and the
        // time is 5.2, the next becomes 6.0.
        if (world_.time().time < nextCheckTime_) return;
        while (nextCheckTime_ <= world_.time().time) nextCheckTime_ += 1.0;
        writer_->WriteCheck({world_.time().frameCount, world_.time().time, TakeWorldState(world_)});
        return;
    }
    // Checks are matched by frame number, not by game time, so a drift in time shows up as a
    // difference instead of skipping the check.
    if (replay_ && difference_.empty() && nextCheck_ < replay_->checks.size() &&
        replay_->checks[nextCheck_].frame == world_.time().frameCount)
        CheckState();
}

void InputRecorder::CheckState() {
    const StateCheck& recorded = replay_->checks[nextCheck_++];
    const WorldState state = TakeWorldState(world_);
    // The totals decide equality; the object-by-object comparison runs only once they differ.
    if (state.total() == recorded.state.total()) {
        ++checksPassed_;
        return;
    }
    const auto differences = StateDifferences(recorded.state, state);
    std::string what = "the world's state differs from the recording at " +
                       FrameWords(recorded.frame, recorded.gameTime);
    // nextCheck_ is already one past the current check, so the one before is at minus 2. It must
    // have been equal, since a difference stops the checking.
    if (nextCheck_ > 1) {
        const StateCheck& before = replay_->checks[nextCheck_ - 2];
        what += ", the first check that differs (it was equal at " +
                FrameWords(before.frame, before.gameTime) + ")";
    }
    what += ": ";
    for (size_t i = 0; i < differences.size() && i < kNamedDifferences; ++i)
        what += (i ? ", " : "") + differences[i];
    // With 11 differences, 8 are named and "and 3 more" follows.
    if (differences.size() > kNamedDifferences)
        what += " and " + std::to_string(differences.size() - kNamedDifferences) + " more";
    if (differences.empty()) what += "the entries are the same, in another order";
    // Compared exactly, so a drift too small to show in two decimals is still mentioned.
    if (recorded.gameTime != world_.time().time)
        what += "; its game time is " + FrameWords(world_.time().frameCount, world_.time().time);
    Differ(std::move(what));
}

// Only the first difference is kept, as later ones may merely follow from it.
void InputRecorder::Differ(std::string what) {
    if (!difference_.empty()) return;
    difference_ = std::move(what);
    world_.RequestQuit();
}

bool InputRecorder::Finish(std::string* message) {
    if (writer_) {
        // Written whatever the time of the last check, so the recording ends with the final state.
        writer_->WriteCheck({world_.time().frameCount, world_.time().time, TakeWorldState(world_)});
        const bool written = writer_->Close(framesTaken_);
        *message = written ? "recorded " + std::to_string(framesTaken_) + " frames into '" +
                                 writer_->file().string() + "'"
                           : "the recording '" + writer_->file().string() +
                                 "' could not be written in full";
        // Must follow the message, which still reads the file name from the writer.
        writer_.reset();
        return written;
    }
    // Neither recording nor replaying: success, with `message` left untouched.
    if (!replay_) return true;
    // These tests run in order, each only while no difference is known, so the message names the
    // earliest cause: frames left over, then the last state, then a check never reached.
    if (difference_.empty() && nextFrame_ < replay_->frames.size())
        Differ("the game quit at frame " + std::to_string(world_.time().frameCount) +
               "; the recording goes on to frame " + std::to_string(replay_->frames.back().frame));
    // The last check is the state after the last frame, taken once the host has stopped.
    if (difference_.empty() && nextCheck_ + 1 == replay_->checks.size() &&
        replay_->checks.back().frame == world_.time().frameCount)
        CheckState();
    if (difference_.empty() && nextCheck_ < replay_->checks.size())
        Differ("the replay ended before the recording's check at frame " +
               std::to_string(replay_->checks[nextCheck_].frame));
    if (!difference_.empty()) {
        *message = difference_;
        return false;
    }
    *message = "replayed " + std::to_string(framesTaken_) + " frames, " +
               std::to_string(checksPassed_) + " state checks equal to the recording's";
    return true;
}

}  // namespace engine
