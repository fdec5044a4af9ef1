/*
 * Runs the sandbox map: buttons spawn nextbots, allies, boxes and a car in front of the player,
 * and further actions start the fight, clear the field, or move the player in and out of the car.
 * Spawned actors are kept in NextBots and Alliess, which serve both as the clean-up lists and as
 * the pools from which each side picks its targets. An actor's callbacks lead back here to choose
 * an enemy or to drop it from its list. Rewarded actions hand their work to ADManager as a
 * callback, which looks the level up again through a Ref before touching it. Update also times the
 * weapon offer, which stops game time until CloseWeaponPanl runs.
 */
#include "matches/sandbox_level.h"

#include <algorithm>
#include <string>

#include "actors/ai.h"
#include "actors/allies.h"
#include "actors/nextbot.h"
#include "bridge/ad_manager.h"
#include "character/character.h"
#include "frontend/next_bot_info.h"
#include "matches/car_user_control.h"
#include "matches/match_pause.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/refusal.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/persistent_store.h"
#include "platform/ui/image.h"
#include "progression/next_skin.h"

using namespace engine;

namespace {

void Show(const Ref<GameObject>& go, bool shown = true) {
    if (GameObject* object = go.get()) object->SetActive(shown);
}

// The template at `index`, or null with a logged error naming the list (a button the scene
// should not have).
template <class T>
const T* Entry(const std::vector<T>& list, int32_t index, const char* listName,
               const Component& owner, const char* method) {
    // The sign is tested first because a negative index cast to size_t would become a huge number.
    // With 3 entries, 0 to 2 pass, while -1 and 3 are refused.
    if (index < 0 || size_t(index) >= list.size()) {
        Refuse(
            owner, method,
            fmt::format("no entry {} in {} ({} entries); ignored", index, listName, list.size()));
        return nullptr;
    }
    return &list[size_t(index)];
}

// Goes in list order, so the actor spawned earliest that still exists wins; references whose actor
// is gone are skipped.
GameObject* FirstObject(const std::vector<Ref<AI>>& actors) {
    for (const Ref<AI>& actor : actors) {
        if (AI* a = actor.get()) return &a->gameObject();
    }
    return nullptr;
}

void Remove(std::vector<Ref<AI>>& actors, const AI& actor) {
    std::erase_if(actors, [&](const Ref<AI>& a) { return a.get() == &actor; });
}

}  // namespace

SandboxLevel::SandboxLevel() {
    RegisterMethod("AllAIStartGame", [this] { AllAIStartGame(); });
    RegisterMethod("CleanObjs", [this] { CleanObjs(); });
    RegisterMethod("InCar", [this] { InCar(); });
    RegisterMethod("OutCar", [this] { OutCar(); });
    RegisterMethod("PlayerSpawan", [this] { PlayerSpawan(); });
    RegisterMethod("EndTutorBtn", [this] { EndTutorBtn(); });
    RegisterMethod("CloseWeaponPanl", [this] { CloseWeaponPanl(); });
    RegisterMethod("AdsStrongWeapon", [this] { AdsStrongWeapon(); });
    RegisterMethod("MenuBtn", [this] { MenuBtn(); });
    RegisterMethod("ShoWYS", [this] { ShoWYS(); });
}

void SandboxLevel::Start() {
    // Image i takes the sprite of skin i, matching the index its button passes to SpawnNextbots.
    // Skins beyond the last image simply get no picture.
    for (size_t i = 0; i < NextImage.size(); ++i) {
        Image* image = NextImage[i].get();
        if (!image) continue;
        if (i < nextSkins.size() && nextSkins[i]) {
            image->set_sprite(nextSkins[i]->spr);
        } else {
            Refuse(*this, __func__, fmt::format("spawn picture {} has no skin", i));
        }
    }
    // Counts the first offer's period from the start of the level. It has to stand before the
    // return below, which a player who has finished the tutorial takes.
    TimeWeapon = Time::time();
    AI* tutorial = TutorialAI.get();
    if (PlayerPrefs::GetInt("Tutorial") != 0) {
        Show(TutorialPanl, false);
        if (tutorial) tutorial->gameObject().SetActive(false);
        return;
    }
    Show(TutorialPanl);
    if (!tutorial) return;
    tutorial->gameObject().SetActive(true);
    Ref<SandboxLevel> self(this);
    tutorial->CallReviveNextBot += [self](AI& dead) {
        if (SandboxLevel* level = self.get()) level->CallTutorialAI(dead);
    };
}

