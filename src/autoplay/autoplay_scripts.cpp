/*
 * Keeps a table of autoplay scripts, puts a bot that plays one of them into a world, and turns the
 * bot's report into one line of text. RegisterAutoplayScripts fills the table through the four
 * group functions and must run before a built-in script can be found. The bot then holds a pointer
 * to its script, from which SummaryLine takes the name.
 */
#include "autoplay/autoplay_scripts.h"

#include <algorithm>

#include "autoplay/autoplay_bot.h"
#include "platform/core/engine.h"
#include "platform/core/state_hash.h"

namespace autoplay {

namespace {

std::vector<AutoplayScript>& Registry() {
    static std::vector<AutoplayScript> scripts;
    return scripts;
}

}  // namespace

void RegisterAutoplayScripts() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterMatchScripts();
    RegisterHordeScripts();
    RegisterSandboxScripts();
    RegisterPortalScripts();
}

void RegisterAutoplayScript(AutoplayScript script) {
    auto& scripts = Registry();
    auto same = std::find_if(scripts.begin(), scripts.end(),
                             [&](const AutoplayScript& s) { return s.name == script.name; });
    if (same != scripts.end()) {
        *same = std::move(script);
    } else {
        scripts.push_back(std::move(script));
    }
}

// The pointer leads into the registry's vector: registering a new name afterwards can reallocate
// it and leave the pointer dangling, so register everything first.
const AutoplayScript* FindAutoplayScript(std::string_view name) {
    for (const AutoplayScript& s : Registry())
        if (s.name == name) return &s;
    return nullptr;
}

const std::vector<AutoplayScript>& AutoplayScripts() {
    return Registry();
}

std::string AutoplayScriptNames() {
    std::string names;
    for (const AutoplayScript& s : Registry()) names += (names.empty() ? "" : ", ") + s.name;
    return names;
}

AutoplayBot& StartAutoplay(engine::World& world, const AutoplayScript& script,
                           std::string pictureFolder) {
    engine::GameObject& go = world.CreateGameObject("Autoplay Bot");
    world.DontDestroyOnLoad(go);
    // The bot only watches and presses: a replay of its run, without it, has the same state.
    engine::LeaveOutOfState(go);
    AutoplayBot& bot = go.AddComponent<AutoplayBot>();
    // Only the address is kept, so the script must outlive the bot.
    bot.script = &script;
    bot.pictureFolder = std::move(pictureFolder);
    return bot;
}

std::string SummaryLine(const AutoplayBot& bot) {
    const AutoplayReport& r = bot.report;
    std::string line = "autoplay " + (bot.script ? bot.script->name : std::string("?")) + ": ";
    if (r.passed) {
        line += "passed";
    } else if (!r.failure.empty()) {
        line += "FAILED (" + r.failure + ")";
    } else {
        // Neither passed nor a failure text: the report holds no verdict yet.
        line += "FAILED (did not finish)";
    }
    for (const auto& [figure, value] : r.figures) line += ", " + figure + " " + value;
    // The cast drops the fraction: 59.9 s reads as 59.
    line += ", " + std::to_string(engine::Time::frameCount()) + " frames, " +
            std::to_string(int(engine::Time::time())) + " s game time";
    return line;
}

}  // namespace autoplay
