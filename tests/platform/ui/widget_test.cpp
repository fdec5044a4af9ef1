// Widget state: fill amounts and shapes, slider values, events, rich text and line breaking.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/rich_text.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_event.h"
#include "ui_test_fixture.h"

namespace nba::testing {
namespace {

using engine::Image;
using engine::Rect;
using engine::Vector2;

// Shoelace formula: half the absolute sum of the cross products of neighbouring corners. The
// absolute value makes the winding order irrelevant, and an empty polygon gives 0. A 200 x 100
// rectangle sums to 40000 either way round, so its area is 20000.
float PolygonArea(const std::vector<Vector2>& p) {
    float a = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& u = p[i];
        // The modulo joins the last corner back to the first.
        const Vector2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::fabs(a) * 0.5f;
}

TEST_F(UiFixture, FillAmountClampsToZeroAndOne) {
    auto& image = AddImage("Bar", {500, 500}, {200, 20});
    // NaN compares false with everything, so a clamp made of plain comparisons can let it through;
    // here it has to end up as 0.
    for (auto [given, kept] : std::vector<std::pair<float, float>>{
             {0.5f, 0.5f}, {-0.2f, 0.0f}, {1.7f, 1.0f}, {std::nanf(""), 0.0f}, {1.0f, 1.0f}}) {
        image.set_fillAmount(given);
        EXPECT_FLOAT_EQ(image.fillAmount(), kept) << given;
    }
}

struct FillCase {
    const char* name;
    Image::FillMethod method;
    // For horizontal fills 0 is left and 1 is right; for vertical ones 0 is bottom and 1 is top.
    // In the radial cases 0 starts at the bottom and 2 at the top.
    int origin;
    float amount;
    float expectedArea;  // fraction of the rectangle
    Vector2 inside;      // a point the fill covers (local, rect 0..200 x 0..100)
};

class FillShapes : public UiFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillShapes, CoverTheirShareFromTheOrigin) {
    const FillCase& c = GetParam();
    auto& image = AddImage("Fill", {500, 500}, {200, 100});
    image.set_type(Image::Type::Filled);
    image.set_fillMethod(c.method);
    image.set_fillOrigin(c.origin);
    image.set_fillAmount(c.amount);
    const Rect r(0, 0, 200, 100);
    const auto shape = image.FillShape(r);
    // Area alone can't tell a left fill from a right one, since both give 0.25 * 20000 = 5000, so
    // the point check below settles the side.
    EXPECT_NEAR(PolygonArea(shape), c.expectedArea * 20000.0f, 1.0f) << c.name;
    // The fan from the first point covers `inside`.
    bool covered = false;
    // Writing the bound as i + 1 keeps an empty shape from wrapping the unsigned size; fewer than
    // three points give no triangle. A three-quarter radial fill isn't convex, so the fan matches
    // it only if the first point sees the whole outline.
    for (size_t i = 1; i + 1 < shape.size(); ++i) {
        const Vector2 a = shape[0], b = shape[i], d = shape[i + 1];
        auto cross = [](Vector2 p, Vector2 q, Vector2 s) {
            return (q.x - p.x) * (s.y - p.y) - (q.y - p.y) * (s.x - p.x);
        };
        // Each product tells on which side of one edge the point lies. Equal signs on all three
        // edges mean inside for either winding, and a zero, on an edge, counts as covered.
        const float s1 = cross(a, b, c.inside), s2 = cross(b, d, c.inside),
                    s3 = cross(d, a, c.inside);
        if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) covered = true;
    }
    EXPECT_TRUE(covered) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FillShapes,
    ::testing::Values(
        FillCase{
            "horizontal from the left", Image::FillMethod::Horizontal, 0, 0.25f, 0.25f, {20, 50}},
        FillCase{
            "horizontal from the right", Image::FillMethod::Horizontal, 1, 0.25f, 0.25f, {180, 50}},
        FillCase{"vertical from the bottom", Image::FillMethod::Vertical, 0, 0.5f, 0.5f, {100, 20}},
        FillCase{"vertical from the top", Image::FillMethod::Vertical, 1, 0.3f, 0.3f, {100, 90}},
        FillCase{"radial quarter from the bottom",
                 Image::FillMethod::Radial360,
                 0,
                 0.25f,
                 0.25f,
                 {40, 30}},
        FillCase{
            "radial half from the top", Image::FillMethod::Radial360, 2, 0.5f, 0.5f, {150, 50}},
        FillCase{"radial three quarters", Image::FillMethod::Radial360, 1, 0.75f, 0.75f, {100, 90}},
        FillCase{"radial full", Image::FillMethod::Radial360, 0, 1.0f, 1.0f, {5, 95}}),
    [](const ::testing::TestParamInfo<FillCase>& p) {
        std::string n = p.param.name;
        // GoogleTest accepts only letters, digits and underscores in these names, so "radial full"
        // becomes "radial_full". The names must also stay distinct after the replacement.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(UiFixture, EmptyFillAndSimpleImages) {
    auto& image = AddImage("Fill", {500, 500}, {200, 100});
    // The type hasn't been set yet, so this runs on the default one, where 0.3 must still give the
    // full 20000.
    image.set_fillAmount(0.3f);
    EXPECT_NEAR(PolygonArea(image.FillShape({0, 0, 200, 100})), 20000.0f, 1.0f)
        << "a simple image ignores the fill";
    image.set_type(Image::Type::Filled);
    image.set_fillAmount(0.0f);
    // A zero fill yields no points at all rather than a polygon without area.
    EXPECT_TRUE(image.FillShape({0, 0, 200, 100}).empty());
}

TEST_F(UiFixture, SliderValuesStayInRange) {
    engine::GameObject& go = Element("Slider", {500, 500}, {400, 40});
    auto& s = go.AddComponent<engine::Slider>();
    std::vector<float> heard;
    s.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    // Raising the maximum leaves the value alone and so sends no event; the first one heard is the
    // 180 that 250 is clamped to.
    s.set_maxValue(180.0f);
    s.set_value(250.0f);
    EXPECT_FLOAT_EQ(s.value(), 180.0f);
    s.set_value(-5.0f);
    EXPECT_FLOAT_EQ(s.value(), 0.0f);
    s.set_wholeNumbers(true);
    // 44.6 rounds to 45, and 45 / 180 gives the normalized 0.25.
    s.set_value(44.6f);
    EXPECT_FLOAT_EQ(s.value(), 45.0f);
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0.25f);
    s.set_value(45.2f);     // rounds to the same value: no news
    s.set_minValue(90.0f);  // the value moves into the new range
    EXPECT_FLOAT_EQ(s.value(), 90.0f);
    // This changes the value silently, which is why 120 is missing from the list below.
    s.SetValueWithoutNotify(120.0f);
    EXPECT_FLOAT_EQ(s.value(), 120.0f);
    EXPECT_EQ(heard, (std::vector<float>{180.0f, 0.0f, 45.0f, 90.0f}));
}