void SandboxLevel::Update() {
    if (Image* fly = FlyImage.get()) {
        if (auto* character = player.get()) fly->set_fillAmount(character->FlyEnergy);
    }
    // TimeWeapon moves only when the offer opens, so an offer that is due waits instead of being
    // dropped. If it falls due at 60 but the player drives until 75, it opens at about 75 and the
    // next is due at 135.
    if (Time::time() - TimeWeapon >= kWeaponOfferPeriod && OfferMayOpen()) {
        TimeWeapon = Time::time();
        Time::set_timeScale(0.0f);
        Show(WeaponPanl);
    }
}

// Driving needs no test of its own: InCar deactivates the character's object, so the first check
// already refuses. The pause is tested because closing an offer sets the time scale to 1, which
// would set time running behind the pause screen.
bool SandboxLevel::OfferMayOpen() const {
    const auto* character = player.get();
    if (!character || !character->gameObject().activeInHierarchy()) return false;
    for (const Ref<GameObject>& panel : {TutorialPanl, RespawnPanl, WeaponPanl}) {
        if (const GameObject* go = panel.get(); go && go->activeInHierarchy()) return false;
    }
    const MatchPause* p = pause.get();
    return !(p && p->paused());
}

// Sets the position only and leaves the rotation alone. A player at (2, 0, 1) facing (0, 0, 1)
// puts the object at (2, 0, 6).
void SandboxLevel::StartPos(GameObject& go) const {
    const auto* character = player.get();
    NBA_REFUSE_IF(!character, "no player to spawn in front of");
    const Transform& body = character->transform();
    go.transform().set_position(body.position() + body.forward() * kSpawnDistance);
}

// The index is checked before anything is instantiated, so a bad button leaves no stray copy
// behind.
void SandboxLevel::SpawnNextbots(int32_t SpawanNum) {
    const auto* skin = Entry(nextSkins, SpawanNum, "nextSkins", *this, __func__);
    if (!skin) return;
    GameObject& copy = Instantiate(NextbotTemplate);
    if (NextBotInfo* info = copy.GetComponent<NextBotInfo>()) info->nextSkin = *skin;
    Nextbot* bot = copy.GetComponent<Nextbot>();
    if (!bot) {
        Refuse(*this, __func__, "the nextbot template carries no Nextbot");
        Destroy(&copy);
        return;
    }
    // The bot begins in SandboxNone; AllAIStartGame later switches it to Attack.
    bot->ChangeState(RoleState::SandboxNone);
    Ref<SandboxLevel> self(this);
    bot->CallReviveNextBot += [self](AI& aI) {
        if (SandboxLevel* level = self.get()) level->ReviveNextBot(aI);
    };
    bot->CallPickEnemy += [self](AI& aI) {
        if (SandboxLevel* level = self.get()) level->NextBotPcikEnemy(aI);
    };
    StartPos(copy);
    NextBots.push_back(*bot);
}

void SandboxLevel::SpawanBox(int32_t SpawanNum) {
    const Prefab* box = Entry(BoxsObj, SpawanNum, "BoxsObj", *this, __func__);
    if (!box) return;
    GameObject& copy = Instantiate(*box);
    StartPos(copy);
    Items.push_back(copy);
}

void SandboxLevel::SpawanMonitor(int32_t SpawanNum) {
    // Checked before the advertisement, so that nobody watches a video for an entry that does not
    // exist. SpawnMonitorNow indexes the list without a check of its own and relies on this one.
    if (!Entry(Monitor, SpawanNum, "Monitor", *this, __func__)) return;
    if (SpawanNum != kRewardedMonitor) {
        SpawnMonitorNow(SpawanNum);
        return;
    }
    Ref<SandboxLevel> self(this);
    ADManager::Instance().SetAction(*this, [self, SpawanNum] {
        if (SandboxLevel* level = self.get()) level->SpawnMonitorNow(SpawanNum);
    });
}

void SandboxLevel::SpawnMonitorNow(int32_t SpawanNum) {
    GameObject& copy = Instantiate(Monitor[size_t(SpawanNum)]);
    Allies* ally = copy.GetComponent<Allies>();
    if (!ally) {
        Refuse(*this, __func__, fmt::format("monitor {} carries no Allies", SpawanNum));
        Destroy(&copy);
        return;
    }
    Ref<SandboxLevel> self(this);
    ally->CallReviveNextBot += [self](AI& aI) {
        if (SandboxLevel* level = self.get()) level->ReviveAllies(aI);
    };
    ally->CallPickEnemy += [self](AI& aI) {
        if (SandboxLevel* level = self.get()) level->AlliesPcikEnemy(aI);
    };
    StartPos(copy);
    Alliess.push_back(*ally);
}

