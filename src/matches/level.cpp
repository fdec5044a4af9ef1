/*
 * Runs a timed map from its start to the end panel, with its state held in a few flags. Start
 * picks the horde, a normal match or the tutorial. In a normal match the StartTimer coroutine sets
 * StartGame after the countdown, which lets Update tick the clock down to EndMatch, while fallen
 * actors come back through callbacks that move them to a random point. EndRun is the shared ending
 * of match and horde. Panels and labels are reached through helpers that skip a missing reference.
 */
#include "matches/level.h"

#include <algorithm>
#include <utility>

#include "actors/ai.h"
#include "actors/humman.h"
#include "actors/nextbot.h"
#include "actors/player.h"
#include "bridge/ad_manager.h"
#include "character/character.h"
#include "frontend/next_bot_info.h"
#include "hud/canvas_spawner.h"
#include "matches/horde.h"
#include "matches/match_pause.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/refusal.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/store/persistent_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/game_manager.h"

using namespace engine;

namespace {

void Show(const Ref<GameObject>& go, bool shown = true) {
    if (GameObject* object = go.get()) object->SetActive(shown);
}

void SetText(const Ref<Text>& text, std::string value) {
    if (Text* t = text.get()) t->set_text(std::move(value));
}

PlayerEnum Mode() {
    GameManager* manager = GameManager::instance.get();
    return manager ? manager->GameMod : PlayerEnum::Hunman;
}

int32_t Kills() {
    GameManager* manager = GameManager::instance.get();
    return manager ? manager->CurrKill : 0;
}

}  // namespace

Level::Level() {
    RegisterMethod("ShoWYS", [this] { ShoWYS(); });
    RegisterMethod("PlayerSpawan", [this] { PlayerSpawan(); });
    RegisterMethod("NextbotsSpawan", [this] { NextbotsSpawan(); });
    RegisterMethod("LoadScene", [this] { LoadScene(); });
    RegisterMethod("MenuBtn", [this] { MenuBtn(); });
    RegisterMethod("EndTutorBtn", [this] { EndTutorBtn(); });
    RegisterMethod("CloseWeaponPanl", [this] { CloseWeaponPanl(); });
}

void Level::Start() {
    // The offer's minute counts from the map's start, not the program's.
    TimeWeapon = Time::time();
    // EndTutorBtn stores 1 under "Tutorial"; while the value is 0 the tutorial comes first, even
    // on a map chosen as the horde.
    if (PlayerPrefs::GetInt("Tutorial") != 0 && PlayingHorde()) {
        StartHorde();
    } else if (PlayerPrefs::GetInt("Tutorial") != 0) {
        Tutorial = false;
        Show(TutorialPanl, false);
        if (AI* target = TutorialAI.get()) target->gameObject().SetActive(false);
        StartCoroutine(StartTimer());
        // Both spawns count from point 0, so the two groups share points: the defaults of 7 and 5
        // need 7 points, not 12. They are placed while the countdown still runs.
        SpawnNextbots(NextBOtsNum);
        SpawnHummans(HummanNum);
    } else {
        Tutorial = true;
        Show(TutorialPanl);
        if (AI* target = TutorialAI.get()) {
            target->gameObject().SetActive(true);
            Ref<Level> self(this);
            target->CallReviveNextBot += [self](AI& dead) {
                if (Level* level = self.get()) level->CallTutorialAI(dead);
            };
        } else {
            Refuse(*this, __func__, "the tutorial has no target (TutorialAI)");
        }
    }
    // Comes last because StartHorde may have changed GameMod, which decides the body and buttons
    // shown.
    SwitchPlayerForMode();
}

// A map without a Horde object falls back to the timed match, even when the manager asks for the
// horde.
bool Level::PlayingHorde() const {
    const GameManager* manager = GameManager::instance.get();
    return manager && manager->Horde && horde.get() != nullptr;
}

// Call this after PlayingHorde has returned true, as horde is used unchecked. StartGame stays
// false, so the match clock of this class does not run and the Horde writes the clock label.
void Level::StartHorde() {
    Tutorial = false;
    Show(TutorialPanl, false);
    if (AI* target = TutorialAI.get()) target->gameObject().SetActive(false);
    // The horde is fought as the armed human, on the clock of the time survived.
    if (GameManager* manager = GameManager::instance.get()) manager->GameMod = PlayerEnum::Hunman;
    Show(RoundTimerPanl);
    Show(HordePanl);
    horde->set_enabled(true);
}

