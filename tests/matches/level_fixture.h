/*
 * LoadLevel stores the tutorial flag, then hands LoadScene a builder that makes the manager, the
 * map and finally, through Build, a Level wired by hand. That order matters, because Build looks
 * up the waypoints the map has just created. Tests then move time with frames and seconds and read
 * the outcome through level(), manager() and profile(). The profile belongs to the fixture and not
 * to the scene, so money and experience carry over when one test loads several maps, while level_
 * is bound anew by each build.
 */
#pragma once
// A timed map for the match controller's tests: the shared test map with its navigation, a
// game manager in the chosen mode, both player bodies, a Level on the map's points with every
// panel and text it drives, the real actor templates and as many skins as the test asks for.
#include <memory>
#include <string>

#include "actors/match_waypoints.h"
#include "actors/player.h"
#include "content/actor_templates.h"
#include "content/test_map.h"
#include "matches/level.h"
#include "platform/core/engine.h"
#include "platform/store/persistent_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/game_manager.h"
#include "progression/next_skin.h"
#include "progression/player_info.h"
#include "progression/player_next_skin.h"
#include "support/game_fixture.h"

namespace nba::testing {

class LevelFixture : public GameFixture {
protected:
    // A power of two, so frame times add up without rounding: 64 steps make exactly one second.
    static constexpr float kDt = 1.0f / 64.0f;

    // Tests fill this with designated initializers such as {.mode = mode, .nextbots = 0}, which
    // must follow the order of declaration; moving a field can stop them compiling.
    struct Setup {
        PlayerEnum mode = PlayerEnum::Hunman;
        bool tutorialDone = true;
        int skins = 7;
        int points = -1;  // -1: every point of the test map
        int pages = 3;
        // Nextbots spawned at the start (none: the player stays alive however long it waits).
        int nextbots = 7;
    };

    // A separate overload because a default argument of Setup{} would need the member initializers
    // before the enclosing class is complete; inside a function body they are available.
    void LoadLevel() { LoadLevel(Setup{}); }
    void LoadLevel(Setup setup) {
        // Written before any object of the map exists, so whatever reads the flag at start-up sees
        // the test's choice.
        engine::PlayerPrefs::SetInt("Tutorial", setup.tutorialDone ? 1 : 0);
        // The builder holds its own copy of setup, so it does not depend on LoadLevel's parameter
        // still being alive if the scene is built again.
        LoadScene(
            [this, setup](engine::World& w) {
                GameManager& gm = w.CreateGameObject("GameManager").AddComponent<GameManager>();
                gm.GameMod = setup.mode;
                gm.playerInfo = profile_;
                content::BuildTestMap(w);
                Build(w, setup);
            },
            content::kTestMapName);
    }

    Level& level() { return *level_; }
    GameManager& manager() { return *GameManager::instance; }
    PlayerInfo& profile() { return *profile_; }
    float now() const { return engine::Time::time(); }
    // Steps by frame count, for tests that only need start-up or a scene change to take effect.
    void frames(int n = 1) { step(n, kDt); }
    void seconds(float s) { advance(s, kDt); }
    static bool shown(const engine::Ref<engine::GameObject>& go) { return go->activeSelf(); }
    bool AtSomePoint(const engine::Component& c) const { return AtSomePoint(c.transform()); }
    // Compares with the level's own list, so a test that asked for three points accepts only those
    // three. Half a unit of slack absorbs small movements after placement.
    bool AtSomePoint(const engine::Transform& t) const {
        for (const auto& p : level_->MovePos) {
            if (engine::Distance(p->position(), t.position()) < 0.5f) return true;
        }
        return false;
    }

