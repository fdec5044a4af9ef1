/*
 * Exercises the service locator, which stores services under their interface type, and the game
 * mode service that the bootstrap puts into it. Every test starts from a freshly initialized
 * locator and reaches it through Current(). The first group covers registration, refusal, lookup
 * of missing services and removal, with services held by shared pointer or living as components in
 * the world. The second group runs the bootstrap on top of that setup and follows the player
 * character being found, kept and searched for again after its object is destroyed.
 */
#include <gtest/gtest.h>

#include "kit/bootstraper.h"
#include "kit/game_mode_service.h"
#include "kit/service_locator.h"
#include "support/world_fixture.h"

namespace Velmora::Brackfield {
// The character's real base lives with the character; the kit's tests only need one to find.
class CharacterBehaviour : public engine::Component {};
}  // namespace Velmora::Brackfield

namespace {

using namespace Velmora::Brackfield;
using engine::LogType;

class IScoreService : public IGameService {
public:
    virtual int Score() const = 0;
};
// The number tells instances apart, so a test can see which registration answers a lookup.
class FixedScore final : public IScoreService {
public:
    explicit FixedScore(int s) : score(s) {}
    int Score() const override { return score; }
    int score;
};
// This one belongs to its GameObject, so it is registered by reference and not through a shared
// pointer.
class ScoreComponent final : public engine::Component, public IScoreService {
public:
    int Score() const override { return 7; }
};

class ServiceLocatorTest : public nba::testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The locator is shared through Current(), so without this a service registered by one
        // test would still be there in the next.
        ServiceLocator::Initialize();
    }
    ServiceLocator& locator() { return ServiceLocator::Current(); }
};

TEST_F(ServiceLocatorTest, SecondRegistrationIsRefusedAndTheFirstStays) {
    locator().Register<IScoreService>(std::make_shared<FixedScore>(1));
    // The refusal is an error in the log and not an exception, so the caller carries on with the
    // first service still in place.
    locator().Register<IScoreService>(std::make_shared<FixedScore>(2));
    EXPECT_EQ(locator().Get<IScoreService>().Score(), 1);
    EXPECT_TRUE(logged(LogType::Error,
                       "Attempted to register service of type IScoreService which is already "
                       "registered with the ServiceLocator."));
}

TEST_F(ServiceLocatorTest, MissingServiceIsLoggedAndStopsTheCaller) {
    bool reached = false;
    EXPECT_THROW(
        {
            locator().Get<IScoreService>();
            reached = true;
        },
        InvalidOperationException);
    // Get leaves by exception, so code after it never runs with a service that is not there.
    EXPECT_FALSE(reached);
    EXPECT_TRUE(logged(LogType::Error,
                       "You have been warned that: IScoreService not registered with "
                       "ServiceLocator"));
}

TEST_F(ServiceLocatorTest, MissingServiceInAHookIsLoggedAndTheFrameGoesOn) {
    // The counter goes up before Get throws, so it counts every entry into Update, including those
    // that end in the exception.
    struct Asker : engine::Component {
        int updates = 0;
        void Update() override {
            ++updates;
            ServiceLocator::Current().Get<IScoreService>();
        }
    };
    LoadScene([](engine::World& w) { w.CreateGameObject("Asker").AddComponent<Asker>(); });
    // Two frames give two updates and two logged exceptions: a throw in one frame does not stop
    // the component from being updated in the next.
    step(2);
    auto* asker = engine::FindObjectOfType<Asker>();
    ASSERT_NE(asker, nullptr);
    EXPECT_EQ(asker->updates, 2);
    EXPECT_EQ(engine::Log::Count(LogType::Exception), 2);
}

TEST_F(ServiceLocatorTest, UnregisterRemovesTheKeyAndAllowsANewRegistration) {
    locator().Register<IScoreService>(std::make_shared<FixedScore>(1));
    locator().Unregister<IScoreService>();
    EXPECT_FALSE(locator().IsRegistered<IScoreService>());
    EXPECT_THROW(locator().Get<IScoreService>(), InvalidOperationException);
    locator().Register<IScoreService>(std::make_shared<FixedScore>(3));
    EXPECT_EQ(locator().Get<IScoreService>().Score(), 3);
    locator().Unregister<IScoreService>();
    locator().Unregister<IScoreService>();  // absent: nothing happens
}

TEST_F(ServiceLocatorTest, ComponentServiceIsHeldWeakly) {
    auto& go = world().CreateGameObject("Scores");
    locator().Register<IScoreService>(go.AddComponent<ScoreComponent>());
    EXPECT_EQ(locator().Get<IScoreService>().Score(), 7);
    // The check follows a step, by which time the destruction has taken effect.
    engine::Destroy(&go);
    step();
    // The key is still registered but its component is gone, which gives a different exception
    // from the InvalidOperationException of a service that is not registered.
    EXPECT_THROW(locator().Get<IScoreService>(), engine::MissingReferenceException);
}

TEST_F(ServiceLocatorTest, InitializeStartsEmpty) {
    locator().Register<IScoreService>(std::make_shared<FixedScore>(1));
    ServiceLocator::Initialize();
    EXPECT_FALSE(locator().IsRegistered<IScoreService>());
}

class GameModeServiceTest : public ServiceLocatorTest {
protected:
    // The base setup has to come first: it initializes an empty locator, which would drop the
    // service the bootstrap registers.
    void SetUp() override {
        ServiceLocatorTest::SetUp();
        GameModeService::BindCharacterType<CharacterBehaviour>();
        Bootstraper::Initialize();
    }
    void TearDown() override {
        // The finder is set on the class and not on a service instance, so it is cleared here to
        // keep it from reaching later tests.
        GameModeService::SetCharacterFinder({});
        ServiceLocatorTest::TearDown();
    }
    IGameModeService& service() { return locator().Get<IGameModeService>(); }
};

TEST_F(GameModeServiceTest, BootstrapRegistersTheGameModeService) {
    EXPECT_TRUE(locator().IsRegistered<IGameModeService>());
}

TEST_F(GameModeServiceTest, FindsTheCharacterKeepsItAndSearchesAgainOnceItIsGone) {
    // Finding nobody is not remembered: the same service finds the character as soon as one
    // exists.
    EXPECT_EQ(service().GetPlayerCharacter(), nullptr);
    EXPECT_EQ(service().GetPlayerCharacterComponent(), nullptr);
    auto& first = world().CreateGameObject("Player").AddComponent<CharacterBehaviour>();
    EXPECT_EQ(service().GetPlayerCharacter(), &first);
    EXPECT_EQ(service().GetPlayerCharacterComponent(), &first) << "the same one, as a component";
    // Kept while it lives, without a new search.
    auto& second = world().CreateGameObject("Other").AddComponent<CharacterBehaviour>();
    EXPECT_EQ(service().GetPlayerCharacter(), &first);
    engine::Destroy(&first.gameObject());
    step();
    // The destroyed character must not be handed out again; the service searches anew and finds
    // the one that is left.
    EXPECT_EQ(service().GetPlayerCharacter(), &second);
    EXPECT_EQ(service().GetPlayerCharacterComponent(), &second);
}

}  // namespace