void Level::SwitchPlayerForMode() {
    const PlayerEnum mode = Mode();
    if (mode != PlayerEnum::Hunman && mode != PlayerEnum::Nextbots) return;
    const bool human = mode == PlayerEnum::Hunman;
    Show(player, human);
    Show(Nextbotplayer, !human);
    Show(PlayerButton, human);
    Show(NextbotButton, !human);
}

// Six digits of one second each, "0" included, put the start of the clock about 6 s after the
// call.
Routine Level::StartTimer() {
    Show(StartTimerPanl);
    for (const char* digit : {"5", "4", "3", "2", "1", "0"}) {
        SetText(TimeTitle, digit);
        if (AudioSource* beeper = CountdownSource.get()) {
            const auto& beep = digit[0] == '0' ? CountdownGo : CountdownBeep;
            if (beep) beeper->PlayOneShot(beep);
        }
        co_await WaitForSeconds(1.0f);
    }
    Show(StartTimerPanl, false);
    Show(RoundTimerPanl);
    StartGame = true;
}

Transform* Level::SpawnPoint(int32_t i, const char* what) const {
    // The cast turns a negative index into a huge one, so this test refuses it too.
    NBA_REFUSE_IF_RETURN(size_t(i) >= MovePos.size(), nullptr,
                         "MovePos has {} points, too few for {} {}", MovePos.size(), i + 1, what);
    Transform* point = MovePos[size_t(i)].get();
    NBA_REFUSE_IF_RETURN(!point, nullptr, "point {} of MovePos is missing", i);
    return point;
}

Transform* Level::RandomPoint() const {
    NBA_REFUSE_IF_RETURN(MovePos.empty(), nullptr, "no points (MovePos) to bring anyone back to");
    return MovePos[size_t(Random::Range(0, int(MovePos.size())))].get();
}

void Level::SpawnNextbots(int32_t count) {
    Ref<Level> self(this);
    for (int32_t i = 0; i < count; ++i) {
        Transform* point = SpawnPoint(i, "nextbots");
        if (!point) return;
        // Tested inside the loop because a spawn takes a skin out: with 5 skins and 7 nextbots,
        // five appear and the sixth is refused.
        NBA_REFUSE_IF(nextSkins.empty(), "no skin left for nextbot {} of {}", i + 1, count);
        GameObject& copy = Instantiate(NextbotTemplate, point->position(), QuaternionIdentity());
        const size_t k = size_t(Random::Range(0, int(nextSkins.size())));
        if (NextBotInfo* info = copy.GetComponent<NextBotInfo>()) info->nextSkin = nextSkins[k];
        nextSkins.erase(nextSkins.begin() + std::ptrdiff_t(k));
        Nextbot* bot = copy.GetComponent<Nextbot>();
        NBA_REFUSE_IF(!bot, "the nextbot template carries no Nextbot");
        bot->ChangeState(RoleState::None);
        bot->CallReviveNextBot += [self](AI& dead) {
            if (Level* level = self.get()) level->ReviveNextBot(dead);
        };
        CurrNextbot.push_back(*bot);
    }
}

void Level::SpawnHummans(int32_t count) {
    Ref<Level> self(this);
    // Stays null outside mode Nextbots; the humans then keep the NextPlayer of their template.
    Player* nextbotPlayer = nullptr;
    if (Mode() == PlayerEnum::Nextbots) {
        if (GameObject* body = Nextbotplayer.get()) nextbotPlayer = body->GetComponent<Player>();
    }
    for (int32_t i = 0; i < count; ++i) {
        Transform* point = SpawnPoint(i, "armed humans");
        if (!point) return;
        GameObject& copy = Instantiate(Humman, point->position(), QuaternionIdentity());
        copy.SetActive(true);
        ::Humman* human = copy.GetComponent<::Humman>();
        NBA_REFUSE_IF(!human, "the human template carries no Humman");
        if (nextbotPlayer) human->NextPlayer = *nextbotPlayer;
        human->ChangeState(RoleState::None);
        human->CallReviveNextBot += [self](AI& dead) {
            if (Level* level = self.get()) level->ReviveHummanBot(dead);
        };
        CurrHumman.push_back(*human);
    }
}