    std::shared_ptr<PlayerInfo> profile_ = [] {
        auto p = std::make_shared<PlayerInfo>();
        p->PlayerNextSkin = std::make_shared<PlayerNextSkin>();
        p->PlayerNextSkin->Playernexts.push_back(
            content::MakeNextSkin("Mine", engine::Color(1, 1, 0, 1), 0));
        p->Money = 1000;
        return p;
    }();

private:
    static engine::GameObject& Panel(engine::World& w, const std::string& name, bool shown) {
        engine::GameObject& go = w.CreateGameObject(name);
        go.SetActive(shown);
        return go;
    }
    static engine::Text& Label(engine::World& w, const char* name) {
        return w.CreateGameObject(name).AddComponent<engine::Text>();
    }

    void Build(engine::World& w, const Setup& setup) {
        // BuildTestMap must have run already: the result is dereferenced below without a check.
        auto* points = engine::FindObjectOfType<MatchWaypoints>();
        engine::GameObject& go = w.CreateGameObject("Level Controller");
        Level& lv = go.AddComponent<Level>();
        level_ = lv;
        lv.NextBOtsNum = setup.nextbots;
        // With points = 3 the level gets the first three waypoints, with -1 the whole list. The
        // number serves as an iterator offset, so it must not exceed what the map holds.
        const size_t count = setup.points < 0 ? points->MovePos.size() : size_t(setup.points);
        lv.MovePos.assign(points->MovePos.begin(), points->MovePos.begin() + std::ptrdiff_t(count));
        for (int i = 0; i < setup.skins; ++i) {
            lv.nextSkins.push_back(content::MakeNextSkin(
                ("Skin " + std::to_string(i)).c_str(), engine::Color(0.1f * i, 0.5f, 0.5f, 1), 0));
        }
        lv.NextbotTemplate = content::NextbotPrefab();
        lv.Humman = content::HummanPrefab();
        lv.PlayerButton = Panel(w, "PlayerButton", false);
        lv.NextbotButton = Panel(w, "NextbotButton", false);
        lv.TimeTitle = Label(w, "TimeTitle");
        lv.RoundTimeTitle = Label(w, "RoundTimeTitle");
        lv.StartTimerPanl = Panel(w, "StartTimerPanl", false);
        lv.RoundTimerPanl = Panel(w, "RoundTimerPanl", false);
        lv.FlyImage = w.CreateGameObject("Fly").AddComponent<engine::Image>();
        lv.NextBotImage = w.CreateGameObject("Run").AddComponent<engine::Image>();
        lv.player = engine::Instantiate(content::PlayerBodyPrefab(PlayerEnum::Hunman),
                                        engine::Vector3(0, 0, 5), engine::QuaternionIdentity());
        lv.Nextbotplayer =
            engine::Instantiate(content::PlayerBodyPrefab(PlayerEnum::Nextbots),
                                engine::Vector3(0, 0, -5), engine::QuaternionIdentity());
        // One panel serves the level and both bodies, though the nextbot body knows it under
        // another field name, so tests look in a single place whichever body dies.
        lv.RespawnPanl = Panel(w, "RespawnPanl", false);
        lv.player->GetComponent<Player>()->RespawnPanl = lv.RespawnPanl;
        lv.Nextbotplayer->GetComponent<Player>()->NextbotRespawnPanl = lv.RespawnPanl;
        lv.GameOver = Panel(w, "GameOver", false);
        lv.NumNextBottxt = Label(w, "NumNextBottxt");
        lv.TutorialPanl = Panel(w, "TutorialPanl", false);
        // A live instance and not the template itself, so it counts as one Nextbot when the scene
        // is searched.
        engine::GameObject& target = engine::Instantiate(
            content::NextbotPrefab(), engine::Vector3(0, 0, 8), engine::QuaternionIdentity());
        lv.TutorialAI = *target.GetComponent<AI>();
        lv.WeaponPanl = Panel(w, "WeaponPanl", false);
        for (int i = 0; i < setup.pages; ++i) {
            // Only page 0 starts active, which lets a test tell a page that was turned to from one
            // that was up all along.
            lv.TutorialPanls.push_back(Panel(w, "Page " + std::to_string(i), i == 0));
        }
    }

    engine::Ref<Level> level_;
};

}  // namespace nba::testing