TEST_F(UiFixture, SliderMovesItsFillWithTheValue) {
    engine::GameObject& go = Element("Slider", {500, 500}, {400, 40});
    engine::GameObject& fill = Element("Fill", {0, 0}, {0, 0}, &go.transform());
    auto& s = go.AddComponent<engine::Slider>();
    s.set_fillRect(engine::EnsureRectTransform(fill));
    s.set_value(0.25f);
    // The fill is a child of the slider and its anchors are fractions of the parent, so 0.25 in
    // the default 0 to 1 range makes it reach a quarter of the way across.
    EXPECT_FLOAT_EQ(s.fillRect()->anchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(s.fillRect()->anchorMin().x, 0.0f);
}

TEST_F(UiFixture, ASliderFollowsWithRectanglesSetAfterItsValue) {
    engine::GameObject& go = Element("Slider", {500, 500}, {400, 40});
    engine::GameObject& fill = Element("Fill", {0, 0}, {0, 0}, &go.transform());
    engine::GameObject& handle = Element("Handle", {0, 0}, {0, 0}, &go.transform());
    auto& s = go.AddComponent<engine::Slider>();
    // The value comes first on purpose: assigning a rectangle must place it at once, without
    // waiting for the next value change.
    s.set_value(0.25f);
    s.set_fillRect(engine::EnsureRectTransform(fill));
    s.set_handleRect(engine::EnsureRectTransform(handle));
    EXPECT_FLOAT_EQ(s.fillRect()->anchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(s.handleRect()->anchorMin().x, 0.25f);
    // Turning the slider moves the value from the x anchors to the y anchors, and the fill's x
    // anchor must return to 1 instead of keeping the old 0.25.
    s.set_direction(engine::Slider::Direction::BottomToTop);
    EXPECT_FLOAT_EQ(s.fillRect()->anchorMax().x, 1.0f) << "a vertical fill spans the width";
    EXPECT_FLOAT_EQ(s.fillRect()->anchorMax().y, 0.25f);
    EXPECT_FLOAT_EQ(s.handleRect()->anchorMin().y, 0.25f);
}

class Listener : public engine::Component {
public:
    int heard = 0;
    void OnValue(float) { ++heard; }
};

// Listeners can be removed by the id they were added with or by object and method. Removing one id
// twice returns true and then false, and the second invoke reaches only the listener that is left.
TEST_F(UiFixture, EventListenersAddAndRemove) {
    engine::UiEvent<float> event;
    int a = 0, b = 0;
    const auto idA = event.AddListener([&](float) { ++a; });
    event.AddListener([&](float) { ++b; });
    auto& listener = world().CreateGameObject("Listener").AddComponent<Listener>();
    event.AddListener(listener, &Listener::OnValue);
    EXPECT_EQ(event.GetListenerCount(), 3u);
    event.Invoke(1.0f);
    EXPECT_TRUE(event.RemoveListener(idA));
    EXPECT_FALSE(event.RemoveListener(idA));
    EXPECT_TRUE(event.RemoveListener(listener, &Listener::OnValue));
    event.Invoke(2.0f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(listener.heard, 1);

    event.AddListener(listener, &Listener::OnValue);
    // The reference to the listener dangles from here on, so only the other counter is checked
    // afterwards.
    engine::DestroyImmediate(&listener.gameObject());
    event.Invoke(3.0f);  // the destroyed listener is skipped
    EXPECT_EQ(b, 3);
    event.RemoveAllListeners();
    EXPECT_EQ(event.GetListenerCount(), 0u);
}

TEST_F(UiFixture, ListenersRemovedDuringAnInvokeDoNotRun) {
    engine::UiEvent<> event;
    int second = 0;
    engine::CallbackId secondId = 0;
    // The id is captured by reference because the second listener doesn't exist yet; it is read
    // when the event is invoked. The test relies on listeners running in the order they were
    // added.
    event.AddListener([&] { event.RemoveListener(secondId); });
    secondId = event.AddListener([&] { ++second; });
    event.Invoke();
    EXPECT_EQ(second, 0);
}

// The three lists run in parallel, with one entry for each expected run.
struct RichCase {
    const char* markup;
    std::vector<std::string> texts;
    std::vector<bool> bold;
    std::vector<std::string> colors;  // "" for none, else "r,g,b"
};

class RichTextTable : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextTable, SplitsIntoStyledRuns) {
    const RichCase& c = GetParam();
    const auto runs = engine::ParseRichText(c.markup);
    // This has to be an assertion that stops the test, because the loop indexes the expected lists
    // by run number.
    ASSERT_EQ(runs.size(), c.texts.size()) << c.markup;
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, c.texts[i]) << c.markup;
        EXPECT_EQ(runs[i].bold, c.bold[i]) << c.markup << " run " << i;
        // Channels are stored from 0 to 1, so they are scaled and rounded back to bytes: ff8000
        // reads as "255,128,0".
        const std::string color = runs[i].color
                                      ? fmt::format("{:.0f},{:.0f},{:.0f}", runs[i].color->r * 255,
                                                    runs[i].color->g * 255, runs[i].color->b * 255)
                                      : "";
        EXPECT_EQ(color, c.colors[i]) << c.markup << " run " << i;
    }
}

