// The timed match's map (Town, build index 1) played as the endless horde at its largest wave:
// 300 nextbots chasing the armed player, drawn in a real 1280 x 720 window through the
// program's own window host with the sun's shadows on, on desktop OpenGL 3.3 and on OpenGL ES
// 3.0, with the flat nextbots drawn one call per skin (batch 1) or one each (batch 0). Read
// against BM_TimedMatchFrameInWindow's shadowed frame at the same size (7 nextbots). Needs a
// display (scripts/with-display).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game_process.h"

#include "actors/nextbot.h"
#include "actors/player.h"
#include "frontend/next_bot_info.h"
#include "matches/horde.h"
#include "matches/level.h"
#include "platform/host/window_host.h"
#include "platform/nav/nav_mesh.h"
#include "platform/render/render.h"
#include "progression/game_manager.h"

namespace {

using namespace engine;

constexpr float kFrame = 0.02f;

// The program's window on the GL profile the benchmark asks for; false (the benchmark skipped,
// saying why) without a display or a context of that profile.
bool OpenWindow(WindowHost& host, benchmark::State& state, bool gles) {
    WindowOptions options;
    options.vsync = false;
    options.resizable = false;
    options.targetFps = 0.0f;
    options.title = "scenery bench";
    options.glProfile = gles ? GlProfile::Es3 : GlProfile::Desktop;
    if (host.Open(options)) return true;
    const std::string why =
        "no display or no context of this GL profile (run under "
        "scripts/with-display): " +
        host.openError();
    state.SkipWithError(why.c_str());
    return false;
}

// Keeps the map in play between frames (untimed): closes the weapon offer, winds the clock back
// before its end and brings a caught player back at a point of the map, so every frame draws
// the chase rather than a death panel.
void KeepPlaying(Level& level) {
    if (level.WeaponPanl->activeSelf() || level.TimeLeft < 5) {
        level.CloseWeaponPanl();
        level.TimeLeft = 250;
    }
    GameObject* body = level.player.get();
    Player* player = body ? body->GetComponent<Player>() : nullptr;
    if (!player || !player->IsDead) return;
    player->IsDead = false;
    player->CancelInvoke();
    const auto& points = level.MovePos;
    if (!points.empty())
        body->transform().set_position(
            points[size_t(Random::Range(0, int(points.size())))]->position());
    body->SetActive(true);
    if (GameObject* panel = level.RespawnPanl.get()) panel->SetActive(false);
}

// Draws frames of the loaded map, as the window host does, until the benchmark has its figure.
void DrawFrames(benchmark::State& state, WindowHost& host, World& world) {
    host.Step(kFrame);  // uploads
    Level* level = FindObjectOfType<Level>();
    for (auto _ : state) {
        host.PumpEvents();
        host.DrawFrame(kFrame);
        glFinish();
        host.Present();
        state.PauseTiming();
        KeepPlaying(*level);
        state.ResumeTiming();
    }
    const auto& log = world.GetSubsystem<RenderSystem>().log();
    // Of the last frame's camera renders, the one that drew the most sprites (the player's).
    int spriteDraws = 0;
    const uint64_t last = log.empty() ? 0 : log.back().frame;
    for (const RenderRecord& r : log)
        if (r.kind == RenderRecord::Kind::Camera && r.frame == last)
            spriteDraws = std::max(spriteDraws, r.spriteDraws);
    state.counters["nextbots"] = double(FindObjectsOfType<Nextbot>().size());
    state.counters["sprite_draws"] = double(spriteDraws);
}

// The same map played as the endless horde at its largest wave: 300 nextbots of the map's skins
// chasing the armed player, brought in round the map's points as the horde brings them, with
// the sprites drawn one call per skin (or, with batch 0, one each, for the comparison).
void BM_HordeFrameInWindow(benchmark::State& state) {
    nba::bench::TheProcess();
    PlayerPrefs::SetInt("Tutorial", 1);
    auto world = nba::bench::StartWorld();
    WindowHost host(*world);
    if (!OpenWindow(host, state, state.range(1) != 0)) return;
    Log::SetConsoleLevel(LogType::Warning);
    RenderSettings::set_shadows(true);
    world->GetSubsystem<RenderSystem>().batchSprites = state.range(0) != 0;
    world->scenes().LoadNow(1);
    // As the menu leaves it for the level's start.
    GameManager::instance->Horde = true;
    // Past the first break: the first wave is in.
    for (int i = 0; i < 400; ++i) world->Frame(kFrame);
    Level& level = *FindObjectOfType<Level>();
    const int present = int(FindObjectsOfType<Nextbot>().size());
    for (int i = present; i < Horde::kLargestWave; ++i) {
        const Vector3 centre = level.MovePos[size_t(i) % level.MovePos.size()]->position();
        const float angle = float(i) * 2.39996f, radius = 1.5f * std::sqrt(float(i / 8));
        NavMeshHit hit;
        const Vector3 spot = centre + Vector3(std::cos(angle), 0.0f, std::sin(angle)) * radius;
        GameObject& copy = Instantiate(
            level.NextbotTemplate, NavMesh::SamplePosition(spot, hit, 3.0f) ? hit.position : centre,
            QuaternionIdentity());
        copy.GetComponent<NextBotInfo>()->nextSkin =
            level.nextSkins[size_t(i) % level.nextSkins.size()];
        copy.GetComponent<Nextbot>()->ChangeState(RoleState::None);
    }
    // Let them wake and start the chase.
    for (int i = 0; i < 100; ++i) {
        world->Frame(kFrame);
        KeepPlaying(level);
    }
    GameManager::instance->Horde = false;
    DrawFrames(state, host, *world);
    world->GetSubsystem<RenderSystem>().batchSprites = true;
}
BENCHMARK(BM_HordeFrameInWindow)
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->ArgNames({"batch", "gles"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
