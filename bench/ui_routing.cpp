// Routing ten moving fingers through a canvas of 500 widgets, against laying the canvas out
// alone.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"

namespace {

using namespace engine;

// 50 panels of 10 widgets (a button with an image): 500 drawn, 500 hit-testable elements.
void BuildCanvas(World& world) {
    GameObject& root = world.CreateGameObject("Canvas");
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasScaler>();
    for (int p = 0; p < 50; ++p) {
        GameObject& panel = world.CreateGameObject("Panel", &root.transform());
        auto& prt = EnsureRectTransform(panel);
        // Both anchors at zero pin the panel to one corner of its parent, so the position below is
        // a plain offset from that corner.
        prt.set_anchorMax(Vector2(0.0f));
        prt.set_anchorMin(Vector2(0.0f));
        // Ten columns by five rows at a pitch of 192 by 216, which spans 1920 by 1080. Panel 13 is
        // column 3, row 1: x = 96 + 576 = 672, y = 108 + 216 = 324.
        prt.set_anchoredPosition(
            Vector2(96.0f + float(p % 10) * 192.0f, 108.0f + float(p / 10) * 216.0f));
        prt.set_sizeDelta(Vector2(192.0f, 216.0f));
        for (int w = 0; w < 10; ++w) {
            GameObject& go = world.CreateGameObject("Widget", &panel.transform());
            auto& rt = EnsureRectTransform(go);
            rt.set_anchorMax(Vector2(0.0f));
            rt.set_anchorMin(Vector2(0.0f));
            // Five columns by two rows inside the panel; widget 7 lands at x = 20 + 76 = 96, y =
            // 140. The pitch exceeds the size by 2 across and 10 down, so neighbours never
            // overlap.
            rt.set_anchoredPosition(
                Vector2(20.0f + float(w % 5) * 38.0f, 40.0f + float(w / 5) * 100.0f));
            rt.set_sizeDelta(Vector2(36.0f, 90.0f));
            go.AddComponent<Image>();
            // The empty listener gives a click a handler to call without adding work of its own.
            go.AddComponent<Button>().onClick.AddListener([] {});
        }
    }
}

struct Scene {
    World world;
    Scene() {
        world.MakeCurrent();
        BuildCanvas(world);
        world.GetSubsystem<EventSystem>();
        // One frame runs here so that the first frame's work stays out of the timed loops.
        world.Frame(1.0f / 60.0f);
    }
};

void PushFinger(World& world, InputEvent::Type type, int id, Vector2 at) {
    InputEvent e;
    e.type = type;
    e.id = id;
    e.position = at;
    world.PushInputEvent(e);
}

void BM_LayoutOnly(benchmark::State& state) {
    Scene s;
    for (auto _ : state) s.world.Frame(1.0f / 60.0f);
    state.counters["elements"] = double(s.world.GetSubsystem<EventSystem>().elements().size());
}
BENCHMARK(BM_LayoutOnly);

// The fingers go down before timing starts and are never lifted, so each timed frame carries ten
// moves of touches already held.
void BM_Route10Touches(benchmark::State& state) {
    Scene s;
    for (int f = 0; f < 10; ++f)
        PushFinger(s.world, InputEvent::Type::TouchDown, f, {100.0f + 170.0f * f, 500.0f});
    s.world.Frame(1.0f / 60.0f);
    float t = 0.0f;
    for (auto _ : state) {
        t += 1.0f;
        // The offsets wrap, keeping each finger within 50 by 80 units of its start. At t = 60 they
        // are 10 and 180 mod 80 = 20, so finger 2 moves to (450, 520).
        for (int f = 0; f < 10; ++f)
            PushFinger(
                s.world, InputEvent::Type::TouchMove, f,
                {100.0f + 170.0f * f + std::fmod(t, 50.0f), 500.0f + std::fmod(t * 3.0f, 80.0f)});
        s.world.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_Route10Touches);

// Taps: press and release of ten fingers each frame, so every frame clicks.
void BM_Tap10Fingers(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        // Both events of a finger share one id and one position and are pushed before the single
        // Frame call, so no touch is left held for the next iteration.
        for (int f = 0; f < 10; ++f) {
            const Vector2 at(100.0f + 170.0f * f, 500.0f);
            PushFinger(s.world, InputEvent::Type::TouchDown, f, at);
            PushFinger(s.world, InputEvent::Type::TouchUp, f, at);
        }
        s.world.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_Tap10Fingers);

}  // namespace