// There is a single car, so this moves and shows the existing one instead of making a copy, and
// the index is ignored.
void SandboxLevel::SpawanCar(int32_t /*SpawanNum*/) {
    Ref<SandboxLevel> self(this);
    ADManager::Instance().SetAction(*this, [self] {
        SandboxLevel* level = self.get();
        GameObject* car = level ? level->Car.get() : nullptr;
        if (!car) return;
        // Places the car's root; the driven body is a separate transform below it and is brought
        // back to that root by ParkCarBody. Activation comes last, so the car appears already in
        // place.
        level->StartPos(*car);
        // The driven body comes along wherever it was driven to, back on its wheels and still.
        level->ParkCarBody(QuaternionIdentity());
        car->SetActive(true);
    });
}

// Reaches only the actors listed at this moment; a nextbot spawned afterwards begins in
// SandboxNone again.
void SandboxLevel::AllAIStartGame() {
    // Copies: an entry action may remove a dead actor from its list.
    for (const Ref<AI>& ally : std::vector<Ref<AI>>(Alliess)) {
        if (AI* a = ally.get()) a->ChangeState(RoleState::Attack);
    }
    for (const Ref<AI>& bot : std::vector<Ref<AI>>(NextBots)) {
        if (AI* a = bot.get()) a->ChangeState(RoleState::Attack);
    }
}

void SandboxLevel::CleanObjs() {
    Debug::Log(std::to_string(NextBots.size()));
    for (const Ref<AI>& bot : NextBots) {
        if (AI* a = bot.get()) Destroy(&a->gameObject());
    }
    for (const Ref<GameObject>& item : Items) {
        if (GameObject* go = item.get()) Destroy(go);
    }
    for (const Ref<AI>& ally : Alliess) {
        if (AI* a = ally.get()) Destroy(&a->gameObject());
    }
    for (const Ref<GameObject>& car : CarAll) {
        if (GameObject* go = car.get()) Destroy(go);
    }
    NextBots.clear();
    Alliess.clear();
    Items.clear();
    // Must come before the car is hidden and parked: OutCar reads the exit point where the car
    // stands now, and brings back the player, whose object is inactive while driving.
    if (IsIncar) OutCar();
    GameObject* car = Car.get();
    if (!car) return;
    car->SetActive(false);
    // The rotation is left as it is here; SpawanCar resets it when the car is next brought out.
    ParkCarBody(std::nullopt);
}

void SandboxLevel::ParkCarBody(std::optional<Quaternion> localRotation) {
    GameObject* car = Car.get();
    auto controls =
        car ? car->GetComponentsInChildren<CarUserControl>(true) : std::vector<CarUserControl*>{};
    // The search above includes inactive children, since both callers park the car while it may be
    // hidden.
    if (controls.empty()) return;
    Transform& body = controls.front()->transform();
    body.set_localPosition(Vector3(0.0f));
    if (localRotation) body.set_localRotation(*localRotation);
    if (auto* rb = body.gameObject().GetComponent<Rigidbody>()) {
        // Moving the transform does not take away the body's momentum, so both velocities are
        // cleared or the car would roll on from its new place.
        rb->set_velocity(Vector3(0.0f));
        rb->set_angularVelocity(Vector3(0.0f));
    }
}

// Picks the controls by the object name "Car", unlike ParkCarBody, which takes the first found. A
// missing car gives null silently; a car without that child is logged.
CarUserControl* SandboxLevel::CarControl() const {
    GameObject* car = Car.get();
    if (!car) return nullptr;
    for (CarUserControl* control : car->GetComponentsInChildren<CarUserControl>(true)) {
        if (control->name() == "Car") return control;
    }
    Refuse(*this, __func__, "the car has no child \"Car\" with its controls");
    return nullptr;
}

void SandboxLevel::InCar() {
    IsIncar = true;
    Show(CarPanl);
    Show(GamePanl, false);
    if (auto* character = player.get()) character->gameObject().SetActive(false);
    if (CarUserControl* control = CarControl()) Show(control->CarCamear);
}

