// Rectangles on the canvas and the scaling from the reference resolution.
#include <gtest/gtest.h>

#include "ui_test_fixture.h"

namespace nba::testing {
namespace {

using engine::Rect;
using engine::Vector2;

// x and y are the lower left corner, with y running up. The label tells which step failed, since
// one test checks several rectangles.
void ExpectRect(const Rect& r, float x, float y, float w, float h, const char* what) {
    EXPECT_NEAR(r.x, x, 1e-3f) << what;
    EXPECT_NEAR(r.y, y, 1e-3f) << what;
    EXPECT_NEAR(r.width, w, 1e-3f) << what;
    EXPECT_NEAR(r.height, h, 1e-3f) << what;
}

TEST_F(UiFixture, AnchorsPivotAndOffsetPlaceTheRectangle) {
    engine::GameObject& go = world().CreateGameObject("Box", &canvas->transform());
    auto& rt = engine::EnsureRectTransform(go);
    // A new rectangle is 100 by 100 in the middle of the 1920 by 1080 canvas: 960 - 50 = 910 and
    // 540 - 50 = 490.
    ExpectRect(rt.GetScreenRect(), 910, 490, 100, 100, "centred by default");

    rt.set_anchorMax(Vector2(1, 0));
    rt.set_anchorMin(Vector2(1, 0));  // bottom-right corner
    rt.set_pivot(Vector2(1, 0));
    rt.set_anchoredPosition(Vector2(-20, 30));
    rt.set_sizeDelta(Vector2(200, 50));
    // The anchor at (1920, 0) plus the offset (-20, 30) puts the pivot at (1900, 30). The pivot is
    // the lower right corner, so the left edge is 1900 - 200 = 1700.
    ExpectRect(rt.GetScreenRect(), 1700, 30, 200, 50, "bottom-right corner");

    rt.StretchToParent();
    ExpectRect(rt.GetScreenRect(), 0, 0, 1920, 1080, "stretched");
    rt.set_pivot(Vector2(0.5f, 0.5f));
    // With stretched anchors the size delta is added to the parent's size: 1920 - 100 = 1820 and
    // 1080 - 100 = 980. The centred pivot splits the difference evenly between opposite sides.
    rt.set_sizeDelta(Vector2(-100, -100));  // inset by 50 on each side
    ExpectRect(rt.GetScreenRect(), 50, 50, 1820, 980, "stretched with an inset");
}

TEST_F(UiFixture, ChildrenFollowTheirParentsRectangleAndScale) {
    engine::GameObject& panel = Element("Panel", {400, 300}, {400, 200});
    engine::GameObject& child = world().CreateGameObject("Child", &panel.transform());
    auto& rt = engine::EnsureRectTransform(child);
    // The panel spans 200 to 600 by 200 to 400, so its top centre is (400, 400). The child hangs
    // from there by its own top centre, which gives x = 350 and y = 360.
    rt.set_anchorMin(Vector2(0.5f, 1.0f));
    rt.set_anchorMax(Vector2(0.5f, 1.0f));
    rt.set_pivot(Vector2(0.5f, 1.0f));
    rt.set_sizeDelta(Vector2(100, 40));
    ExpectRect(rt.GetScreenRect(), 350, 360, 100, 40, "top centre of the panel");
    panel.transform().set_localScale({2, 2, 1});  // about the panel's pivot (its centre)
    // Doubling about (400, 300) moves the corner from (350, 360) to (300, 420). The top edge is
    // now 420 + 80 = 500, so the points at y = 499 and 501 below fall on either side of it.
    ExpectRect(rt.GetScreenRect(), 300, 420, 200, 80, "scaled with the panel");
    EXPECT_TRUE(rt.ContainsScreenPoint({399, 499}));
    EXPECT_FALSE(rt.ContainsScreenPoint({399, 501}));
}

// A match of 0 scales by width alone and 1 by height alone; values between blend the two.
struct ScaleCase {
    int width, height;
    float match;
    float expected;
};

class ScalerTable : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScalerTable, ScalesFromTheReferenceResolution) {
    auto& s = *canvas->GetComponent<engine::CanvasScaler>();
    s.set_matchWidthOrHeight(GetParam().match);
    EXPECT_NEAR(s.ComputeScaleFactor(GetParam().width, GetParam().height), GetParam().expected,
                1e-4f);
}

// For 2400 by 1080 the width ratio is 2400 / 1920 = 1.25 and the height ratio 1. Halfway the
// result is the square root of 1.25, about 1.118, and not the plain average 1.125, because the
// blend is made on logarithms.
INSTANTIATE_TEST_SUITE_P(
    Table, ScalerTable,
    ::testing::Values(ScaleCase{1920, 1080, 0.0f, 1.0f}, ScaleCase{960, 540, 0.0f, 0.5f},
                      ScaleCase{2400, 1080, 0.0f, 1.25f}, ScaleCase{2400, 1080, 1.0f, 1.0f},
                      ScaleCase{2400, 1080, 0.5f, 1.118034f}, ScaleCase{3840, 2160, 0.5f, 2.0f}));

TEST_F(UiFixture, ASmallerScreenShrinksTheCanvas) {
    auto& button = AddButton("Button", {1800, 1000}, {100, 100}, nullptr);
    engine::Screen::SetSize(960, 540);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(canvas->size(), Vector2(1920, 1080)) << "the canvas keeps its reference units";
    // The centre (1800, 1000) lands at (900, 500) in screen pixels and the size halves to 50, so
    // the corner is at (875, 475). The tap below uses the same pixels.
    ExpectRect(button.rectTransform().GetScreenRect(), 875, 475, 50, 50, "half size");
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Tap({900, 500});  // screen pixels of the small screen
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, HierarchyOrderIsDrawingOrder) {
    AddImage("A", {100, 100}, {50, 50});
    engine::GameObject& panel = Element("Panel", {500, 500}, {100, 100});
    panel.AddComponent<engine::Image>();
    AddImage("Inside", {50, 50}, {10, 10}, &panel.transform());
    AddImage("B", {900, 100}, {50, 50});
    step();
    std::vector<std::string> order;
    // The list runs depth first, a parent before its children, and what comes later is drawn on
    // top.
    for (const auto& e : events().elements()) order.push_back(e.graphic->name());
    EXPECT_EQ(order, (std::vector<std::string>{"A", "Panel", "Inside", "B"}));
    panel.transform().SetAsLastSibling();
    // The list is gathered anew in a step, so the new order shows only after it. "Inside" moves
    // along with its panel.
    step();
    order.clear();
    for (const auto& e : events().elements()) order.push_back(e.graphic->name());
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "Panel", "Inside"}));
}

}  // namespace
}  // namespace nba::testing
