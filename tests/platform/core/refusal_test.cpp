// A refused request logs one error that names the component's type, the method and the object,
// returns from the method (with the given value), and leaves what it guarded unchanged.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/refusal.h"
#include "support/world_fixture.h"

namespace {

using namespace engine;

class Gauge : public Component {
public:
    float level = 1.0f;
    void set_level(float value) {
        NBA_REFUSE_IF(!std::isfinite(value) || value < 0.0f,
                      "level must be zero or more, got {}; keeping {}.", value, level);
        level = value;
    }
    // The refusal sits in an if-else chain like any statement.
    int Fill(int litres) {
        if (litres == 0)
            return 0;
        else
            NBA_REFUSE_IF_RETURN(litres < 0, -1, "{} litres cannot be poured out", litres);
        return litres;
    }
};
class FuelGauge : public Gauge {};

class RefusalTest : public nba::testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        LoadScene([](World&) {});
    }
};

TEST_F(RefusalTest, ARefusalNamesTypeMethodAndObjectAndLeavesTheValue) {
    Gauge& gauge = world().CreateGameObject("Tank").AddComponent<Gauge>();
    gauge.set_level(2.0f);
    EXPECT_EQ(Log::Count(LogType::Error), 0);
    gauge.set_level(-3.0f);
    EXPECT_FLOAT_EQ(gauge.level, 2.0f);
    EXPECT_TRUE(logged(LogType::Error,
                       "Gauge.set_level on 'Tank': level must be zero or more, got -3; "
                       "keeping 2."));
    gauge.set_level(NAN);
    EXPECT_EQ(Log::Count(LogType::Error), 2);
    // The type is the component's own, however it is reached.
    FuelGauge& fuel = world().CreateGameObject("Car").AddComponent<FuelGauge>();
    static_cast<Gauge&>(fuel).set_level(-1.0f);
    EXPECT_TRUE(logged(LogType::Error, "FuelGauge.set_level on 'Car':"));
}

TEST_F(RefusalTest, TheReturningFormGivesItsValueAndPassesWhatItDoesNotRefuse) {
    Gauge& gauge = world().CreateGameObject("Tank").AddComponent<Gauge>();
    struct Case {
        int litres, returned;
        bool refused;
    };
    for (const Case c : {Case{.litres = 0, .returned = 0, .refused = false},
                         Case{.litres = 5, .returned = 5, .refused = false},
                         Case{.litres = -5, .returned = -1, .refused = true}}) {
        SCOPED_TRACE(c.litres);
        Log::ClearCapture();
        EXPECT_EQ(gauge.Fill(c.litres), c.returned);
        EXPECT_EQ(logged(LogType::Error, "Gauge.Fill on 'Tank': -5 litres cannot be poured out"),
                  c.refused);
    }
}

}  // namespace
