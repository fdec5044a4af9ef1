/*
 * Builds on the world fixture to give UI tests a scaled canvas, a way to place elements on it by
 * centre and size, and synthetic touch and mouse input. SetUp must have run before elements are
 * placed, because they hang under the canvas it creates unless a parent is given. Input helpers
 * funnel into one push that only queues an event, so a test has to step the world before checking
 * the result; the tap helper does its own stepping.
 */
#pragma once
// A scene with a 1920 x 1080 canvas and helpers that place widgets and touch them the way the
// host does: raw events that the next frame's input phase routes.
#include <string>

#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "support/world_fixture.h"

namespace nba::testing {

class UiFixture : public WorldFixture {
protected:
    using Type = engine::InputEvent::Type;
    // Null until SetUp's scene builder assigns it; Element dereferences it whenever no parent is
    // passed.
    engine::Canvas* canvas = nullptr;

    void SetUp() override {
        WorldFixture::SetUp();
        engine::Screen::SetSize(1920, 1080);
        LoadScene([this](engine::World& w) {
            engine::GameObject& go = w.CreateGameObject("Canvas");
            canvas = &go.AddComponent<engine::Canvas>();
            go.AddComponent<engine::CanvasScaler>();
        });
    }
    void TearDown() override {
        // Screen size and cursor lock are static state that outlives the world, so a test that
        // changes either would otherwise pass it on to the next.
        engine::Screen::SetSize(1920, 1080);
        engine::Cursor::set_lockState(engine::CursorLockMode::None);
        WorldFixture::TearDown();
    }

    engine::EventSystem& events() { return world().GetSubsystem<engine::EventSystem>(); }

    // An element centred at `center` (canvas units from the bottom-left corner).
    engine::GameObject& Element(const std::string& name, engine::Vector2 center,
                                engine::Vector2 size, engine::Transform* parent = nullptr) {
        engine::GameObject& go =
            world().CreateGameObject(name, parent ? parent : &canvas->transform());
        auto& rt = engine::EnsureRectTransform(go);
        // Anchored at the parent's bottom-left corner, so `center` is measured from there.
        rt.set_anchorMax(engine::Vector2(0.0f));
        rt.set_anchorMin(engine::Vector2(0.0f));
        rt.set_anchoredPosition(center);
        // With both anchors on one point the parent's size adds nothing, so sizeDelta is the
        // element's full size: centre (100, 50) with size (40, 20) spans x 80 to 120 and y 40 to
        // 60.
        rt.set_sizeDelta(size);
        return go;
    }
    engine::Image& AddImage(const std::string& name, engine::Vector2 center, engine::Vector2 size,
                            engine::Transform* parent = nullptr) {
        return Element(name, center, size, parent).AddComponent<engine::Image>();
    }
    // A button with an image, counting its clicks into `clicks`.
    engine::Button& AddButton(const std::string& name, engine::Vector2 center, engine::Vector2 size,
                              int* clicks, engine::Transform* parent = nullptr) {
        engine::GameObject& go = Element(name, center, size, parent);
        go.AddComponent<engine::Image>();
        auto& b = go.AddComponent<engine::Button>();
        // The listener keeps the raw pointer, so the counter must outlive any click on the button;
        // null means clicks go uncounted.
        if (clicks) b.onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    void Push(Type type, engine::Vector2 at, int id = 0, std::string control = {}) {
        engine::InputEvent e;
        e.type = type;
        e.position = at;
        e.id = id;
        e.control = std::move(control);
        world().PushInputEvent(e);
    }
    void TouchDown(int finger, engine::Vector2 at) { Push(Type::TouchDown, at, finger); }
    void TouchMove(int finger, engine::Vector2 at) { Push(Type::TouchMove, at, finger); }
    void TouchUp(int finger, engine::Vector2 at) { Push(Type::TouchUp, at, finger); }
    // Steps once after the press and once after the release, so the two fall in separate frames.
    void Tap(engine::Vector2 at, int finger = 0) {
        TouchDown(finger, at);
        step();
        TouchUp(finger, at);
        step();
    }
    void MouseMove(engine::Vector2 at) { Push(Type::MouseMove, at); }
    void MouseButton(bool down, engine::Vector2 at) {
        Push(down ? Type::MouseButtonDown : Type::MouseButtonUp, at, 0, "leftButton");
    }
};

}  // namespace nba::testing
