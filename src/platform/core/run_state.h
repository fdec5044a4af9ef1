#pragma once
// What a run keeps outside any world (the installed native host, the kit's service locator, the
// settings and profile folder read at start, the rewards waiting for the game): each holder
// registers here how to forget its part, and whoever ends a run — the program at exit, a test
// fixture between tests — forgets all of it with one Reset(). docs/architecture.md lists the
// holders and why each is process-wide.
namespace engine {

class RunState {
public:
    using Forget = void (*)();
    // Called once per holder, from a namespace-scope initializer in the holder's source.
    static bool Register(Forget forget);
    // Every holder back to its state before the run began, last registered first.
    static void Reset();
};

}  // namespace engine
