/*
 * Builds the pause canvas and wires its buttons to the MatchPause that sits on it. The canvas
 * carries its own PlayerInput with a single action, and clicks reach the pause through a Ref.
 * BuildPauseScreen has to run first, since PauseButton needs the MatchPause it returns and
 * registers its button there.
 */
#include "content/pause_screen.h"

#include <memory>

#include "bridge/ad_manager.h"
#include "character/ia_player.h"
#include "content/settings_panel.h"
#include "content/ui_kit.h"
#include "matches/match_pause.h"
#include "platform/core/engine.h"
#include "platform/input/input_action_asset.h"
#include "platform/input/player_input.h"
#include "platform/ui/button.h"

using namespace engine;

namespace content {

namespace {

const Color kDark(0.1f, 0.11f, 0.15f, 0.95f);
constexpr int kPauseSortingOrder = 100;  // above the weapon HUD (10)

// Only the player's "Lock Cursor" action, with its authored keys and button.
std::shared_ptr<InputActionAsset> PauseActions() {
    auto asset = std::make_shared<InputActionAsset>();
    asset->set_name("Pause");
    // Uses MatchPause's own constant for the name, so the action and the component cannot drift
    // apart.
    InputAction& lock = asset->AddActionMap("Pause").AddAction(MatchPause::kLockCursorAction,
                                                               InputActionType::Button);
    Velmora::Brackfield::IA_Player player;
    // Reads the bindings from IA_Player rather than listing keys here, so a changed binding there
    // carries over to the pause.
    for (const InputBinding* binding : player.Player().LockCursor().bindings())
        lock.AddBinding(binding->path, binding->interactions, binding->processors);
    return asset;
}

}  // namespace

MatchPause& BuildPauseScreen(World& world, std::function<void()> toMenu) {
    GameObject& canvas = ui::Canvas(world, "Pause Canvas", kPauseSortingOrder);
    canvas.AddComponent<PlayerInput>().set_actions(PauseActions());
    GameObject& panel = ui::Screen(canvas.transform(), "PausePanl");
    GameObject& box =
        ui::Panel(panel.transform(), "Box", ui::kCanvasCentre, Vector2(700.0f, 480.0f), kDark);
    ui::Label(box.transform(), "Title", MatchPause::kPausedText, Vector2(350.0f, 405.0f),
              Vector2(600.0f, 100.0f), 64);
    MatchPause& pause = canvas.AddComponent<MatchPause>();
    pause.PausePanl = panel;
    // The handlers keep this Ref instead of a reference and test it on each click, so a click
    // after the pause is gone does nothing to it.
    Ref<MatchPause> p(pause);
    // Shared by all three buttons: their centres are 110 apart and each is 90 high, which leaves
    // 20 between them.
    const Vector2 size(340.0f, 90.0f);
    ui::Button(
        box.transform(), "Btn Resume", "继续", Vector2(350.0f, 280.0f), size,
        [p] {
            if (MatchPause* m = p.get()) m->Resume();
        },
        ui::kGreen);
    // Over the pause box, inside the pause screen: it goes with it when play resumes.
    GameObject& settings = BuildSettingsPanel(panel.transform());
    // The toggle handles the settings panel itself; the added listener only brings in the ad call
    // on each click.
    ui::ToggleButton(box.transform(), "Btn Pause Settings", "设置", Vector2(350.0f, 170.0f), size,
                     settings, true, ui::kGrey)
        .onClick.AddListener([] { ADManager::Instance().ShowCtrl(); });
    // toMenu is moved into the button, so it must not be used below this point.
    ui::Button(box.transform(), "Btn Pause Menu", "返回菜单", Vector2(350.0f, 60.0f), size,
               std::move(toMenu), ui::kOrange);
    return pause;
}

void PauseButton(Transform& parent, MatchPause& pause, Vector2 centre) {
    Ref<MatchPause> p(pause);
    GameObject& button = ui::Button(
                             parent, "Btn Pause", "暂停", centre, Vector2(130.0f, 80.0f),
                             [p] {
                                 // Pauses before asking for the ad. The ad call sits outside the
                                 // test, so it runs even when the pause is gone.
                                 if (MatchPause* m = p.get()) m->Pause();
                                 ADManager::Instance().ShowPause();
                             },
                             ui::kGrey)
                             .gameObject();
    ui::PinToSide(button);
    // Hands the button to the MatchPause; with several calls, the last button is the one it keeps.
    pause.pauseButton = button;
}

}  // namespace content