void SandboxLevel::OutCar() {
    IsIncar = false;
    CarUserControl* control = CarControl();
    auto* character = player.get();
    // The character is moved while still inactive, so it reappears at the exit point. Without
    // controls or an exit point it comes back where it got in.
    if (control && character && control->CatOut)
        character->transform().set_position(control->CatOut->transform().position());
    if (control) Show(control->CarCamear, false);
    if (character) character->gameObject().SetActive(true);
    Show(CarPanl, false);
    Show(GamePanl);
    Show(CarInBtn, false);
}

void SandboxLevel::PlayerSpawan() {
    Ref<SandboxLevel> self(this);
    ADManager::Instance().SetAction(*this, [self] {
        SandboxLevel* level = self.get();
        auto* character = level ? level->player.get() : nullptr;
        if (!character) return;
        // Without a spawn point the character returns where it was.
        if (GameObject* point = level->PlayerSpawnPoint.get())
            character->transform().set_position(point->transform().position());
        character->gameObject().SetActive(true);
        Show(level->RespawnPanl, false);
    });
}

void SandboxLevel::ReviveNextBot(AI& aI) {
    // Taken off the list before being destroyed, so that FirstObject cannot hand a dying bot to an
    // ally as its target.
    Remove(NextBots, aI);
    Destroy(&aI.gameObject());
}

void SandboxLevel::ReviveAllies(AI& aI) {
    Remove(Alliess, aI);
    Destroy(&aI.gameObject());
}

// Allies shield the player: with allies A and B listed, bots get A, then B once A is removed, and
// the player only when no ally is left. With neither, the old target stays.
void SandboxLevel::NextBotPcikEnemy(AI& aI) {
    if (GameObject* ally = FirstObject(Alliess)) {
        aI.Tager = ally;
    } else if (auto* character = player.get()) {
        aI.Tager = &character->gameObject();
    }
}

// Allies choose only among the nextbots; with none left, Tager is not changed.
void SandboxLevel::AlliesPcikEnemy(AI& aI) {
    if (GameObject* bot = FirstObject(NextBots)) aI.Tager = bot;
}

// The tutorial actor belongs to the scene and is in no list, so it is hidden rather than
// destroyed.
void SandboxLevel::CallTutorialAI(AI& nextbot) {
    nextbot.gameObject().SetActive(false);
}

void SandboxLevel::BtnTuorial(int32_t i) {
    StartCoroutine(NextTutorialPage(i));
}

// Closes page i, keeps the whole panel hidden for the delay, then opens page i + 1. BtnTuorial(0)
// hides page 0 and shows page 1 five seconds later. A page outside the list is logged and yields
// null, which Show ignores.
Routine SandboxLevel::NextTutorialPage(int32_t i) {
    auto page = [this](int32_t k) -> Ref<GameObject> {
        if (k < 0 || size_t(k) >= TutorialPanls.size()) {
            Refuse(*this, "NextTutorialPage", fmt::format("there is no tutorial page {}", k));
            return nullptr;
        }
        return TutorialPanls[size_t(k)];
    };
    Show(TutorialPanl, false);
    Show(page(i), false);
    co_await WaitForSeconds(kTutorialPageDelay);
    Show(TutorialPanl);
    Show(page(i + 1));
}

void SandboxLevel::EndTutorBtn() {
    Show(TutorialPanl, false);
    // Start reads this key and skips the tutorial once it is not 0.
    PlayerPrefs::SetInt("Tutorial", 1);
}

void SandboxLevel::CloseWeaponPanl() {
    Show(WeaponPanl, false);
    // Undoes the stop made in Update when the offer opened; hiding the panel alone would leave the
    // game frozen.
    Time::set_timeScale(1.0f);
}

void SandboxLevel::AdsStrongWeapon() {
    Ref<SandboxLevel> self(this);
    ADManager::Instance().SetAction(*this, [self] {
        SandboxLevel* level = self.get();
        if (!level) return;
        auto* character = level->player.get();
        // Not while driving or dead: the equip runs on the body in play.
        if (character && character->isActiveAndEnabled()) character->TakeStrongWeapon();
        // Runs even when no weapon could be given, since otherwise time would stay stopped.
        level->CloseWeaponPanl();
    });
}

void SandboxLevel::MenuBtn() {
    SceneManager::Current().LoadScene(0);
}

void SandboxLevel::ShoWYS() {
    ADManager::Instance().ShowYS();
}
