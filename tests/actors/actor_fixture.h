#pragma once
// Actors in the shared test map, with a game manager and the recording native host. Frames are
// 1/64 s, exact in binary, so that thresholds such as "5 s after" fall on a frame.
#include <functional>
#include <memory>
#include <ostream>

#include "actors/ai.h"
#include "actors/allies.h"
#include "actors/humman.h"
#include "actors/match_waypoints.h"
#include "actors/nextbot.h"
#include "actors/player.h"
#include "content/actor_templates.h"
#include "content/test_map.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "progression/game_manager.h"
#include "progression/next_skin.h"
#include "progression/player_info.h"
#include "progression/player_next_skin.h"
#include "support/game_fixture.h"

// Failed comparisons of states print their names.
inline void PrintTo(RoleState state, std::ostream* os) {
    *os << ToString(state);
}

namespace nba::testing {

class ActorFixture : public GameFixture {
protected:
    static constexpr float kDt = 1.0f / 64.0f;

    // The test map and a game manager in `mode` whose profile owns one skin; `extra` adds to the
    // scene before it loads (and before its navigation mesh is baked).
    void LoadArena(PlayerEnum mode = PlayerEnum::Hunman,
                   std::function<void(engine::World&)> extra = {}) {
        LoadScene(
            [mode, extra](engine::World& w) {
                engine::GameObject& go = w.CreateGameObject("GameManager");
                GameManager& gm = go.AddComponent<GameManager>();
                gm.GameMod = mode;
                auto profile = std::make_shared<PlayerInfo>();
                profile->PlayerNextSkin = std::make_shared<PlayerNextSkin>();
                auto skin =
                    content::MakeNextSkin("Smile", engine::Color(1.0f, 0.9f, 0.3f, 1.0f), 0);
                profile->PlayerNextSkin->nexts.push_back(skin);
                profile->PlayerNextSkin->Playernexts.push_back(skin);
                gm.playerInfo = profile;
                content::BuildTestMap(w);
                if (extra) extra(w);
            },
            content::kTestMapName);
    }

    GameManager& manager() { return *GameManager::instance; }
    MatchWaypoints& level() { return *engine::FindObjectOfType<MatchWaypoints>(); }
    float now() const { return engine::Time::time(); }

    void frames(int n = 1) { step(n, kDt); }
    void seconds(float s) { advance(s, kDt); }
    // Steps until the next frame would bring the clock to `t` (or past it).
    void stepUntilJustBefore(float t) {
        while (now() + kDt < t) frames();
    }

    template <class T>
    T& Spawn(const engine::Prefab& prefab, const engine::Vector3& at) {
        engine::GameObject& go = engine::Instantiate(prefab, at, engine::QuaternionIdentity());
        return *go.GetComponent<T>();
    }
    // Stored None and applied, as the timed match spawns them.
    Nextbot& SpawnNextbot(const engine::Vector3& at) {
        Nextbot& n = Spawn<Nextbot>(content::NextbotPrefab(), at);
        Enter(n, RoleState::None);
        return n;
    }
    // A nextbot that became active just now: it is dangerous and walks from the next frame.
    Nextbot& SpawnActiveNextbot(const engine::Vector3& at) {
        Nextbot& n = SpawnNextbot(at);
        n.GameStartTime = now() - Nextbot::kActivationDelay;
        return n;
    }
    Humman& SpawnHumman(const engine::Vector3& at) {
        Humman& h = Spawn<Humman>(content::HummanPrefab(), at);
        Enter(h, RoleState::None);
        return h;
    }
    // A target that stands still: an actor in SandboxNone does nothing.
    Allies& SpawnStandingAlly(const engine::Vector3& at) {
        return Spawn<Allies>(content::AlliesPrefab(), at);
    }

    static void Enter(AI& ai, RoleState state) {
        ai.roleState = state;
        ai.UpdateState();
    }

    // The timed match's revival, appended the way its controller appends it: back at once at a
    // random waypoint, harmless and waiting again.
    void AppendMatchRevival(AI& ai) {
        ai.CallReviveNextBot += [this](AI& dead) {
            content::ReviveAtWaypoint(dead);
            ++revivals;
        };
    }

    static float Distance(const engine::Transform& a, const engine::Transform& b) {
        return engine::Distance(a.position(), b.position());
    }
    static float Distance(const engine::Component& a, const engine::Component& b) {
        return Distance(a.transform(), b.transform());
    }
    static float Distance(const engine::Component& a, const engine::Transform& b) {
        return Distance(a.transform(), b);
    }

    int revivals = 0;
};

}  // namespace nba::testing
