/*
 * Turns the frame's mouse and touch state into pointer events on user-interface objects.
 * Components register canvases and per-object nodes; each Input() flattens the canvas trees into
 * one list in drawing order, and hit tests walk that list backwards. Route() then compares a
 * pointer's new input with the state kept for it in `pointers_` and sends enter, down, drag, up
 * and click events in a fixed order. Handlers run in the middle of this and may destroy objects,
 * so targets are largely held as Ref handles. The layout must precede routing, and control tints
 * are advanced last, from the same list.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/hook_delivery.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/input/mouse.h"
#include "platform/input/touchscreen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_interfaces.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_overlay.h"

namespace engine {

namespace {

// The nearest object from `start` up whose enabled components handle I.
template <class I>
GameObject* FindHandler(GameObject* start) {
    for (GameObject* go = start; go;
         go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr) {
        for (const auto& c : go->components())
            if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return go;
    }
    return nullptr;
}

template <class I>
bool Handles(const Component& c) {
    return dynamic_cast<const I*>(&c) != nullptr;
}

// Sends an event to every enabled handler of I on `go`; a handler that throws is logged.
template <class I, class F>
bool Send(GameObject* go, F&& call) {
    if (!go) return false;
    const HookCall hook{
        .hook = "pointer event", .receivers = HookReceivers::Enabled, .accepts = Handles<I>};
    // The cast can be dereferenced because `accepts` has already limited the receivers to
    // components that implement I.
    return DeliverHook(*go, hook, [&](Component& c) { call(*dynamic_cast<I*>(&c)); }) > 0;
}

// Sends to the nearest handler from `start` up; returns the object that took it.
template <class I, class F>
Ref<GameObject> SendUp(GameObject* start, F&& call) {
    // Held as a handle because the handlers called next may destroy the object the caller gets
    // back.
    const Ref<GameObject> go = FindHandler<I>(start);
    if (go) Send<I>(go.get(), call);
    return go;
}

}  // namespace

EventSystem::EventSystem(World& world)
    : world_(world), overlay_(std::make_unique<UiOverlay>(*this)) {
    world.GetSubsystem<InputSystem>();
}

// Defined here, where UiOverlay is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
EventSystem::~EventSystem() = default;

EventSystem& EventSystem::current() {
    return World::current().GetSubsystem<EventSystem>();
}

void EventSystem::AddCanvas(Canvas& canvas) {
    // Adding a canvas twice has no effect. The order of adding matters: it decides between
    // canvases of equal sortingOrder.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void EventSystem::RemoveCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

// With `create`, a missing node is added empty; without it, neither the node nor the event system
// is created and null means there is none. The pointer survives later insertions into the map, but
// not the erasure of its own node by Prune().
EventSystem::Node* EventSystem::NodeOf(const GameObject& go, bool create) {
    if (create) return &go.world().GetSubsystem<EventSystem>().nodes_[&go];
    EventSystem* es = go.world().FindSubsystem<EventSystem>();
    if (!es) return nullptr;
    auto it = es->nodes_.find(&go);
    return it == es->nodes_.end() ? nullptr : &it->second;
}

// Erases a node once its last part has cleared its field. Nodes are keyed by address, so a stale
// one could be taken for that of a later object at the same address.
void EventSystem::Prune(const GameObject& go) {
    EventSystem* es = go.world().FindSubsystem<EventSystem>();
    if (!es) return;
    auto it = es->nodes_.find(&go);
    if (it != es->nodes_.end() && it->second.empty()) es->nodes_.erase(it);
}

// Walks depth first and adds an object's graphics before its children's, which puts children over
// parents and later siblings over earlier ones. `groups` is passed by value, so a group affects
// its own subtree and not its siblings. An inactive object drops its whole subtree.
void EventSystem::Visit(Transform& t, const RectLayout& parentLayout, CanvasGroupState groups) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    RectLayout layout = parentLayout;
    auto it = nodes_.find(&go);
    if (it != nodes_.end()) {
        const Node& n = it->second;
        // An object with a canvas keeps the layout handed to it, which for a root canvas is
        // RootLayout(). One without a rect passes its parent's layout on unchanged.
        if (n.rect && !n.canvas) layout = RectTransform::ChildLayout(parentLayout, *n.rect);
        if (n.group && n.group->enabled()) groups = groups.With(*n.group);
        for (Graphic* graphic : n.graphics)
            if (graphic->enabled()) elements_.push_back({graphic, layout, groups, n.selectable});
    }
    for (Transform* child : t.children()) Visit(*child, layout, groups);
}

void EventSystem::UpdateLayout() {
    elements_.clear();
    // Works on a copy, so filtering and sorting leave `canvases_` in the order of adding.
    std::vector<Canvas*> order = canvases_;
    // A canvas inside another is laid out as part of it.
    std::erase_if(order, [](Canvas* c) {
        const Transform* p = c->transform().parent();
        return p && p->gameObject().GetComponentInParent<Canvas>();
    });
    std::stable_sort(order.begin(), order.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    for (Canvas* c : order) {
        if (!c->isActiveAndEnabled()) continue;
        Visit(c->transform(), c->RootLayout(), CanvasGroupState::For(*c));
    }
}

Graphic* EventSystem::Raycast(Vector2 p) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        Graphic* g = it->graphic;
        // Enabled state is checked again because handlers run for an earlier pointer may have
        // changed it since the layout. A skipped graphic lets the search continue to those beneath
        // it.
        if (!g->raycastTarget() || !it->groups.blocksRaycasts || !g->isActiveAndEnabled()) continue;
        if (it->layout.screenRect().Contains(p)) return g;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* e = pointer(pointerId);
    // Answers from the pointer's last routing, without a new hit test.
    return e && e->pointerCurrentRaycast;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::HandleEnterExit(PointerEventData& e, GameObject* target) {
    GameObject* old = e.pointerEnter.get();
    if (old == target) return;
    // Exit the old chain up to the common ancestor, enter the new one below it.
    // Handlers may destroy objects of either chain: hold them by handle.
    auto chain = [](GameObject* from) {
        std::vector<Ref<GameObject>> out;
        for (GameObject* g = from; g;
             g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
            out.emplace_back(g);
        return out;
    };
    const std::vector<Ref<GameObject>> oldChain = chain(old), newChain = chain(target);
    // The first entry of the new chain that is also in the old one is the nearest common ancestor.
    // Moving from A to B, both children of P, exits A and enters B, while P and everything above
    // it hear nothing. With no common ancestor both loops run to the root.
    const auto common =
        std::find_first_of(newChain.begin(), newChain.end(), oldChain.begin(), oldChain.end());
    const Object* commonObject = common == newChain.end() ? nullptr : common->get_object();
    for (const Ref<GameObject>& g : oldChain) {
        if (g.get_object() == commonObject) break;
        Send<IPointerExitHandler>(g.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    }
    // Set between the two loops: exit handlers still see the old object here, enter handlers the
    // new one.
    e.pointerEnter = target;
    for (const Ref<GameObject>& g : newChain) {
        if (g.get_object() == commonObject) break;
        Send<IPointerEnterHandler>(g.get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
    }
}

void EventSystem::Route(const PointerInput& in) {
    PointerEventData& e = pointers_[in.id];
    e.pointerId = in.id;
    e.delta = in.position - e.position;
    e.position = in.position;
    Graphic* hit = Raycast(in.position);
    e.pointerCurrentRaycast = hit ? &hit->gameObject() : nullptr;
    // Handlers may destroy what the pointer is over: read it through its handle after each.
    auto current = [&] { return e.pointerCurrentRaycast.get(); };
    const bool isMouse = in.id == PointerEventData::kMouseId;

    if (in.pressedNow) {
        // A finger that has just landed has no earlier position, so the difference computed above
        // would be a false jump.
        e.delta = Vector2(0.0f);
        e.pressPosition = in.position;
        e.eligibleForClick = true;
        // Reset before the potential-drag event below, whose handler may turn it off for this
        // press.
        e.useDragThreshold = true;
        e.dragging = false;
        e.pressed = true;
        HandleEnterExit(e, current());
        const Ref<GameObject> press = SendUp<IPointerDownHandler>(
            current(), [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
        e.pointerPress = press;
        // Without a down handler, the click handler counts as the pressed object, so a component
        // that handles only clicks can still be clicked.
        if (!press) e.pointerPress = FindHandler<IPointerClickHandler>(current());
        e.rawPointerPress = e.pointerCurrentRaycast;
        e.pointerDrag = FindHandler<IDragHandler>(current());
        Send<IInitializePotentialDragHandler>(
            e.pointerDrag.get(),
            [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
    } else if (e.pressed && in.held) {
        HandleEnterExit(e, current());
    }

    if (e.pressed && !in.pressedNow && e.IsPointerMoving() && e.pointerDrag) {
        GameObject* drag = e.pointerDrag.get();
        // The distance is a straight line from the press point, not the path travelled. With the
        // default threshold of 10, a press at (100, 100) starts dragging at (106, 108), exactly 10
        // away, but not at (106, 107), about 9.2 away.
        if (!e.dragging &&
            (!e.useDragThreshold || Distance(e.pressPosition, e.position) >= pixelDragThreshold)) {
            Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            e.dragging = true;
        }
        if (e.dragging) {
            // Dragging something else than what was pressed ends the press without a click.
            if (e.pointerPress && e.pointerPress.get() != drag) {
                Send<IPointerUpHandler>(e.pointerPress.get(),
                                        [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
                // With this cleared, the later release sends neither a second up event nor a
                // click.
                e.pointerPress = nullptr;
                e.eligibleForClick = false;
            }
            Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
        }
    }

    if (in.releasedNow && e.pressed) {
        Send<IPointerUpHandler>(e.pointerPress.get(),
                                [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        // Read again after the up event, whose handler may have destroyed the pressed object.
        GameObject* press = e.pointerPress.get();
        if (press && e.eligibleForClick && FindHandler<IPointerClickHandler>(current()) == press) {
            // The interval runs from the previous click, not the first: clicks at 5.0, 5.2 and 5.6
            // seconds count 1, 2 and 1. A finger's entry is dropped after it lifts, so its count
            // does not carry over to the next touch.
            e.clickCount = world_.time().unscaledTime - e.clickTime < 0.3 ? e.clickCount + 1 : 1;
            e.clickTime = world_.time().unscaledTime;
            Send<IPointerClickHandler>(press,
                                       [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        }
        if (e.dragging)
            Send<IEndDragHandler>(e.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        // Cleared after the handlers above have run, so they still see the press and drag they are
        // ending.
        e.pressed = false;
        e.dragging = false;
        e.pointerPress = nullptr;
        e.pointerDrag = nullptr;
        e.eligibleForClick = false;
        if (!isMouse) HandleEnterExit(e, nullptr);  // a lifted finger leaves what it was over
    }
    // While the button is up the mouse hovers. This comes after the release block, so the frame of
    // a release already updates what the mouse is over.
    if (isMouse && !e.pressed) HandleEnterExit(e, current());
}

void EventSystem::LeaveMouse() {
    auto it = pointers_.find(PointerEventData::kMouseId);
    if (it == pointers_.end()) return;
    PointerEventData& e = it->second;
    // A press in progress ends without a click.
    if (e.pressed) {
        Send<IPointerUpHandler>(e.pointerPress.get(),
                                [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        if (e.dragging)
            Send<IEndDragHandler>(e.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    }
    HandleEnterExit(e, nullptr);
    // Erased last, since `e` refers to this entry.
    pointers_.erase(it);
}

void EventSystem::Input() {
    UpdateLayout();
    InputSystem& input = world_.GetSubsystem<InputSystem>();

    const Mouse& mouse = input.mouse();
    // Stays true once the mouse has reported, so a device that never has does not hover at its
    // initial position.
    mouseSeen_ = mouseSeen_ || mouse.lastUpdate() > 0;
    // A locked cursor is hidden and belongs to the game (its clicks fire, its motion turns the
    // view): it points at nothing on the screen.
    if (Cursor::lockState() == CursorLockMode::Locked) {
        LeaveMouse();
    } else if (mouseSeen_) {
        const InputControl& left = mouse.leftButton();
        // A press and release that both fall within one frame are passed as both flags; Route()
        // handles the press first and then the release, so a quick click is not lost.
        Route({PointerEventData::kMouseId, mouse.position().ReadVector2(),
               left.wasPressedThisFrame(),
               left.wasReleasedThisFrame() || (left.wasPressedThisFrame() && !left.isPressed()),
               left.isPressed()});
    }

    std::vector<int> live;
    for (const TouchState& t : input.touchscreen().touches()) {
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        Route({t.fingerId, t.position, t.beganThisFrame, ended, !ended});
        if (!ended) live.push_back(t.fingerId);
    }
    // Fingers that are gone leave no state behind.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        const bool keep = it->first == PointerEventData::kMouseId ||
                          std::find(live.begin(), live.end(), it->first) != live.end();
        it = keep ? std::next(it) : pointers_.erase(it);
    }

    onFrameRouted.Invoke();
    const float dt = world_.time().unscaledDeltaTime;
    // The transition comes before the tint update, so a fade started by a state change advances in
    // this same frame.
    for (const Element& el : elements_) {
        if (Selectable* s = el.selectable)
            s->UpdateTransition(s->StateWith(el.groups.interactable), false);
        el.graphic->UpdateTint(dt);
    }
}

// Keeps `elements_` free of dangling pointers between layouts. A departing graphic takes its
// elements with it, whereas a departing selectable is only unlinked and the graphic stays in the
// layout.
void EventSystem::Leave(const GameObject& go, const Graphic* graphic,
                        const Selectable* selectable) {
    EventSystem* es = go.world().FindSubsystem<EventSystem>();
    if (!es) return;
    if (graphic)
        std::erase_if(es->elements_, [&](const Element& el) { return el.graphic == graphic; });
    if (selectable)
        for (Element& el : es->elements_)
            if (el.selectable == selectable) el.selectable = nullptr;
}

}  // namespace engine
