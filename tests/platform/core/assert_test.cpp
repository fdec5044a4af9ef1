// Internal invariants: checked in debug builds (the debug and asan presets), free elsewhere.
#include <gtest/gtest.h>

#include "platform/core/assert.h"

#if NBA_ASSERTS
TEST(InternalAssertDeathTest, ABrokenInvariantStopsTheProgramWithItsPlace) {
    EXPECT_DEATH(NBA_ASSERT(1 + 1 == 3),
                 "assert_test.cpp:[0-9]+: internal invariant broken: 1 \\+ 1 == 3");
}
TEST(InternalAssert, AHeldInvariantIsCheckedOnce) {
    int checks = 0;
    NBA_ASSERT(++checks == 1);
    EXPECT_EQ(checks, 1);
}
#else
TEST(InternalAssert, TheConditionIsNotEvaluatedInOptimisedBuilds) {
    int checks = 0;
    NBA_ASSERT(++checks == 1);
    EXPECT_EQ(checks, 0);
}
#endif
