#pragma once
// The world's user-interface service. In the frame's input phase, after the input devices
// update, it lays out every canvas, then routes the mouse and each finger on its own: the
// topmost element under a pointer that blocks pointers takes it, and the press, release, click
// and drag events go to the handlers on that element or the nearest object above it. The mouse
// points only while the cursor is not locked (`Cursor::lockState()`). It also
// owns the screen overlay that draws the canvases in the windowed host.
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/subsystem.h"
#include "platform/input/callback_list.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class Selectable;
class UiOverlay;
class World;

class EventSystem final : public Subsystem {
public:
    static constexpr int kOrder = InputSystem::kOrder + 10;

    explicit EventSystem(World& world);
    ~EventSystem() override;
    static EventSystem& current();

    void Input() override;
    int order() const override { return kOrder; }

    // One drawn element of this frame's layout, in drawing order.
    struct Element {
        Graphic* graphic;
        RectLayout layout;
        CanvasGroupState groups;
        Selectable* selectable;  // on the graphic's object, if any
    };
    // Lays out the canvases now (the input phase does this every frame).
    void UpdateLayout();
    const std::vector<Element>& elements() const { return elements_; }

    // The topmost element under a screen point that takes pointers, or null.
    Graphic* Raycast(Vector2 screenPoint) const;
    bool IsPointerOverGameObject(int pointerId = PointerEventData::kMouseId) const;
    // The state of a pointer that is down or, for the mouse, known.
    const PointerEventData* pointer(int pointerId) const;

    // A press must travel this far (pixels) before a drag begins, unless the handler waives it.
    float pixelDragThreshold = 10.0f;
    // Runs after routing, every frame (touch pads publish their axes here).
    CallbackList<> onFrameRouted;

    // The user-interface parts of one object; components enter and leave it themselves, so
    // the layout pass needs no type lookups.
    struct Node {
        RectTransform* rect = nullptr;
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        Selectable* selectable = nullptr;
        std::vector<Graphic*> graphics;
        bool empty() const { return !rect && !canvas && !group && !selectable && graphics.empty(); }
    };
    static Node* NodeOf(const GameObject& go, bool create);
    static void Prune(const GameObject& go);
    // A graphic or selectable being destroyed leaves this frame's layout too.
    static void Leave(const GameObject& go, const Graphic* graphic, const Selectable* selectable);

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    const std::vector<Canvas*>& canvases() const { return canvases_; }

private:
    struct PointerInput {
        int id;
        Vector2 position;
        bool pressedNow, releasedNow, held;
    };
    void Visit(Transform& t, const RectLayout& layout, CanvasGroupState groups);
    void Route(const PointerInput& in);
    void HandleEnterExit(PointerEventData& e, GameObject* target);
    // The mouse stops pointing: a press ends without a click and what it was over is left.
    void LeaveMouse();

    World& world_;
    std::vector<Canvas*> canvases_;
    std::vector<Element> elements_;
    std::map<int, PointerEventData> pointers_;
    std::unordered_map<const GameObject*, Node> nodes_;
    bool mouseSeen_ = false;
    std::unique_ptr<UiOverlay> overlay_;
};

}  // namespace engine
