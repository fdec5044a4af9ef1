/*
 * Builds the simulator's card widgets once and then copies the host's state into them every frame.
 * Awake creates the canvas, the dimmed layer, the card and all three buttons; Sync afterwards only
 * switches them on or off and rewrites the texts. Nothing about a card is stored here: the front
 * card is read anew from the installed DesktopNativeHost each time. A click goes the other way,
 * into the host's Press methods, and its effect shows at the next Sync.
 */
#include "platform/native/desktop_ads_card_view.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/native/desktop_native_host.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace engine {

namespace {

const Vector2 kCardSize{960.0f, 540.0f};
const Vector2 kButtonSize{280.0f, 96.0f};

RectTransform& Place(GameObject& go, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform& rt = EnsureRectTransform(go);
    rt.set_anchorMax(anchor);
    rt.set_anchorMin(anchor);
    rt.set_anchoredPosition(position);
    rt.set_sizeDelta(size);
    return rt;
}

// The text ignores raycasts so that a label does not come between the pointer and the button it
// sits on.
Text& AddText(GameObject& parent, const char* name, Vector2 position, Vector2 size, int fontSize) {
    GameObject& go = World::current().CreateGameObject(name, &parent.transform());
    Place(go, {0.5f, 0.5f}, position, size);
    Text& text = go.AddComponent<Text>();
    text.set_fontSize(fontSize);
    text.set_alignment(TextAnchor::MiddleCenter);
    text.set_color(Color(0.1f, 0.1f, 0.12f, 1.0f));
    text.set_raycastTarget(false);
    return text;
}

// The button is anchored to the middle of the card's bottom edge and x shifts it sideways. Grant
// and decline at -170 and 170 are 340 apart, which leaves a gap of 60 between buttons 280 wide.
Button& AddButton(GameObject& parent, const char* name, const char* label, float x, Color colour) {
    GameObject& go = World::current().CreateGameObject(name, &parent.transform());
    Place(go, {0.5f, 0.0f}, {x, 90.0f}, kButtonSize);
    go.AddComponent<Image>().set_color(colour);
    Button& button = go.AddComponent<Button>();
    Text& text = AddText(go, "Label", {0.0f, 0.0f}, kButtonSize, 36);
    text.set_text(label);
    text.set_color(Color::white());
    return button;
}

void Show(const Ref<Button>& button, bool shown) {
    // Sync calls this every frame, so SetActive is reached only when the state really changes.
    if (button->gameObject().activeSelf() != shown) button->gameObject().SetActive(shown);
}

}  // namespace

DesktopAdsCardView& DesktopAdsCardView::Ensure() {
    World& world = World::current();
    if (auto* view = world.FindObjectOfType<DesktopAdsCardView>(true)) return *view;
    GameObject& go = world.CreateGameObject(kObjectName);
    // Keeps the view through scene loads, as cards can still be queued in the host when a scene
    // changes.
    world.DontDestroyOnLoad(go);
    return go.AddComponent<DesktopAdsCardView>();
}

DesktopNativeHost* DesktopAdsCardView::Host() {
    // Null when no host is installed or when the installed one is of another type; callers must
    // check.
    return dynamic_cast<DesktopNativeHost*>(NativeHost::Installed());
}

void DesktopAdsCardView::Awake() {
    GameObject& root = gameObject();
    root.AddComponent<Canvas>().set_sortingOrder(kSortingOrder);
    root.AddComponent<CanvasScaler>();
    EnsureRectTransform(root);

    GameObject& dim = World::current().CreateGameObject("Screen", &transform());
    EnsureRectTransform(dim).StretchToParent();
    // Takes every pointer: the game under the card cannot be played through it.
    dim.AddComponent<Image>().set_color(Color(0.0f, 0.0f, 0.0f, 0.7f));
    // Sync hides this child and not the root, so the object that carries this component is not
    // switched off together with the card.
    screen = dim;

    GameObject& card = World::current().CreateGameObject("Card", &dim.transform());
    Place(card, {0.5f, 0.5f}, {0.0f, 0.0f}, kCardSize);
    card.AddComponent<Image>().set_color(Color(0.96f, 0.96f, 0.94f, 1.0f));
    title = AddText(card, "Title", {0.0f, 190.0f}, {900.0f, 90.0f}, 56);
    body = AddText(card, "Body", {0.0f, 40.0f}, {900.0f, 160.0f}, 36);
    // Close sits in the middle and overlaps the places of the other two. That works because Sync
    // shows either close alone or the grant and decline pair.
    closeButton = AddButton(card, "Close", "关闭", 0.0f, Color(0.35f, 0.38f, 0.45f, 1.0f));
    grantButton = AddButton(card, "Grant", "领取奖励", -170.0f, Color(0.2f, 0.6f, 0.3f, 1.0f));
    declineButton = AddButton(card, "Decline", "放弃奖励", 170.0f, Color(0.6f, 0.25f, 0.2f, 1.0f));
    // The listeners capture nothing and look the host up at the click, so they hold no pointer to
    // a host that has since been replaced or destroyed.
    closeButton->onClick.AddListener([] {
        if (auto* h = Host()) h->PressClose();
    });
    grantButton->onClick.AddListener([] {
        if (auto* h = Host()) h->PressGrant();
    });
    declineButton->onClick.AddListener([] {
        if (auto* h = Host()) h->PressDecline();
    });
    // Sets the right visibility at once instead of leaving the freshly built widgets all showing
    // until the first Update.
    Sync();
}

void DesktopAdsCardView::Update() {
    Sync();
}

void DesktopAdsCardView::Sync() {
    const DesktopNativeHost* host = Host();
    // Points into the host's queue, so it is valid only until a card is removed and must not be
    // kept between frames.
    const SimulatorCard* card = host ? host->card() : nullptr;
    if (screen->activeSelf() != (card != nullptr)) screen->SetActive(card != nullptr);
    // The old texts stay in the hidden widgets and are overwritten when the next card appears.
    if (!card) return;
    const bool rewarded = card->kind == SimulatorCardKind::RewardedVideo;
    title->set_text(card->title);
    if (!rewarded) {
        body->set_text(card->kind == SimulatorCardKind::Page ? "桌面版模拟页面" : "桌面版模拟广告");
    } else if (host->canGrant()) {
        body->set_text("视频播放完毕，可以领取奖励");
    } else {
        // Rounding up turns 4.2 into 5 and 0.1 into 1, so the text does not reach 0 while the
        // grant is still locked.
        body->set_text(fmt::format("{} 秒后可领取奖励", int(std::ceil(card->countdown))));
    }
    Show(closeButton, !rewarded);
    Show(grantButton, rewarded);
    Show(declineButton, rewarded);
    grantButton->set_interactable(host->canGrant());
}

}  // namespace engine
