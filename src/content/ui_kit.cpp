/*
 * Builds interface elements from code, with positions and sizes given in the units of a fixed
 * reference canvas and measured from the parent's lower left corner. Element places every piece
 * and the other builders add to it: Panel gives it an image, Screen stretches a panel over its
 * parent, and Button, Bar and Notice combine these. A parent must be attached and stretched before
 * its children are added, because Element decides at that moment whether they spread with the
 * screen's width. Clicks on the kit's buttons share one speaker that outlives the scene.
 */
#include "content/ui_kit.h"

#include <utility>

#include "content/sounds/ui_sounds.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/on_screen_button.h"
#include "platform/ui/on_screen_stick.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

using namespace engine;

namespace content::ui {

// The component is written engine::Canvas because this function hides the plain name here.
GameObject& Canvas(World& world, const char* name, int sortingOrder) {
    GameObject& go = world.CreateGameObject(name);
    go.AddComponent<engine::Canvas>().set_sortingOrder(sortingOrder);
    CanvasScaler& scaler = go.AddComponent<CanvasScaler>();
    scaler.set_referenceResolution(Vector2(kCanvasWidth, kCanvasHeight));
    // Phones differ in width more than in height: match the height.
    scaler.set_matchWidthOrHeight(1.0f);
    return go;
}

namespace {

// Whether `frame` widens with the screen: the canvas, and full-screen groups down from it. The
// canvas matches the height, so on a screen wider than 16:9 such a frame is wider than the
// 1920 units it was laid out in; a placed panel keeps its size.
bool WidensWithTheScreen(const Transform& frame) {
    for (const Transform* t = &frame; t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (go.GetComponent<engine::Canvas>()) return true;
        const RectTransform* r = go.GetComponent<RectTransform>();
        // One link that isn't stretched exactly over its parent fixes the size of all below it, so
        // the walk can stop.
        if (!r || r->anchorMin() != Vector2(0.0f) || r->anchorMax() != Vector2(1.0f) ||
            r->sizeDelta() != Vector2(0.0f) || r->anchoredPosition() != Vector2(0.0f))
            return false;
    }
    // The chain ended without a canvas, as for a group not yet attached to one.
    return false;
}

}  // namespace

// Equal anchors make sizeDelta the element's actual size and anchoredPosition an offset from the
// anchor.
GameObject& Element(Transform& parent, const std::string& name, Vector2 centre, Vector2 size) {
    GameObject& go = parent.gameObject().world().CreateGameObject(name, &parent);
    RectTransform& rect = EnsureRectTransform(go);
    rect.set_anchorMax(Vector2(0.0f));
    rect.set_anchorMin(Vector2(0.0f));
    rect.set_anchoredPosition(centre);
    rect.set_sizeDelta(size);
    // In a frame that widens, the place across is kept as a share of the width: a wider phone
    // spreads the screen out evenly instead of leaving its right side empty.
    if (WidensWithTheScreen(parent)) {
        // An element at x = 480 of 1920 gets the anchor 0.25, so on a canvas 2400 wide it stands
        // at 600. Only its place spreads; its size stays the same.
        const Vector2 anchor(centre.x / kCanvasWidth, 0.0f);
        rect.set_anchorMax(anchor);
        rect.set_anchorMin(anchor);
        rect.set_anchoredPosition(Vector2(0.0f, centre.y));
    }
    return go;
}

// Keeps an element at a fixed distance from the nearer side edge instead of the share of the width
// that Element gave it. Elements in frames of fixed size and stretched elements are left alone.
void PinToSide(GameObject& element) {
    RectTransform* rect = element.GetComponent<RectTransform>();
    Transform* parent = element.transform().parent();
    if (!rect || !parent || !WidensWithTheScreen(*parent) || rect->anchorMin() != rect->anchorMax())
        return;
    // Adding the anchor's share and the offset gives back the x in reference units, whichever way
    // it was stored, so a second call changes nothing. For x = 1700 the anchor becomes 1 and the
    // offset -220; exactly half the width counts as left.
    const float x = rect->anchorMin().x * kCanvasWidth + rect->anchoredPosition().x;
    const bool right = x > kCanvasWidth * 0.5f;
    const Vector2 anchor(right ? 1.0f : 0.0f, rect->anchorMin().y);
    rect->set_anchorMin(anchor);
    rect->set_anchorMax(anchor);
    rect->set_anchoredPosition(Vector2(right ? x - kCanvasWidth : x, rect->anchoredPosition().y));
}

GameObject& Panel(Transform& parent, const std::string& name, Vector2 centre, Vector2 size,
                  const Color& color, bool shown) {
    GameObject& go = Element(parent, name, centre, size);
    go.AddComponent<Image>().set_color(color);
    go.SetActive(shown);
    return go;
}

namespace {
// Mostly transparent, so the game shows through the controls.
const Color kControlFace(1.0f, 1.0f, 1.0f, 0.25f);
}

// The track carries the Slider and takes the pointer; the fill and the handle are only pictures
// that the slider moves, so both are kept out of raycasts.
engine::Slider& ValueSlider(Transform& parent, const std::string& name, Vector2 centre,
                            Vector2 size, float min, float max, float value, const Color& fill) {
    GameObject& track = Panel(parent, name, centre, size, Color(0.2f, 0.22f, 0.28f, 0.95f));
    GameObject& filled = Panel(track.transform(), "Fill", size * 0.5f, size, fill);
    filled.GetComponent<Image>()->set_raycastTarget(false);
    GameObject& handle = Panel(track.transform(), "Handle", size * 0.5f,
                               Vector2(28.0f, size.y + 20.0f), Color::white());
    handle.GetComponent<Image>()->set_raycastTarget(false);
    // The slider sets the fill's anchors and the handle's; offsets from them stay zero.
    RectTransform& fillRect = *filled.GetComponent<RectTransform>();
    fillRect.set_anchoredPosition(Vector2(0.0f));
    fillRect.set_sizeDelta(Vector2(0.0f));
    handle.GetComponent<RectTransform>()->set_anchoredPosition(Vector2(0.0f));
    engine::Slider& slider = track.AddComponent<engine::Slider>();
    slider.set_fillRect(fillRect);
    slider.set_handleRect(*handle.GetComponent<RectTransform>());
    slider.set_minValue(min);
    slider.set_maxValue(max);
    // The limits are set first so that the value is placed within the final range, and setting it
    // without notice keeps the initial value from looking like a change by the player.
    slider.SetValueWithoutNotify(value);
    return slider;
}

GameObject& ControlButton(Transform& parent, const std::string& name, std::string label,
                          const char* controlPath, Vector2 centre, float size) {
    GameObject& go = Panel(parent, name, centre, Vector2(size, size), kControlFace);
    PinToSide(go);
    go.AddComponent<OnScreenButton>().set_controlPath(controlPath);
    Label(go.transform(), "Text", std::move(label), Vector2(size * 0.5f), Vector2(size), 34);
    return go;
}

// Returns the knob, which carries the stick, not the base. Hiding the result alone leaves the base
// on the screen.
GameObject& ControlStick(Transform& parent, const std::string& name, const char* controlPath,
                         Vector2 centre) {
    GameObject& base = Panel(parent, name + " Base", centre, Vector2(300.0f, 300.0f), kControlFace);
    base.GetComponent<Image>()->set_raycastTarget(false);
    // Pinning the base is enough: the knob is its child and moves along with it.
    PinToSide(base);
    GameObject& knob = Panel(base.transform(), name, Vector2(150.0f, 150.0f),
                             Vector2(140.0f, 140.0f), Color(1.0f, 1.0f, 1.0f, 0.5f));
    OnScreenStick& stick = knob.AddComponent<OnScreenStick>();
    // The knob's centre may move 110 from the middle; with its half width of 70 it reaches 180,
    // which is 30 past the base's edge.
    stick.movementRange = 110.0f;
    stick.set_controlPath(controlPath);
    return knob;
}

GameObject& Screen(Transform& parent, const std::string& name, bool shown, const Color& color) {
    GameObject& go =
        Panel(parent, name, kCanvasCentre, Vector2(kCanvasWidth, kCanvasHeight), color, shown);
    // Replaces the fixed placing that Panel has just made, so the screen covers canvases wider
    // than the reference and its children are spread over the width.
    go.GetComponent<RectTransform>()->StretchToParent();
    return go;
}

Text& Label(Transform& parent, const std::string& name, std::string text, Vector2 centre,
            Vector2 size, int fontSize, TextAnchor alignment, const Color& color) {
    GameObject& go = Element(parent, name, centre, size);
    Text& label = go.AddComponent<Text>();
    label.set_text(std::move(text));
    label.set_fontSize(fontSize);
    label.set_alignment(alignment);
    label.set_color(color);
    // A label never takes the pointer from the button under it.
    label.set_raycastTarget(false);
    return label;
}

Image& Picture(Transform& parent, const std::string& name, std::shared_ptr<Sprite> sprite,
               Vector2 centre, Vector2 size) {
    Image& image = Element(parent, name, centre, size).AddComponent<Image>();
    image.set_sprite(std::move(sprite));
    // The sprite is fitted inside the given size without distortion, so it may leave part of it
    // empty.
    image.set_preserveAspect(true);
    image.set_raycastTarget(false);
    return image;
}

// The speaker is looked up by name on each call, so no pointer to it is held that could go stale.
void PlayInterfaceSound(const std::shared_ptr<engine::AudioClip>& clip) {
    GameObject* speaker = GameObject::Find(kInterfaceSpeaker);
    AudioSource* source = speaker ? speaker->GetComponent<AudioSource>() : nullptr;
    if (!source) {
        // Made on first use and kept across scene loads: a click that loads a scene is heard out.
        GameObject& made = CreateGameObject(kInterfaceSpeaker);
        DontDestroyOnLoad(made);
        source = &made.AddComponent<AudioSource>();
        source->set_playOnAwake(false);
    }
    source->PlayOneShot(clip);
}

// The sound's listener is added here, ahead of the caller's own action, which Button adds
// afterwards.
engine::Button& ClickingButton(GameObject& go) {
    engine::Button& button = go.AddComponent<engine::Button>();
    button.onClick.AddListener([] { PlayInterfaceSound(sounds::ButtonClickSound()); });
    return button;
}

engine::Button& Button(Transform& parent, const std::string& name, std::string label,
                       Vector2 centre, Vector2 size, std::function<void()> onClick,
                       const Color& face, int fontSize) {
    GameObject& go = Element(parent, name, centre, size);
    go.AddComponent<Image>().set_color(face);
    engine::Button& button = ClickingButton(go);
    // An empty function is left out, since calling one would throw.
    if (onClick) button.onClick.AddListener(std::move(onClick));
    if (!label.empty()) {
        Label(go.transform(), "Text", std::move(label), size * 0.5f, size, fontSize);
    }
    return button;
}

// Sets the target to one fixed state and doesn't flip it: a second press changes nothing. Showing
// and hiding take two buttons.
engine::Button& ToggleButton(Transform& parent, const std::string& name, std::string label,
                             Vector2 centre, Vector2 size, GameObject& target, bool show,
                             const Color& face) {
    Ref<GameObject> ref(target);
    return Button(
        parent, name, std::move(label), centre, size,
        [ref, show] {
            // The target may have been destroyed by the time of the click; then the press does
            // nothing more than sound.
            if (GameObject* go = ref.get()) go->SetActive(show);
        },
        face);
}

// Returns the fill's image, so the caller can change the amount later. The fill is 8 smaller than
// the track, a margin of 4 on each side: a bar 400 wide has a fill of 392, of which an amount of
// 0.25 shows 98.
Image& Bar(Transform& parent, const std::string& name, Vector2 centre, Vector2 size,
           const Color& fill, float amount) {
    GameObject& track = Panel(parent, name, centre, size, Color(0.1f, 0.1f, 0.12f, 0.9f));
    track.GetComponent<Image>()->set_raycastTarget(false);
    GameObject& bar = Element(track.transform(), "Fill", size * 0.5f, size - Vector2(8.0f));
    Image& image = bar.AddComponent<Image>();
    image.set_color(fill);
    image.set_type(Image::Type::Filled);
    image.set_fillMethod(Image::FillMethod::Horizontal);
    image.set_fillOrigin(Image::kOriginLeft);
    image.set_fillAmount(amount);
    image.set_raycastTarget(false);
    return image;
}

// Starts hidden, and the caller shows it by activating the returned screen.
GameObject& Notice(Transform& parent, const std::string& name, std::string text) {
    GameObject& screen = Screen(parent, name, false, Color(0.0f, 0.0f, 0.0f, 0.6f));
    GameObject& box = Panel(screen.transform(), "Box", kCanvasCentre, Vector2(900.0f, 420.0f),
                            Color(0.16f, 0.18f, 0.24f, 0.97f));
    Label(box.transform(), "Message", std::move(text), Vector2(450.0f, 260.0f),
          Vector2(820.0f, 220.0f), 44);
    // The target is the whole screen, so the dark backdrop goes away together with the box.
    ToggleButton(box.transform(), name + " OK", "确定", Vector2(450.0f, 80.0f),
                 Vector2(260.0f, 90.0f), screen, false, kOrange);
    return screen;
}

}  // namespace content::ui