// Tags that can't be applied stay in the text: unknown ones, a closing tag with nothing open, and
// a colour that isn't recognised, together with its closing tag. An opening tag left unclosed
// styles everything up to the end.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextTable,
    ::testing::Values(
        RichCase{
            "你共击败了<b>3</b>个", {"你共击败了", "3", "个"}, {false, true, false}, {"", "", ""}},
        RichCase{
            "<color=#ff8000>金币</color> 300", {"金币", " 300"}, {false, false}, {"255,128,0", ""}},
        RichCase{
            "<color=red><b>死</b>亡</color>", {"死", "亡"}, {true, false}, {"255,0,0", "255,0,0"}},
        RichCase{"a < b <x>c</x>", {"a < b <x>c</x>"}, {false}, {""}},
        RichCase{"</b>odd<b>open", {"</b>odd", "open"}, {false, true}, {"", ""}},
        RichCase{"<color=nocolor>x</color>", {"<color=nocolor>x</color>"}, {false}, {""}}));

std::vector<engine::TextRun> Plain(const char* text) {
    std::vector<engine::TextRun> runs(1);
    runs[0].text = text;
    return runs;
}

TEST(TextLayout, BreaksChineseAnywhereAndEnglishAtSpaces) {
    const auto fixed = [](char32_t, float size) { return size; };  // every glyph one em wide
    // At 10 units a glyph, four fit into 45, so the ten characters break into lines of 4, 4 and 2.
    auto lines = engine::LayoutText(Plain("你共击败了三个下一个"), 10.0f, 45.0f, fixed);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].glyphs.size(), 4u);
    EXPECT_FLOAT_EQ(lines[0].width, 40.0f);

    // "the end" takes 70 of the 75 units and the next space would reach 80, so the line breaks
    // there and the space is dropped.
    lines = engine::LayoutText(Plain("the end panel"), 10.0f, 75.0f, fixed);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].glyphs.size(), 7u) << "'the end' and no trailing space";
    EXPECT_EQ(lines[1].glyphs.front().codepoint, U'p');

    // Each paragraph has at most one glyph, so the three lines come from the two newlines and not
    // from wrapping.
    lines = engine::LayoutText(Plain("一\n\n二"), 10.0f, 0.0f, fixed);
    EXPECT_EQ(lines.size(), 3u) << "an empty line between two paragraphs";
}

TEST_F(UiFixture, TextKeepsItsStringAndStripsMarkupForShow) {
    auto& text = Element("Label", {500, 500}, {400, 100}).AddComponent<engine::Text>();
    text.set_text("<b>你共击败了</b>3个");
    EXPECT_EQ(text.text(), "<b>你共击败了</b>3个");
    EXPECT_EQ(text.displayText(), "你共击败了3个");
    // The original string is kept, so switching rich text off brings the tags back without setting
    // the text again.
    text.set_supportRichText(false);
    EXPECT_EQ(text.displayText(), "<b>你共击败了</b>3个");
    // The byte 0xFF never occurs in valid UTF-8, so it decodes to the replacement character after
    // the intact one.
    EXPECT_EQ(engine::DecodeUtf8("击\xff").back(), U'\uFFFD') << "a broken byte";
}

}  // namespace
}  // namespace nba::testing
