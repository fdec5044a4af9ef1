/*
 * Builds the interface of a match in code and connects it with the Level. BuildMatchScreens
 * creates one canvas and passes its root to the builders, which store the panels, texts and bars
 * in the Level's fields and make buttons that call back into it. Parts that other code still has
 * to fill or show are returned in MatchScreens. Positions are centres measured from the parent's
 * lower left corner, on a canvas laid out as 1920 by 1080. The order of the calls matters, because
 * later siblings lie on top of earlier ones.
 */
#include "content/match_screens.h"

#include <string>

#include "bridge/ad_manager.h"
#include "character/cursor_release.h"
#include "content/pause_screen.h"
#include "content/save_notice.h"
#include "content/sounds/ui_sounds.h"
#include "content/ui_kit.h"
#include "matches/active_boosts.h"
#include "matches/level.h"
#include "matches/match_pause.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/on_screen_button.h"
#include "platform/ui/on_screen_stick.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_pad.h"

using namespace engine;

namespace content {

namespace {

const Color kDark(0.1f, 0.11f, 0.15f, 0.95f);
using ui::kGreen;
using ui::kOrange;
using Velmora::Brackfield::CursorRelease;

// Shows the tutorial's own buttons on the end panel only while the run is the tutorial.
class TutorialOnly : public Component {
public:
    Ref<Level> level;
    // Must not be the object this component sits on, nor a parent of it: once switched off, it
    // would stop the updates that could switch it on again.
    Ref<GameObject> shown;
    void Update() override {
        Level* l = level.get();
        GameObject* go = shown.get();
        // Compares first, so SetActive is called only when the state really changes.
        if (l && go && go->activeSelf() != l->Tutorial) go->SetActive(l->Tutorial);
    }
};

// A full-screen group without a picture of its own.
GameObject& Group(Transform& parent, const std::string& name) {
    GameObject& go =
        ui::Element(parent, name, ui::kCanvasCentre, Vector2(ui::kCanvasWidth, ui::kCanvasHeight));
    // Filling the parent keeps the group at full size on screens with another shape than the
    // canvas it was laid out for.
    go.GetComponent<RectTransform>()->StretchToParent();
    return go;
}

}  // namespace

// Lays an invisible touch area over the right half of the screen. The colour has zero alpha, so
// only its TouchPad matters.
void BuildLookPad(Transform& parent) {
    GameObject& pad = ui::Panel(parent, "Look Pad", Vector2(1440.0f, 540.0f),
                                Vector2(960.0f, 1080.0f), Color(0.0f, 0.0f, 0.0f, 0.0f));
    // The right half of the screen, however wide it is.
    RectTransform& rect = *pad.GetComponent<RectTransform>();
    // The anchors span from the middle to the right edge and over the full height. A canvas 1920
    // wide gives a pad from 960 to 1920, one 2400 wide a pad from 1200 to 2400.
    rect.set_anchorMin(Vector2(0.5f, 0.0f));
    rect.set_anchorMax(Vector2(1.0f, 1.0f));
    // Between stretched anchors this is the size added to the anchored area. The 960 by 1080 given
    // above would make the pad far too large, so both size and offset are cleared.
    rect.set_sizeDelta(Vector2(0.0f));
    rect.set_anchoredPosition(Vector2(0.0f));
    pad.AddComponent<TouchPad>();
}

// Each control stands in for a gamepad control named by its path, so touching the fire button
// reads as the right trigger. The whole set hangs under one group, which is returned so that it
// can be shown or hidden at once.
GameObject& BuildHumanControls(Transform& root) {
    GameObject& set = Group(root, "PlayerButton");
    ui::ControlStick(set.transform(), "Stick Move", "<Gamepad>/leftStick", Vector2(260.0f, 260.0f));
    ui::ControlButton(set.transform(), "Btn Fire", "开火", "<Gamepad>/rightTrigger",
                      Vector2(1700.0f, 300.0f), 190.0f);
    ui::ControlButton(set.transform(), "Btn Aim", "瞄准", "<Gamepad>/leftTrigger",
                      Vector2(1480.0f, 200.0f));
    ui::ControlButton(set.transform(), "Btn Jump", "跳跃", "<Gamepad>/buttonSouth",
                      Vector2(1760.0f, 520.0f));
    ui::ControlButton(set.transform(), "Btn Reload", "换弹", "<Gamepad>/buttonWest",
                      Vector2(1520.0f, 450.0f));
    ui::ControlButton(set.transform(), "Btn Switch", "切枪", "<Gamepad>/buttonNorth",
                      Vector2(1780.0f, 720.0f), 120.0f);
    ui::ControlButton(set.transform(), "Btn Grenade", "手雷", "<Gamepad>/leftShoulder",
                      Vector2(1600.0f, 640.0f), 120.0f);
    return set;
}

namespace {

// The set for playing as a nextbot. Stick and jump use the same gamepad paths and places as in the
// human set, and the sprint button takes the place of fire.
GameObject& NextbotControls(Transform& root, Level& level) {
    GameObject& set = Group(root, "NextbotButton");
    ui::ControlStick(set.transform(), "Stick Move", "<Gamepad>/leftStick", Vector2(260.0f, 260.0f));
    ui::ControlButton(set.transform(), "Btn Run", "冲刺", "<Gamepad>/leftStickPress",
                      Vector2(1700.0f, 300.0f), 190.0f);
    ui::ControlButton(set.transform(), "Btn Jump", "跳跃", "<Gamepad>/buttonSouth",
                      Vector2(1760.0f, 520.0f));
    ui::Label(set.transform(), "Run Label", "冲刺能量", Vector2(1160.0f, 110.0f),
              Vector2(200.0f, 40.0f), 28);
    // The sprint energy bar, right below its label; the Level reaches it through this field.
    level.NextBotImage = ui::Bar(set.transform(), "NextBotImage", Vector2(1160.0f, 70.0f),
                                 Vector2(300.0f, 30.0f), Color(0.9f, 0.3f, 0.3f, 1.0f), 0.0f);
    return set;
}

// Builds the countdown, the round clock, the flight energy bar and the list of boosts, and gives
// the Level the parts it drives.
void Clocks(Transform& root, Level& level) {
    GameObject& countdown =
        ui::Panel(root, "StartTimerPanl", ui::kCanvasCentre, Vector2(300.0f, 300.0f),
                  Color(0.0f, 0.0f, 0.0f, 0.4f), false);
    level.StartTimerPanl = countdown;
    level.TimeTitle = ui::Label(countdown.transform(), "TimeTitle", "5", Vector2(150.0f, 150.0f),
                                Vector2(300.0f, 300.0f), 200);
    // On the canvas, which stays up after the countdown's panel hides.
    AudioSource& beeper = root.gameObject().AddComponent<AudioSource>();
    // The source must not start by itself with the scene. It gets no clip here; the beep and the
    // go sound are handed to the Level next to it.
    beeper.set_playOnAwake(false);
    level.CountdownSource = beeper;
    level.CountdownBeep = sounds::CountdownBeepSound();
    level.CountdownGo = sounds::CountdownGoSound();
    GameObject& clock = ui::Panel(root, "RoundTimerPanl", Vector2(960.0f, 1020.0f),
                                  Vector2(260.0f, 90.0f), Color(0.0f, 0.0f, 0.0f, 0.4f), false);
    level.RoundTimerPanl = clock;
    level.RoundTimeTitle = ui::Label(clock.transform(), "RoundTimeTitle", "4:10",
                                     Vector2(130.0f, 45.0f), Vector2(260.0f, 90.0f), 60);
    // Label and bar hang on the canvas root, not in a control set, so hiding either set leaves
    // them in place.
    ui::Label(root, "Fly Label", "飞行能量", Vector2(760.0f, 110.0f), Vector2(200.0f, 40.0f), 28);
    Text& boostList =
        ui::Label(root, "Active Boosts", "", Vector2(760.0f, 150.0f), Vector2(500.0f, 40.0f), 28);
    // The list starts empty, and the component on the same object is given the text to write to.
    // The Level gets no reference to it.
    boostList.gameObject().AddComponent<ActiveBoosts>().label = boostList;
    level.FlyImage = ui::Bar(root, "FlyImage", Vector2(760.0f, 70.0f), Vector2(300.0f, 30.0f),
                             Color(0.3f, 0.7f, 0.95f, 1.0f), 1.0f);
}

// Returns the box, not the whole screen, so that the caller can place the offer's contents in the
// box's own coordinates.
Transform& WeaponOffer(Transform& root, Level& level) {
    GameObject& offer = ui::Screen(root, "WeaponPanl");
    // Sits on the panel itself, so it becomes active and inactive together with it.
    offer.AddComponent<CursorRelease>();
    level.WeaponPanl = offer;
    GameObject& box =
        ui::Panel(offer.transform(), "Box", ui::kCanvasCentre, Vector2(1000.0f, 560.0f), kDark);
    ui::Label(box.transform(), "Title", "武器补给", Vector2(500.0f, 490.0f), Vector2(800.0f, 80.0f),
              52);
    // The button's action runs long after this function has returned, so it keeps its own copy of
    // the Ref instead of a reference to a local.
    Ref<Level> l(level);
    ui::Button(
        box.transform(), "Btn CloseWeaponPanl", "继续战斗", Vector2(500.0f, 80.0f),
        Vector2(320.0f, 100.0f), [l] { l->CloseWeaponPanl(); }, kOrange);
    return box.transform();
}

// A death panel: the kill text, a rewarded revival, and the way back to the menu.
GameObject& DeathPanel(Transform& root, const std::string& name, Ref<Text>& text, Level& level,
                       void (Level::*revive)()) {
    // Called once for the human and once for the nextbot. The name also starts the names of both
    // buttons, which keeps the two panels' buttons apart.
    GameObject& panel = ui::Screen(root, name, false, Color(0.35f, 0.0f, 0.0f, 0.7f));
    panel.AddComponent<CursorRelease>();
    GameObject& box =
        ui::Panel(panel.transform(), "Box", ui::kCanvasCentre, Vector2(1000.0f, 700.0f), kDark);
    ui::Label(box.transform(), "Title", "你被击败了", Vector2(500.0f, 630.0f),
              Vector2(800.0f, 80.0f), 56);
    // Fills the caller's Ref, so the kill message can be written later without searching for the
    // label.
    text = ui::Label(box.transform(), "KillText", "", Vector2(500.0f, 370.0f),
                     Vector2(900.0f, 380.0f), 36);
    Ref<Level> l(level);
    // The Level method to call comes in as a member pointer, which is all that differs between the
    // revive buttons of the two panels apart from their names.
    ui::Button(
        box.transform(), name + " Revive", "看视频复活", Vector2(300.0f, 80.0f),
        Vector2(340.0f, 100.0f), [l, revive] { (l.get()->*revive)(); }, kGreen);
    ui::Button(
        box.transform(), name + " Menu", "返回菜单", Vector2(700.0f, 80.0f),
        Vector2(300.0f, 100.0f), [l] { l->MenuBtn(); }, kOrange);
    return panel;
}

// The end screen has the result text, the save notice and the ways out, with an extra button for
// the tutorial run.
void EndPanel(Transform& root, Level& level) {
    GameObject& panel = ui::Screen(root, "GameOver");
    panel.AddComponent<CursorRelease>();
    level.GameOver = panel;
    GameObject& box =
        ui::Panel(panel.transform(), "Box", ui::kCanvasCentre, Vector2(1000.0f, 700.0f), kDark);
    ui::Label(box.transform(), "Title", "本局结束", Vector2(500.0f, 630.0f), Vector2(800.0f, 80.0f),
              56);
    level.NumNextBottxt = ui::Label(box.transform(), "NumNextBottxt", "", Vector2(500.0f, 410.0f),
                                    Vector2(900.0f, 300.0f), 40);
    BuildSaveNotice(box.transform(), Vector2(500.0f, 560.0f), Vector2(940.0f, 50.0f));
    Ref<Level> l(level);
    ui::Button(
        box.transform(), "Btn Restart", "再来一局", Vector2(250.0f, 80.0f), Vector2(300.0f, 100.0f),
        [l] {
            // The advert is requested first, and the scene load follows as soon as that call
            // returns; no result is waited for.
            ADManager::Instance().ShowStartGame();
            l->LoadScene();
        },
        kGreen);
    ui::Button(
        box.transform(), "Btn Menu", "返回菜单", Vector2(750.0f, 80.0f), Vector2(300.0f, 100.0f),
        [l] { l->MenuBtn(); }, kOrange);
    // The button reaches from 150 to 250 in height, between the lower buttons, which end at 130,
    // and the result text, which begins at 260. It can come and go without covering either.
    GameObject& tutorial = ui::Element(box.transform(), "Tutorial Buttons", Vector2(500.0f, 200.0f),
                                       Vector2(300.0f, 100.0f));
    ui::Button(
        tutorial.transform(), "Btn EndTutor", "完成教程", Vector2(150.0f, 50.0f),
        Vector2(300.0f, 100.0f), [l] { l->EndTutorBtn(); }, Color(0.2f, 0.45f, 0.85f, 1.0f));
    // Placed on the panel, which stays active while the button group is off, so the group can
    // still be switched back on.
    TutorialOnly& only = panel.AddComponent<TutorialOnly>();
    only.level = level;
    only.shown = tutorial;
}

// Builds the tutorial's pages on top of each other in one panel, with only the first one showing.
void TutorialPages(Transform& root, Level& level) {
    GameObject& panel = ui::Panel(root, "TutorialPanl", Vector2(960.0f, 860.0f),
                                  Vector2(1100.0f, 300.0f), kDark, false);
    level.TutorialPanl = panel;
    const char* const pages[] = {
        "欢迎来到怪物竞技场！\n左下角摇杆移动，右侧滑动转动视角。",
        "按住“开火”射击，怪物被击中三次就会倒下。\n按住“跳跃”可以飞行。",
        "击败前方的怪物，完成教程！",
    };
    Ref<Level> l(level);
    // The 3 here and the 2 below follow the length of the pages array; a fourth text needs both
    // raised by one.
    for (int i = 0; i < 3; ++i) {
        GameObject& page = ui::Element(panel.transform(), "Tutorial Page " + std::to_string(i + 1),
                                       Vector2(550.0f, 150.0f), Vector2(1100.0f, 300.0f));
        page.SetActive(i == 0);
        ui::Label(page.transform(), "Text", pages[i], Vector2(550.0f, 190.0f),
                  Vector2(1040.0f, 200.0f), 38);
        // Every page but the last has a button that turns to the next one, and waits for it.
        if (i < 2) {
            // Only pages with a button to press get this; the last page has none.
            page.AddComponent<CursorRelease>();
            ui::Button(
                page.transform(), "Btn Tutorial " + std::to_string(i + 1), "知道了",
                Vector2(550.0f, 50.0f), Vector2(260.0f, 80.0f), [l, i] { l->BtnTuorial(i); },
                kOrange);
        }
        // Stored in page order, so index 0 is Tutorial Page 1, and the button on that page passes
        // 0 to the Level. This relies on the list being empty at the start.
        level.TutorialPanls.push_back(page);
    }
}

}  // namespace

// Builds all the screens whatever the mode is; the mode only decides which death panel the Level
// uses. Meant to run once per Level, since each call adds another canvas and appends the tutorial
// pages again.
MatchScreens BuildMatchScreens(World& world, Level& level, PlayerEnum mode) {
    GameObject& canvas = ui::Canvas(world, "Match Canvas");
    Transform& root = canvas.transform();
    // Comes first so that the buttons built later lie above the pad and get their touches before
    // it does.
    BuildLookPad(root);
    level.PlayerButton = BuildHumanControls(root);
    level.NextbotButton = NextbotControls(root, level);
    Clocks(root, level);
    TutorialPages(root, level);

    MatchScreens screens;
    screens.weaponOffer = WeaponOffer(root, level);
    screens.respawn =
        DeathPanel(root, "RespawnPanl", screens.killText, level, &Level::PlayerSpawan);
    screens.nextbotRespawn = DeathPanel(root, "NextbotRespawnPanl", screens.nextbotKillText, level,
                                        &Level::NextbotsSpawan);
    // Nextbots mode takes the nextbot's panel and every other mode the human one. Both panels must
    // exist by now, as this only picks between them.
    level.RespawnPanl = mode == PlayerEnum::Nextbots ? screens.nextbotRespawn : screens.respawn;
    EndPanel(root, level);
    Ref<Level> l(level);
    // The pause screen is built on the world and not under this canvas, so its action checks that
    // the Level still exists before using it.
    screens.pause = BuildPauseScreen(world, [l] {
        if (Level* lv = l.get()) lv->MenuBtn();
    });
    // Needs the finished pause screen, which it dereferences. Added last to the canvas, the button
    // lies over the look pad in the upper right corner.
    PauseButton(root, *screens.pause, Vector2(1830.0f, 1025.0f));
    level.pause = screens.pause;
    return screens;
}

}  // namespace content
