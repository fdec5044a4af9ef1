// The animator's parameter store on its own: no world, no object, no controller asset.
#include <gtest/gtest.h>

#include "platform/anim/animator_parameters.h"

namespace {

using engine::AnimatorControllerParameter;
using engine::AnimatorParameters;
using Type = engine::AnimatorControllerParameterType;

// Fills a definition as a controller would hold it. The hash has to be taken before the name is
// moved away, or it would be that of an emptied string.
AnimatorControllerParameter Def(std::string name, Type type, float f = 0.0f, int i = 0) {
    AnimatorControllerParameter d;
    d.nameHash = engine::AnimatorStringToHash(name);
    d.name = std::move(name);
    d.type = type;
    d.defaultFloat = f;
    d.defaultInt = i;
    return d;
}

// Bind takes the new definitions, the old ones and the old values. A value is carried over when
// name and type both match, wherever it stands; otherwise the new default applies.
TEST(ParameterStore, RebindingKeepsOnlyTheValuesOfTheSameNameAndType) {
    const AnimatorParameters::ParameterDefs before{
        Def("Speed", Type::Float, 1.0f), Def("Jumps", Type::Int, 0.0f, 2), Def("Mode", Type::Int)};
    AnimatorParameters old;
    // With nothing to carry over, every parameter starts at its default.
    old.Bind(before, {}, {});
    ASSERT_EQ(old.size(), 3u);
    EXPECT_FLOAT_EQ(old[0].f, 1.0f);
    EXPECT_EQ(old[1].i, 2);
    old.SetFloat(0, 7.0f);
    old[1].i = 5;
    old[2].i = 9;

    const AnimatorParameters::ParameterDefs after{
        Def("Mode", Type::Float, 0.5f), Def("Speed", Type::Float, 3.0f), Def("Jumps", Type::Int)};
    AnimatorParameters rebound;
    rebound.Bind(after, before, old);
    EXPECT_FLOAT_EQ(rebound[0].f, 0.5f) << "same name, another type: the default";
    EXPECT_FLOAT_EQ(rebound[1].f, 7.0f) << "kept though it moved";
    EXPECT_EQ(rebound[2].i, 5);
    // Reset ignores carried values and goes by the definitions given: "Jumps" falls to 0, not to
    // its earlier default of 2.
    rebound.Reset(after);
    EXPECT_FLOAT_EQ(rebound[1].f, 3.0f);
    EXPECT_EQ(rebound[2].i, 0);
}

TEST(ParameterStore, DampedWritesMoveTowardTheTargetAndAPlainWriteStopsThem) {
    AnimatorParameters p;
    p.Bind({Def("Blend", Type::Float)}, {}, {});
    // Six frames are 0.1 s, half of the damp time, so the value is on its way but not there.
    for (int frame = 0; frame < 6; ++frame) p.SetFloatDamped(0, 1.0f, 0.2f, 1.0f / 60.0f);
    EXPECT_GT(p[0].f, 0.0f);
    EXPECT_LT(p[0].f, 1.0f);
    EXPECT_GT(p[0].velocity, 0.0f);
    p.SetFloatDamped(0, 0.25f, 0.0f, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(p[0].f, 0.25f) << "no damp time: written at once";
    // The velocity is cleared too, so a later damped write starts from rest.
    EXPECT_FLOAT_EQ(p[0].velocity, 0.0f);
    EXPECT_FLOAT_EQ(p.FloatOr(0, 9.0f), 0.25f);
    // An index below zero or past the end gives the fallback.
    EXPECT_FLOAT_EQ(p.FloatOr(-1, 9.0f), 9.0f);
    EXPECT_FLOAT_EQ(p.FloatOr(1, 9.0f), 9.0f);
}

// The rule works in one direction: a trigger may be asked for as a bool, but a bool is refused as
// a trigger, and int and float are not converted.
TEST(ParameterStore, ATriggerIsReadAsABoolButNothingElseCrossesTypes) {
    struct Case {
        Type actual, asked;
        bool accepted;
    };
    const Case cases[] = {{Type::Float, Type::Float, true},   {Type::Trigger, Type::Bool, true},
                          {Type::Bool, Type::Trigger, false}, {Type::Int, Type::Float, false},
                          {Type::Float, Type::Int, false},    {Type::Trigger, Type::Trigger, true}};
    for (const Case& c : cases)
        EXPECT_EQ(AnimatorParameters::Accepts(c.actual, c.asked), c.accepted)
            << int(c.actual) << " asked as " << int(c.asked);
}

}  // namespace
