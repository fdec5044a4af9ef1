#include "content/weapon_hud.h"

#include "content/animated_opacity.h"
#include "content/sounds/ui_sounds.h"
#include "hud/canvas_alpha.h"
#include "hud/crosshair.h"
#include "hud/hit_marker.h"
#include "hud/image_weapon.h"
#include "hud/text_ammunition_current.h"
#include "hud/text_interaction.h"
#include "hud/text_kill_count.h"
#include "hud/text_tutorial.h"
#include "hud/voice_cue_mark.h"
#include "hud/voice_indicators.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace content {

using namespace engine;
namespace ui = Velmora::Brackfield::Interface;

namespace {

// A child element anchored at `anchor` of its parent (pivot there too), offset and sized in
// canvas units.
GameObject& Element(GameObject& parent, const char* name, Vector2 anchor, Vector2 position,
                    Vector2 size) {
    GameObject& go = World::current().CreateGameObject(name);
    go.transform().SetParent(&parent.transform(), false);
    RectTransform& rect = EnsureRectTransform(go);
    rect.set_pivot(anchor);
    rect.set_anchorMax(anchor);
    rect.set_anchorMin(anchor);
    rect.set_anchoredPosition(position);
    rect.set_sizeDelta(size);
    return go;
}

// An image that stays hidden until the display gives it a picture.
Image& Picture(GameObject& parent, const char* name, Vector2 position, Vector2 size) {
    Image& image = Element(parent, name, {0.5f, 0.5f}, position, size).AddComponent<Image>();
    image.set_preserveAspect(true);
    image.set_raycastTarget(false);
    image.set_enabled(false);
    return image;
}

// In the bottom right corner, below the fire button and beside the aim button, where the thumbs'
// controls leave room: the picture with its fitted attachments, and the round count to its left.
void BuildWeaponPicture(GameObject& canvas) {
    GameObject& panel = Element(canvas, "Weapon Picture", {1, 0}, {-30, 12}, {330, 165});
    auto& weapon = panel.AddComponent<ui::ImageWeapon>();
    weapon.imageColor = Color(1.0f, 1.0f, 1.0f, 0.9f);
    weapon.imageWeaponBody = &Picture(panel, "Body", {0, 28}, {310, 105});
    // The fitted attachments in a row below the picture.
    const float y = -55.0f;
    const Vector2 slot{42, 42};
    weapon.imageWeaponScopeDefault = &Picture(panel, "Scope Default", {-120, y}, slot);
    weapon.imageWeaponScope = &Picture(panel, "Scope", {-120, y}, slot);
    weapon.imageWeaponMagazine = &Picture(panel, "Magazine", {-60, y}, slot);
    weapon.imageWeaponLaser = &Picture(panel, "Laser", {0, y}, slot);
    weapon.imageWeaponGrip = &Picture(panel, "Grip", {60, y}, slot);
    weapon.imageWeaponMuzzle = &Picture(panel, "Muzzle", {120, y}, slot);

    GameObject& count = Element(canvas, "Ammunition Count", {1, 0}, {-372, 12}, {190, 100});
    Text& text = count.AddComponent<Text>();
    text.set_fontSize(72);
    text.set_fontStyle(FontStyle::Bold);
    text.set_alignment(TextAnchor::MiddleRight);
    text.set_raycastTarget(false);
    count.AddComponent<ui::TextAmmunitionCurrent>().Text = &text;
}

void BuildCrosshair(GameObject& canvas) {
    GameObject& main = Element(canvas, "Crosshair", {0.5f, 0.5f}, {0, 0}, {50, 50});
    auto& lines = main.AddComponent<CanvasGroup>();
    lines.set_blocksRaycasts(false);
    // Four ticks on the edges of the square, so the square's size is the gap.
    struct Tick {
        const char* name;
        Vector2 anchor, size;
    };
    for (const Tick& t : {Tick{"Top", {0.5f, 1}, {4, 16}}, Tick{"Bottom", {0.5f, 0}, {4, 16}},
                          Tick{"Left", {0, 0.5f}, {16, 4}}, Tick{"Right", {1, 0.5f}, {16, 4}}}) {
        GameObject& tick = World::current().CreateGameObject(t.name);
        tick.transform().SetParent(&main.transform(), false);
        RectTransform& rect = EnsureRectTransform(tick);
        rect.set_anchorMax(t.anchor);
        rect.set_anchorMin(t.anchor);
        rect.set_sizeDelta(t.size);
        tick.AddComponent<Image>().set_raycastTarget(false);
    }
    GameObject& dot = Element(canvas, "Dot", {0.5f, 0.5f}, {0, 0}, {6, 6});
    dot.AddComponent<Image>().set_raycastTarget(false);
    auto& dotGroup = dot.AddComponent<CanvasGroup>();
    dotGroup.set_blocksRaycasts(false);

    auto& crosshair = main.AddComponent<ui::Crosshair>();
    crosshair.crosshairCanvasGroup = &lines;
    crosshair.dotCanvasGroup = &dotGroup;
    crosshair.mainRectTransform = main.GetComponent<RectTransform>();
    // Each shot of a burst opens it up, less so the longer the burst.
    crosshair.spreadIncrease.AddKey(0.0f, 0.0f);
    crosshair.spreadIncrease.AddKey(3.0f, 40.0f);
    crosshair.spreadIncrease.AddKey(10.0f, 90.0f);
    crosshair.spreadIncrease.AddKey(30.0f, 130.0f);
}

// Around the crosshair: an X of four short diagonal strokes, split at the centre, that flashes
// at a hit (white) and a kill (larger, red), with its sound.
void BuildHitMarker(GameObject& canvas) {
    GameObject& marker = Element(canvas, "Hit Marker", {0.5f, 0.5f}, {0, 0}, {64, 64});
    auto& group = marker.AddComponent<CanvasGroup>();
    group.set_blocksRaycasts(false);
    group.set_alpha(0.0f);
    auto& hit = marker.AddComponent<ui::HitMarker>();
    hit.group = &group;
    // Each stroke a diagonal run of small squares, from near the centre outwards.
    for (const Vector2& corner : {Vector2(1, 1), Vector2(-1, 1), Vector2(-1, -1), Vector2(1, -1)}) {
        for (const float along : {12.0f, 16.0f, 20.0f, 24.0f}) {
            GameObject& dot = Element(marker, "Tick", {0.5f, 0.5f}, corner * along, {5, 5});
            Image& image = dot.AddComponent<Image>();
            image.set_raycastTarget(false);
            hit.ticks.emplace_back(image);
        }
    }
    AudioSource& source = marker.AddComponent<AudioSource>();
    source.set_playOnAwake(false);
    hit.source = source;
    hit.hitSound = sounds::HitMarkerSound();
    hit.killSound = sounds::KillMarkerSound();
}

// At the top, right of the match clock: the kills of the match so far.
void BuildKillCount(GameObject& canvas) {
    GameObject& panel = Element(canvas, "Kill Count", {0.5f, 1.0f}, {260, -15}, {220, 90});
    Image& backdrop = panel.AddComponent<Image>();
    backdrop.set_color(Color(0.0f, 0.0f, 0.0f, 0.4f));
    backdrop.set_raycastTarget(false);
    GameObject& label = Element(panel, "Text", {0.5f, 0.5f}, {0, 0}, {220, 90});
    Text& text = label.AddComponent<Text>();
    text.set_fontSize(48);
    text.set_alignment(TextAnchor::MiddleCenter);
    text.set_raycastTarget(false);
    panel.AddComponent<ui::TextKillCount>().Text = &text;
}

// The texts of the tutorial sit on dark panels at the top left: the corner is shared with other
// screens (the sandbox's skin buttons, a match's welcome panel), and letters drawn straight over
// those are unreadable. Returns the panel.
GameObject& TutorialPanel(GameObject& canvas, const char* name, Vector2 size) {
    GameObject& panel = Element(canvas, name, {0, 1}, {24, -24}, size);
    auto& backdrop = panel.AddComponent<Image>();
    backdrop.set_color(Color(0.0f, 0.0f, 0.0f, 0.8f));
    backdrop.set_raycastTarget(false);
    return panel;
}

RichTextLabel& Label(GameObject& panel, const char* name, const char* text, Vector2 size,
                     int fontSize) {
    GameObject& go = Element(panel, name, {0, 1}, {16, -12}, size);
    auto& label = go.AddComponent<RichTextLabel>();
    label.set_text(text);
    label.set_fontSize(fontSize);
    label.set_raycastTarget(false);
    return label;
}

void BuildTutorial(GameObject& canvas) {
    auto& tutorial =
        Element(canvas, "Tutorial", {0, 1}, {0, 0}, {0, 0}).AddComponent<ui::TextTutorial>();
    // Touch-only play has no Tab key to hold: no prompt that names one.
    if (!Application::touchOnly()) {
        GameObject& panel = TutorialPanel(canvas, "Tutorial Prompt Panel", {460, 64});
        tutorial.promptPanel = panel;
        tutorial.prompt = &Label(panel, "Tutorial Prompt", kTutorialPrompt, {440, 44}, 34);
    }
    GameObject& panel = TutorialPanel(canvas, "Tutorial Controls Panel", {600, 310});
    // Held on purpose, so drawn in full even while the freed cursor fades the rest of the display.
    auto& unfaded = panel.AddComponent<CanvasGroup>();
    unfaded.set_ignoreParentGroups(true);
    unfaded.set_blocksRaycasts(false);
    tutorial.tutorialPanel = panel;
    tutorial.tutorial = &Label(panel, "Tutorial Controls", kTutorialText, {570, 290}, 36);
}

// The prompt fades in while "Visible" is set and out when it clears.
std::shared_ptr<AnimatorController> InteractionController() {
    static const auto controller = [] {
        auto c = AnimatorController::Create("Interaction Prompt");
        c->AddParameter(kInteractionVisible, AnimatorControllerParameterType::Bool);
        c->AddParameter(kInteractionOpacity, AnimatorControllerParameterType::Float);
        const int layer = c->AddLayer("Base Layer");
        auto still = [](const char* name, float opacity) {
            auto clip = AnimationClip::Create(name, 1.0f, true);
            clip->SetParameterCurve(kInteractionOpacity, AnimationCurve::Constant(0, 1, opacity));
            return clip;
        };
        c->AddState(layer, "Hidden", still("Prompt Hidden", 0.0f))
            .AddTransition("Shown")
            .AddCondition(AnimatorConditionMode::If, kInteractionVisible)
            .WithDuration(0.15f);
        c->AddState(layer, "Shown", still("Prompt Shown", 1.0f))
            .AddTransition("Hidden")
            .AddCondition(AnimatorConditionMode::IfNot, kInteractionVisible)
            .WithDuration(0.15f);
        return c;
    }();
    return controller;
}

// Above the weapon picture's row, centred: what the thing in view does when used.
void BuildInteraction(GameObject& canvas) {
    GameObject& go = Element(canvas, "Interaction", {0.5f, 0}, {0, 260}, {900, 70});
    auto& label = go.AddComponent<RichTextLabel>();
    label.set_fontSize(40);
    label.set_alignment(TextAnchor::MiddleCenter);
    label.set_raycastTarget(false);
    auto& group = go.AddComponent<CanvasGroup>();
    group.set_blocksRaycasts(false);
    group.set_alpha(0.0f);
    auto& animator = go.AddComponent<Animator>();
    animator.set_runtimeAnimatorController(InteractionController());
    auto& fade = go.AddComponent<AnimatedOpacity>();
    fade.animator = &animator;
    fade.canvasGroup = &group;
    fade.parameter = kInteractionOpacity;
    auto& prompt = go.AddComponent<ui::TextInteraction>();
    prompt.textToModify = &label;
    prompt.stateName = kInteractionVisible;
}

// Over the whole view, behind the crosshair: the cues of the nextbots heard out of view, each a
// disc with the nextbot's face on it, hidden until one is heard.
void BuildVoiceIndicators(GameObject& canvas) {
    GameObject& area = World::current().CreateGameObject("Voice Cues");
    area.transform().SetParent(&canvas.transform(), false);
    EnsureRectTransform(area).StretchToParent();
    auto& cues = area.AddComponent<ui::VoiceIndicators>();
    for (size_t i = 0; i < ui::VoiceIndicators::kMaxCues; ++i) {
        GameObject& cue = Element(area, "Cue", {0.5f, 0.5f}, {0, 0}, {80, 80});
        auto& mark = cue.AddComponent<ui::VoiceCueMark>();
        mark.set_raycastTarget(false);
        GameObject& faceObject = Element(cue, "Face", {0.5f, 0.5f}, {0, 0}, {0, 0});
        RectTransform& faceRect = *faceObject.GetComponent<RectTransform>();
        // The face fills the middle of the disc, whatever size the cue takes.
        faceRect.set_anchorMin({0.26f, 0.26f});
        faceRect.set_anchorMax({0.74f, 0.74f});
        Image& face = faceObject.AddComponent<Image>();
        face.set_preserveAspect(true);
        face.set_raycastTarget(false);
        cues.slots[i] = {.rect = cue.GetComponent<RectTransform>(), .mark = mark, .face = face};
        cue.SetActive(false);
    }
    cues.slotCount = ui::VoiceIndicators::kMaxCues;
}

void BuildHud(GameObject& root) {
    root.AddComponent<Canvas>().set_sortingOrder(10);
    // Scaled by the height like the screens the thumbs play on, so that on wide screens the
    // display keeps its place beside their controls.
    root.AddComponent<CanvasScaler>().set_matchWidthOrHeight(1.0f);
    auto& group = root.AddComponent<CanvasGroup>();
    group.set_blocksRaycasts(false);
    root.AddComponent<ui::CanvasAlpha>().canvasGroup = &group;
    BuildVoiceIndicators(root);
    BuildCrosshair(root);
    BuildHitMarker(root);
    BuildKillCount(root);
    BuildWeaponPicture(root);
    BuildTutorial(root);
    BuildInteraction(root);
}

}  // namespace

Prefab WeaponHudPrefab() {
    return Prefab("WeaponHud", BuildHud);
}

}  // namespace content
