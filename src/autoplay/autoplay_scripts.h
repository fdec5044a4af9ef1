#pragma once
// The scripts the bot can play, by name. To add one: write `engine::Routine MyScript(AutoplayBot&)`
// in a file of this folder (see match_scripts.cpp for the steps a script is made of), register it
// in a `RegisterXScripts()` of that file, and call that from RegisterAutoplayScripts().
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/routine.h"

namespace engine {
class World;
}

namespace autoplay {

class AutoplayBot;

struct AutoplayScript {
    std::string name;
    // One line for --help and the list of names.
    std::string description;
    std::function<engine::Routine(AutoplayBot&)> play;
};

// Registers every script of the game (once; later calls do nothing).
void RegisterAutoplayScripts();
// A script of the same name replaces the earlier one.
void RegisterAutoplayScript(AutoplayScript script);
const AutoplayScript* FindAutoplayScript(std::string_view name);
const std::vector<AutoplayScript>& AutoplayScripts();
// "match, nextbot": the names for messages.
std::string AutoplayScriptNames();

// Puts the bot for `script` into `world`; it survives scene loads and plays from the next frame.
// With a folder, it asks for a picture at each stage.
AutoplayBot& StartAutoplay(engine::World& world, const AutoplayScript& script,
                           std::string pictureFolder = {});
// The run's one summary line.
std::string SummaryLine(const AutoplayBot& bot);

// The built-in scripts: "match" and "nextbot"; "horde"; "sandbox"; "portals".
void RegisterMatchScripts();
void RegisterHordeScripts();
void RegisterSandboxScripts();
void RegisterPortalScripts();

}  // namespace autoplay
