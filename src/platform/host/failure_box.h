#pragma once
// A reason the program cannot start, shown where a person looks: a person who started the game
// from a desktop has no terminal to read, so the reason goes into the desktop's message box as
// well as on the terminal. The box waits until it is closed.
#include <string>

namespace engine {

// Whether the environment names a display (X11 or Wayland), opened or not.
bool DisplayNamed();

// Whether ShowFailureBox shows anything: a display is there to show it on and the environment
// does not say NEXTBOT_ARENA_DIALOGS=off (runs nobody watches: scripts, tests).
bool FailureBoxWanted();

// Shows the reason (already said on the terminal by the caller) in a message box when
// FailureBoxWanted. Returns whether the box was shown.
bool ShowFailureBox(const std::string& reason);

}  // namespace engine