void Level::ReviveAtRandomPoint(AI& actor, const MatchWaypoints& points) {
    if (points.MovePos.empty()) {
        Refuse(actor, __func__, "no point (MovePos) to revive at");
        return;
    }
    const auto& point = points.MovePos[size_t(Random::Range(0, int(points.MovePos.size())))];
    // A null point leaves the actor where it fell, and it is revived there.
    if (Transform* at = point.get()) actor.transform().set_position(at->position());
    actor.GameStartTime = Time::time();
    actor.ChangeState(RoleState::None);
    actor.IsDead = false;
    actor.CurrDamg = 0;
}

void Level::ReviveNextBot(AI& dead) {
    ReviveAtRandomPoint(dead, *this);
}

void Level::ReviveHummanBot(AI& dead) {
    ReviveAtRandomPoint(dead, *this);
}

void Level::CallTutorialAI(AI& dead) {
    dead.gameObject().SetActive(false);
    EndTutor();
}

// Unlike EndRun this neither stops time nor settles kills, and the tutorial counts as done once
// EndTutorBtn has stored it.
void Level::EndTutor() {
    ShowEndPanel();
    SetText(NumNextBottxt, kTutorialDoneText);
}

void Level::Update() {
    const PlayerEnum mode = Mode();
    if (mode == PlayerEnum::Hunman && !PlayingHorde()) OfferWeapon();
    ShowEnergy(mode);
    // Horde runs stop here as well, since StartGame stays false in them; otherwise two clocks
    // would write RoundTimeTitle.
    if (Tutorial || !StartGame) return;
    TickClock();
}

void Level::OfferWeapon() {
    // Due but not allowed yet: it opens at the first moment it may.
    if (Time::time() - TimeWeapon < kWeaponOfferPeriod || !OfferMayOpen()) return;
    // Game time stands still at scale 0, so the next 60 s in effect count from the closing of the
    // panel.
    TimeWeapon = Time::time();
    Time::set_timeScale(0.0f);
    Show(WeaponPanl);
}

bool Level::OfferMayOpen() const {
    if (Tutorial || !StartGame || IsGamoverPanl) return false;
    // TimeLeft runs down from 250: at 241 nine seconds have passed and the offer waits, at 240 it
    // may open.
    if (kMatchSeconds - TimeLeft < kOfferQuietSeconds) return false;
    const GameObject* body = player.get();
    if (!body || !body->activeInHierarchy()) return false;
    for (const Ref<GameObject>& panel : {RespawnPanl, GameOver, TutorialPanl, WeaponPanl}) {
        if (const GameObject* go = panel.get(); go && go->activeInHierarchy()) return false;
    }
    const MatchPause* p = pause.get();
    return !(p && p->paused());
}

void Level::ShowEnergy(PlayerEnum mode) {
    using Velmora::Brackfield::Character;
    auto fill = [](const Ref<Image>& bar, float amount) {
        if (Image* image = bar.get()) image->set_fillAmount(amount);
    };
    if (mode == PlayerEnum::Nextbots) {
        GameObject* body = Nextbotplayer.get();
        if (const Character* c = body ? body->GetComponent<Character>() : nullptr) {
            fill(FlyImage, c->FlyEnergy);
            fill(NextBotImage, c->NextBotRunEnergy);
        }
    } else if (mode == PlayerEnum::Hunman) {
        GameObject* body = player.get();
        if (const Character* c = body ? body->GetComponent<Character>() : nullptr) {
            fill(FlyImage, c->FlyEnergy);
        }
    }
}

void Level::TickClock() {
    Timer += Time::deltaTime();
    if (Timer >= 1.0f) {
        TimeLeft -= 1;
        Timer = 0.0f;
    }
    // Update still runs at time scale 0, so without the flag the match would end and settle again
    // on the next frame.
    if (TimeLeft <= 0 && !IsGamoverPanl) EndMatch();
    SetText(RoundTimeTitle, ClockText(TimeLeft));
}

