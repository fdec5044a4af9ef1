/*
 * Builds the settings panel from tables of rows and keeps its controls in step with
 * GameSettings::current(). Slider and switch rows carry a pointer to member: the control's
 * listener writes the setting through it, and Show reads it back through the same pointer. The Add
 * functions append each row to the SettingsPanel component's lists, which Show walks. Key rows
 * take a longer path: Listen switches the active player inputs off, Update waits for a key and
 * stores it as an override, and StopListening switches the inputs back on. Changes stay in memory
 * until the back button calls SaveCurrent.
 */
#include "content/settings_panel.h"

#include <cmath>

#include <fmt/format.h>

#include "bridge/ad_manager.h"
#include "character/ia_player.h"
#include "content/player_character.h"
#include "content/ui_kit.h"
#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/input/input_action_asset.h"
#include "platform/input/input_system.h"
#include "platform/input/keyboard.h"
#include "platform/input/player_input.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

using namespace engine;

namespace content {

namespace {

// Rounds to the nearest whole percent instead of cutting off: 0.847 gives "85%", where a plain
// cast would give 84.
std::string Percent(float v) {
    return fmt::format("{}%", int(std::lround(v * 100.0f)));
}
std::string Multiplier(float v) {
    return fmt::format("{:.1f}x", v);
}
std::string Degrees(float v) {
    return fmt::format("{}°", int(std::lround(v)));
}
const char* OnOff(bool on) {
    return on ? "开" : "关";
}

// The pointer to member lets one AddSlider serve every float setting. The limits are not kept
// here; they come from GameSettings::RangeOf.
struct SliderEntry {
    const char* name;
    const char* caption;
    float GameSettings::*field;
    std::string (*format)(float);
};

// Table order is screen order, top to bottom.
const SliderEntry kSliders[] = {
    {"Slider Master Volume", "主音量", &GameSettings::masterVolume, Percent},
    {"Slider Music Volume", "音乐", &GameSettings::musicVolume, Percent},
    {"Slider Effects Volume", "音效", &GameSettings::effectsVolume, Percent},
    {"Slider Mouse Sensitivity", "鼠标灵敏度", &GameSettings::mouseSensitivity, Multiplier},
    {"Slider Field Of View", "视野", &GameSettings::fieldOfView, Degrees},
    {"Slider Resolution Scale", "分辨率缩放", &GameSettings::resolutionScale, Percent},
};

struct SwitchEntry {
    const char* name;
    const char* caption;
    bool GameSettings::*field;
};

const SwitchEntry kSwitches[] = {
    {"Toggle Invert Y", "反转Y轴", &GameSettings::invertY},
    {"Toggle Shadows", "阴影", &GameSettings::shadows},
    {"Toggle Fullscreen", "全屏", &GameSettings::fullscreen},
};

// The voice cues' three values, in the order a press steps through them.
struct SoundCuesChoice {
    GameSettings::SoundCues value;
    const char* caption;
};
// The first entry is also the fallback for a value that is not in the table.
const SoundCuesChoice kSoundCuesChoices[] = {
    {GameSettings::SoundCues::WhenMuted, "静音时"},
    {GameSettings::SoundCues::On, "开"},
    {GameSettings::SoundCues::Off, "关"},
};

const char* CaptionOf(GameSettings::SoundCues value) {
    for (const SoundCuesChoice& c : kSoundCuesChoices)
        if (c.value == value) return c.caption;
    return kSoundCuesChoices[0].caption;
}

GameSettings::SoundCues NextAfter(GameSettings::SoundCues value) {
    const size_t n = std::size(kSoundCuesChoices);
    // The remainder wraps the last choice round to the first: Off is at index 2, and (2 + 1) % 3 =
    // 0 gives WhenMuted.
    for (size_t i = 0; i < n; ++i)
        if (kSoundCuesChoices[i].value == value) return kSoundCuesChoices[(i + 1) % n].value;
    return kSoundCuesChoices[0].value;
}

// `target` is both the key into bindingOverrides and the name looked up among the authored
// bindings, so it must match the action map's spelling.
struct KeyEntry {
    const char* target;
    const char* caption;
};

const KeyEntry kKeys[] = {
    {"Movement/up", "前进"},   {"Movement/down", "后退"},
    {"Movement/left", "左移"}, {"Movement/right", "右移"},
    {"Jump", "跳跃"},          {"Run", "奔跑"},
    {"Reload", "换弹"},        {"Grenade", "手雷"},
    {"Melee", "近战"},         {"Inventory Next", "切换武器"},
};

// The key as a person writes it ("Space", "Shift", "F").
std::string KeyLabel(std::string_view path) {
    return Keyboard::DisplayName(GameSettings::KeyOfPath(path));
}

// The key a row stands for now: the player's choice, else the authored one.
std::string KeyOf(const InputActionMap& authored, const std::string& target) {
    const auto& overrides = GameSettings::current().bindingOverrides;
    if (auto it = overrides.find(target); it != overrides.end()) return it->second;
    const InputBinding* binding = authored.FindKeyboardBinding(target);
    // A target with neither an override nor a keyboard binding gives an empty string.
    return binding ? binding->path : std::string();
}

// The key pressed in this frame, if any.
std::optional<std::string> PressedKey() {
    const Keyboard& keyboard = InputSystem::current().keyboard();
    // If several keys go down in the same frame, the first in KeyNames order wins.
    for (const std::string& name : Keyboard::KeyNames())
        if (const InputControl* key = keyboard.key(name); key && key->wasPressedThisFrame())
            return name;
    return std::nullopt;
}

// A new key reaches the players already on the map, not only the next ones.
void RebindLivePlayers() {
    // Inputs without an action asset, or whose asset has no "Player" map, are passed over.
    for (PlayerInput* input : FindObjectsOfType<PlayerInput>(true))
        if (const auto& asset = input->actions())
            if (InputActionMap* map = asset->FindActionMap("Player")) ApplyBindingOverrides(*map);
}

const Color kDark(0.12f, 0.13f, 0.18f, 0.96f);
const Color kFill(0.35f, 0.75f, 1.0f, 0.95f);
constexpr float kTopRow = 860.0f;
constexpr float kRowStep = 74.0f;
constexpr float kCaptionX = 620.0f;
constexpr float kControlX = 1040.0f;
constexpr float kValueX = 1400.0f;
constexpr float kKeyCaptionX = 1640.0f;
constexpr float kKeyX = 1830.0f;

// Row 0 is at y = 860 and row 9 at 860 - 74 * 9 = 194. An eleventh row in the settings column
// would land at 120 and overlap the back button centred at y = 90.
float RowY(int row) {
    return kTopRow - kRowStep * float(row);
}

void Caption(Transform& panel, const std::string& name, const char* caption, float y) {
    ui::Label(panel, name + " Caption", caption, Vector2(kCaptionX, y), Vector2(320.0f, 60.0f), 36,
              TextAnchor::MiddleRight);
}

void AddSlider(Transform& panel, SettingsPanel& view, const SliderEntry& entry, float y) {
    Caption(panel, entry.name, entry.caption, y);
    const GameSettings::Range range = GameSettings::RangeOf(entry.field);
    Slider& slider =
        ui::ValueSlider(panel, entry.name, Vector2(kControlX, y), Vector2(500.0f, 36.0f), range.min,
                        range.max, GameSettings::current().*entry.field, kFill);
    // The label starts empty; Show writes its first text.
    Text& value = ui::Label(panel, std::string(entry.name) + " Value", "", Vector2(kValueX, y),
                            Vector2(160.0f, 60.0f), 34, TextAnchor::MiddleLeft);
    Ref<Text> valueRef(value);
    // The listener outlives this call, so it holds the label through a Ref and skips the text if
    // the label is gone. The setting is stored before Apply, so that Apply sees the new value.
    slider.onValueChanged.AddListener(
        [field = entry.field, format = entry.format, valueRef](float v) {
            GameSettings& settings = GameSettings::current();
            settings.*field = v;
            settings.Apply();
            if (Text* text = valueRef.get()) text->set_text(format(v));
        });
    view.sliders.push_back({Ref<Slider>(slider), valueRef, entry.field, entry.format});
}

void AddSwitch(Transform& panel, SettingsPanel& view, const SwitchEntry& entry, float y) {
    Caption(panel, entry.name, entry.caption, y);
    // The click handler is left empty here and added below, because it needs the label, which can
    // only be made once the button exists.
    Button& button = ui::Button(panel, entry.name, "", Vector2(kControlX, y),
                                Vector2(200.0f, 64.0f), {}, ui::kGrey);
    // The position is measured inside the button: (100, 32) is the middle of its 200 by 64 area.
    Text& value = ui::Label(button.transform(), "Text", "", Vector2(100.0f, 32.0f),
                            Vector2(200.0f, 64.0f), 34);
    Ref<Text> valueRef(value);
    button.onClick.AddListener([field = entry.field, valueRef] {
        GameSettings& settings = GameSettings::current();
        settings.*field = !(settings.*field);
        settings.Apply();
        if (Text* text = valueRef.get()) text->set_text(OnOff(settings.*field));
    });
    view.switches.push_back({valueRef, entry.field});
}

// Built like a switch row, but each press steps through kSoundCuesChoices instead of flipping a
// bool. There is only one such row, so the view keeps a single reference, not a list.
void AddSoundCues(Transform& panel, SettingsPanel& view, float y) {
    const char* name = "Choice Sound Cues";
    Caption(panel, name, "声音提示", y);
    Button& button =
        ui::Button(panel, name, "", Vector2(kControlX, y), Vector2(200.0f, 64.0f), {}, ui::kGrey);
    Text& value = ui::Label(button.transform(), "Text", "", Vector2(100.0f, 32.0f),
                            Vector2(200.0f, 64.0f), 34);
    Ref<Text> valueRef(value);
    button.onClick.AddListener([valueRef] {
        GameSettings& settings = GameSettings::current();
        settings.soundCues = NextAfter(settings.soundCues);
        if (Text* text = valueRef.get()) text->set_text(CaptionOf(settings.soundCues));
    });
    view.soundCuesValue = valueRef;
}

void AddKey(Transform& panel, SettingsPanel& view, const KeyEntry& entry, float y) {
    // The row's index is the list's size before the push at the end: the first key gets 0, the
    // next 1. The click handler keeps that number, so rows must not be reordered or removed later.
    const int row = int(view.keys.size());
    const std::string name = std::string("Key ") + entry.target;
    ui::Label(panel, name + " Caption", entry.caption, Vector2(kKeyCaptionX, y),
              Vector2(220.0f, 60.0f), 32, TextAnchor::MiddleRight);
    Ref<SettingsPanel> viewRef(view);
    // The handler needs only the view and the index, since Listen finds the label through `keys`;
    // it can therefore be passed in before the label exists.
    Button& button = ui::Button(
        panel, name, "", Vector2(kKeyX, y), Vector2(150.0f, 64.0f),
        [viewRef, row] {
            if (SettingsPanel* v = viewRef.get()) v->Listen(row);
        },
        ui::kGrey);
    Text& value = ui::Label(button.transform(), "Text", "", Vector2(75.0f, 32.0f),
                            Vector2(150.0f, 64.0f), 28);
    view.keys.push_back({Ref<Text>(value), entry.target});
}

}  // namespace

void SettingsPanel::Listen(int row) {
    if (row < 0 || row >= int(keys.size())) return;
    // Show ends any earlier wait, hands back the inputs it held and restores that row's key name.
    // It must come before the next line, because it resets `listening` to -1.
    Show();
    listening = row;
    // The next key is the row's alone: Escape or P must not also free the mouse or play on.
    for (PlayerInput* input : FindObjectsOfType<PlayerInput>())
        if (input->inputIsActive()) {
            // Only inputs that were active are switched off and remembered, so StopListening does
            // not turn on one that was already off.
            input->DeactivateInput();
            heldInputs_.emplace_back(input);
        }
    // Written last, since Show would have replaced the prompt with the key's name.
    if (Text* text = keys[size_t(row)].value.get()) text->set_text("按下按键…");
}

// Can be called when no row is waiting: the list is then empty and nothing is switched on. Show
// relies on this.
void SettingsPanel::StopListening() {
    listening = -1;
    // An input destroyed or disabled during the wait is dropped, not reactivated.
    for (const Ref<PlayerInput>& ref : heldInputs_)
        if (PlayerInput* input = ref.get(); input && input->isActiveAndEnabled())
            input->ActivateInput();
    heldInputs_.clear();
}

// Closing the panel in the middle of a wait must give the inputs back, or the players would stay
// deaf to their controls.
void SettingsPanel::OnDisable() {
    StopListening();
}

void SettingsPanel::Update() {
    if (listening < 0) return;
    const std::optional<std::string> key = PressedKey();
    if (!key) return;
    // Read before StopListening, which sets `listening` to -1 and so loses the row.
    const std::string target = keys[size_t(listening)].target;
    StopListening();
    if (*key != "escape") {
        // Replaces any earlier override for the same target. The prefix turns the bare key name
        // into a binding path.
        GameSettings::current().bindingOverrides[target] =
            std::string(GameSettings::kKeyboardPrefix) + *key;
        RebindLivePlayers();
    }
    // Replaces the prompt with the key's name, whether a new key was bound or Escape kept the old
    // one.
    Show();
}

void SettingsPanel::OnEnable() {
    Show();
}

void SettingsPanel::Show() {
    GameSettings& settings = GameSettings::current();
    // F11 flips the window without the settings; the panel shows (and saves) the mode in use.
    settings.fullscreen = Screen::fullScreen();
    for (const SliderRow& row : sliders) {
        // Setting the value with notification would run the slider's listener, and so Apply, for
        // every row on each refresh.
        if (Slider* slider = row.slider.get()) slider->SetValueWithoutNotify(settings.*row.field);
        if (Text* text = row.value.get()) text->set_text(row.format(settings.*row.field));
    }
    for (const SwitchRow& row : switches)
        if (Text* text = row.value.get()) text->set_text(OnOff(settings.*row.field));
    if (Text* text = soundCuesValue.get()) text->set_text(CaptionOf(settings.soundCues));
    // The loop below overwrites a waiting row's prompt, so the wait has to end with it.
    StopListening();
    if (GameObject* column = keysColumn.get()) column->SetActive(!Application::touchOnly());
    if (keys.empty()) return;
    // A fresh action set supplies the authored keys for rows the player has not overridden.
    Velmora::Brackfield::IA_Player authored;
    for (const KeyRow& row : keys)
        if (Text* text = row.value.get())
            text->set_text(KeyLabel(KeyOf(authored.Player().Get(), row.target)));
}

GameObject& BuildSettingsPanel(Transform& parent, std::function<void()> onClose) {
    GameObject& panel = ui::Screen(parent, kSettingsPanelName, false, kDark);
    Transform& p = panel.transform();
    SettingsPanel& view = panel.AddComponent<SettingsPanel>();
    ui::Label(p, "Settings Title", "设置", Vector2(960.0f, 980.0f), Vector2(600.0f, 90.0f), 56);
    // One counter runs through all three groups: sliders take rows 0 to 5, switches 6 to 8 and the
    // voice cues row 9.
    int row = 0;
    for (const SliderEntry& entry : kSliders) AddSlider(p, view, entry, RowY(row++));
    for (const SwitchEntry& entry : kSwitches) AddSwitch(p, view, entry, RowY(row++));
    AddSoundCues(p, view, RowY(row++));
    // The column covers the whole canvas, so its children use the same coordinates as the panel's,
    // and Show can hide all the keys by switching off this one object.
    GameObject& keys = ui::Element(p, "Keys Column", ui::kCanvasCentre,
                                   Vector2(ui::kCanvasWidth, ui::kCanvasHeight));
    keys.GetComponent<RectTransform>()->StretchToParent();
    view.keysColumn = keys;
    ui::Label(keys.transform(), "Keys Title", "按键",
              Vector2(kKeyCaptionX + 80.0f, RowY(0) + kRowStep), Vector2(300.0f, 60.0f), 40);
    // Counting restarts at 0, which lines the first key up with the first slider.
    int keyRow = 0;
    for (const KeyEntry& entry : kKeys) AddKey(keys.transform(), view, entry, RowY(keyRow++));
    Ref<GameObject> self(panel);
    // The order matters: settings are saved first, then the panel is hidden, and `close` runs
    // last, when the panel is already out of the way.
    ui::Button(p, "Btn Settings Back", "返回", Vector2(960.0f, 90.0f), Vector2(300.0f, 90.0f),
               [self, close = std::move(onClose)] {
                   // A failed write is logged and the settings stay applied for this run.
                   GameSettings::SaveCurrent();
                   if (GameObject* go = self.get()) go->SetActive(false);
                   if (close) close();
               });
    // The native layer's own buttons: clearing the app's data and leaving the game.
    ui::Button(
        p, "Btn CleanPackageData", "清除数据", Vector2(560.0f, 90.0f), Vector2(300.0f, 90.0f),
        [] { ADManager::Instance().CleanPackageData(); }, ui::kGrey);
    ui::Button(
        p, "Btn ExitGame", "退出游戏", Vector2(1360.0f, 90.0f), Vector2(300.0f, 90.0f),
        [] { ADManager::Instance().ExitGame(); }, ui::kOrange);
    // Runs once all rows exist, to fill the value labels that were created empty.
    view.Show();
    return panel;
}

}  // namespace content
