/*
 * Ties a canvas to its object's event node and, while enabled, to the world's EventSystem. Sizes
 * are worked out from the current screen on each call, so a resize needs no notice.
 */
#include "platform/ui/canvas.h"

#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"

namespace engine {

Canvas::Canvas() {
    EnsureRectTransform(gameObject());
    EventSystem::NodeOf(gameObject(), true)->canvas = this;
}

Canvas::~Canvas() {
    // Cleared only while it still points here, so another canvas's entry survives.
    if (auto* n = EventSystem::NodeOf(gameObject(), false); n && n->canvas == this)
        n->canvas = nullptr;
    EventSystem::Prune(gameObject());
}

float Canvas::scaleFactor() const {
    const auto* scaler = GetComponent<CanvasScaler>();
    return scaler && scaler->enabled()
               ? scaler->ComputeScaleFactor(Screen::width(), Screen::height())
               : 1.0f;
}

Vector2 Canvas::size() const {
    return RootLayout().local.size();
}

RectLayout Canvas::ScreenLayout(float scale) {
    const Vector2 screen{float(Screen::width()), float(Screen::height())};
    RectLayout l;
    const Vector2 units = screen / scale;
    // Centred on the origin: 1920 x 1080 at scale 2 gives 960 x 540 units from (-480, -270), with
    // the origin at pixel (960, 540).
    l.local = Rect(-units.x * 0.5f, -units.y * 0.5f, units.x, units.y);
    l.toScreen.scale = Vector2(scale);
    l.toScreen.offset = screen * 0.5f;
    return l;
}

RectLayout Canvas::RootLayout() const {
    return ScreenLayout(scaleFactor());
}

void Canvas::OnEnable() {
    gameObject().world().GetSubsystem<EventSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (auto* es = gameObject().world().FindSubsystem<EventSystem>()) es->RemoveCanvas(*this);
}

}  // namespace engine