std::string Level::ClockText(int32_t secondsLeft) {
    // Past zero the clock still reads 0:00.
    const int32_t s = std::max(secondsLeft, 0);
    const int32_t rest = s % 60;
    // The zero is added by hand below ten seconds: 65 splits into 1 and 5 and reads 1:05.
    return std::to_string(s / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

std::string Level::EndText(int32_t kills) {
    return "你共击败了 " + std::to_string(kills) + " 敌人\n\n获得了：经验+" +
           std::to_string(kills) + "\n\n获得了：金币+" + std::to_string(kills * kCoinsPerKill);
}

void Level::EndMatch() {
    EndRun(EndText(Kills()));
}

void Level::EndRun(const std::string& text) {
    // Set first, as it keeps the weapon offer and a second EndMatch away.
    IsGamoverPanl = true;
    ShowEndPanel();  // before time stops: a pause left on would set the time scale back
    Time::set_timeScale(0.0f);
    SetText(NumNextBottxt, text);
    ADManager::Instance().ShowDie();
    if (GameManager* manager = GameManager::instance.get()) {
        manager->Settlement();
    } else {
        Debug::LogError("Level: the match ended without a GameManager to settle the kills");
    }
}

void Level::ShowEndPanel() {
    Show(GameOver);
    Show(RespawnPanl, false);
    using Velmora::Brackfield::Interface::CanvasSpawner;
    for (const Ref<GameObject>& body : {player, Nextbotplayer}) {
        GameObject* go = body.get();
        CanvasSpawner* spawner = go ? go->GetComponent<CanvasSpawner>() : nullptr;
        if (GameObject* hud = spawner ? spawner->canvas() : nullptr) hud->SetActive(false);
    }
    // Switched off (which plays on from a pause), it no longer pauses; its button goes too.
    if (MatchPause* p = pause.get()) {
        p->set_enabled(false);
        if (GameObject* button = p->pauseButton.get()) button->SetActive(false);
    }
}

void Level::ShoWYS() {
    ADManager::Instance().ShowYS();
}

void Level::RevivePlayer(const Ref<GameObject>& body) {
    Ref<Level> self(this);
    // The revival is handed to the ad manager as an action, not done here. Level and body may be
    // gone when it runs, so both are looked up again.
    ADManager::Instance().SetAction(*this, [self, body] {
        Level* level = self.get();
        GameObject* go = body.get();
        if (!level || !go) return;
        // Moved before it is switched on, so the body does not first appear where it died; without
        // a point it comes back in place.
        if (Transform* point = level->RandomPoint())
            go->transform().set_position(point->position());
        go->SetActive(true);
        Show(level->RespawnPanl, false);
    });
}

void Level::PlayerSpawan() {
    RevivePlayer(player);
}

void Level::NextbotsSpawan() {
    RevivePlayer(Nextbotplayer);
}

void Level::LoadScene() {
    // EndRun leaves the scale at 0; without this the reloaded map could start frozen.
    Time::set_timeScale(1.0f);
    SceneManager& scenes = SceneManager::Current();
    scenes.LoadScene(scenes.GetActiveScene().name);
}

void Level::MenuBtn() {
    // Leaving a horde run ends it: its score is kept and its kills settled.
    if (Horde* run = horde.get(); run && run->running()) run->Finish(false);
    Time::set_timeScale(1.0f);
    SceneManager::Current().LoadScene(0);
}

void Level::BtnTuorial(int32_t page) {
    StartCoroutine(BtnNextTutorBtn(page));
}

// For page 0 this hides the panel and page 0, waits 5 s, then shows the panel with page 1. An
// index outside the list, or an empty slot, is logged and skipped.
Routine Level::BtnNextTutorBtn(int32_t page) {
    auto pageAt = [this](int32_t i) -> GameObject* {
        if (i < 0 || size_t(i) >= TutorialPanls.size() || !TutorialPanls[size_t(i)]) {
            Refuse(*this, "BtnNextTutorBtn", fmt::format("there is no tutorial page {}", i));
            return nullptr;
        }
        return TutorialPanls[size_t(i)].get();
    };
    Show(TutorialPanl, false);
    if (GameObject* current = pageAt(page)) current->SetActive(false);
    co_await WaitForSeconds(kTutorialPageDelay);
    Show(TutorialPanl);
    if (GameObject* next = pageAt(page + 1)) next->SetActive(true);
}

void Level::EndTutorBtn() {
    Show(TutorialPanl, false);
    // Start reads this on the next load; the Tutorial flag stays true, so the current scene does
    // not turn into a match.
    PlayerPrefs::SetInt("Tutorial", 1);
}

void Level::CloseWeaponPanl() {
    Show(WeaponPanl, false);
    // Lets time run again after OfferWeapon stopped it; without this the match would stay frozen.
    Time::set_timeScale(1.0f);
}
