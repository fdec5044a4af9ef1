// Agents moved by the crowd: paths, arrival, placement, warps and keeping apart.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "nav_world.h"

namespace {

using namespace engine;
using nav_test::NavWorld;

using NavAgent = NavWorld;

TEST_F(NavAgent, WalksAroundTheWallToItsDestination) {
    Bake(nav_test::FloorWithWall());
    NavMeshAgent& agent = Spawn("Walker", {-5, 0, 0});
    ASSERT_TRUE(agent.isOnNavMesh());
    const Vector3 goal(5, 0, 0);
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_LT(Flat(agent.destination(), goal), 0.01f);
    EXPECT_NEAR(agent.destination().y, 0.0f, 0.15f);
    step();
    EXPECT_TRUE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    // The way round an end of the wall is longer than the straight line.
    EXPECT_GT(agent.remainingDistance(), 2.0f * std::hypot(5.0f, nav_test::kWallHalfLength) - 0.5f);

    float lastRemaining = agent.remainingDistance();
    bool turnedTowardMovement = false;
    const bool arrived = RunUntil(20.0f, [&] {
        const Vector3 p = agent.transform().position();
        EXPECT_FALSE(nav_test::InsideWall(p, 0.3f)) << "at " << p.x << ", " << p.z;
        EXPECT_LE(agent.remainingDistance(), lastRemaining + 0.05f);
        lastRemaining = agent.remainingDistance();
        const Vector3 v = agent.velocity();
        if (Magnitude(v) > 1.0f && Dot(agent.transform().forward(), Normalize(v)) > 0.9f)
            turnedTowardMovement = true;
        return !agent.hasPath();
    });
    ASSERT_TRUE(arrived);
    EXPECT_LT(Flat(agent.transform().position(), goal), 0.1f);
    EXPECT_LT(agent.remainingDistance(), 0.1f);
    EXPECT_TRUE(turnedTowardMovement);
    EXPECT_LE(Magnitude(agent.velocity()), agent.speed() + 1e-3f);
    advance(1.0f);
    EXPECT_LT(Magnitude(agent.velocity()), 0.05f);
}

TEST_F(NavAgent, SpeedAndStoppingDistanceShapeTheWalk) {
    Bake(nav_test::FloorWithWall());
    NavMeshAgent& agent = Spawn("Walker", {-5, 0, -8});
    agent.set_speed(2.0f);
    agent.set_stoppingDistance(2.0f);
    ASSERT_TRUE(agent.SetDestination({5, 0, -8}));
    float topSpeed = 0.0f;
    ASSERT_TRUE(RunUntil(15.0f, [&] {
        topSpeed = std::max(topSpeed, Magnitude(agent.velocity()));
        return !agent.hasPath();
    }));
    EXPECT_NEAR(topSpeed, 2.0f, 0.1f);
    const float left = Flat(agent.transform().position(), {5, 0, -8});
    EXPECT_LE(left, 2.05f);
    EXPECT_GT(left, 1.5f);
}

TEST_F(NavAgent, StoppedAgentKeepsItsPathUntilResumed) {
    Bake(nav_test::FloorWithWall());
    NavMeshAgent& agent = Spawn("Walker", {-5, 0, -8});
    ASSERT_TRUE(agent.SetDestination({5, 0, -8}));
    advance(0.5f);
    agent.set_isStopped(true);
    advance(1.0f);
    const Vector3 held = agent.transform().position();
    advance(1.0f);
    EXPECT_LT(Distance(agent.transform().position(), held), 0.01f);
    EXPECT_TRUE(agent.hasPath());
    agent.set_isStopped(false);
    EXPECT_TRUE(RunUntil(10.0f, [&] { return !agent.hasPath(); }));
    EXPECT_LT(Flat(agent.transform().position(), {5, 0, -8}), 0.1f);
}

TEST_F(NavAgent, ResetPathBringsTheAgentToAStop) {
    Bake(nav_test::FloorWithWall());
    NavMeshAgent& agent = Spawn("Walker", {-5, 0, -8});
    ASSERT_TRUE(agent.SetDestination({5, 0, -8}));
    advance(1.0f);
    agent.ResetPath();
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    advance(1.5f);
    const Vector3 stopped = agent.transform().position();
    advance(1.0f);
    EXPECT_LT(Distance(agent.transform().position(), stopped), 0.01f);
    EXPECT_LT(stopped.x, 3.0f);
}

TEST_F(NavAgent, DestinationOffTheMeshLeadsToTheNearestReachablePoint) {
    Bake(nav_test::FloorAndIsland());
    struct Case {
        const char* name;
        Vector3 target;
        Vector3 reached;
        NavMeshPathStatus status;
    };
    const Case cases[] = {
        {"beyond the floor's edge", {13, 0, -6}, {9.3f, 0, -6}, NavMeshPathStatus::PathComplete},
        {"high above the floor", {-4, 12, 4}, {-4, 0, 4}, NavMeshPathStatus::PathComplete},
        {"on an island out of reach", {20, 0, 0}, {9.3f, 0, 0}, NavMeshPathStatus::PathPartial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshAgent& agent = Spawn(c.name, {0, 0, 0});
        ASSERT_TRUE(agent.SetDestination(c.target));
        EXPECT_TRUE(RunUntil(15.0f, [&] { return !agent.hasPath() && !agent.pathPending(); }));
        EXPECT_EQ(agent.pathStatus(), c.status) << ToString(agent.pathStatus());
        EXPECT_LT(Flat(agent.transform().position(), c.reached), agent.radius());
        Destroy(&agent.gameObject());
        step();
    }
    EXPECT_FALSE(logged(LogType::Warning, "no part of the navigation mesh"));
}

TEST_F(NavAgent, AskingEveryFrameStillArrives) {
    // Scripts chasing something set the destination every frame; the plan must survive that.
    Bake(nav_test::FloorWithWall());
    NavMeshAgent& agent = Spawn("Chaser", {-5, 0, 0});
    const Vector3 edge(13, 0, 3);  // off the floor: walks to the edge and stays arrived there
    EXPECT_TRUE(RunUntil(20.0f, [&] {
        EXPECT_TRUE(agent.SetDestination(edge));
        return !agent.hasPath() && !agent.pathPending();
    }));
    // The crowd keeps agents off the mesh's edge: it stops within a radius of the end.
    EXPECT_LT(Flat(agent.transform().position(), {9.3f, 0, 3}), agent.radius());
    step(30);
    EXPECT_FALSE(agent.hasPath());

    // A target that moves a little each frame is followed to where it stops.
    Vector3 target(5, 0, -8);
    for (int i = 0; i < 240; ++i) {
        target.x -= 0.02f;
        agent.SetDestination(target);
        step();
    }
    EXPECT_TRUE(RunUntil(10.0f, [&] { return !agent.hasPath(); }));
    EXPECT_LT(Flat(agent.transform().position(), target), 0.1f);
}

TEST_F(NavAgent, DestinationFarFromAnyMeshIsRefusedWithAWarning) {
    Bake(nav_test::FloorWithWall());
    NavMeshAgent& agent = Spawn("Walker", {-5, 0, -8});
    EXPECT_FALSE(agent.SetDestination({500, 0, 500}));
    EXPECT_TRUE(logged(LogType::Warning, "no part of the navigation mesh"));
    EXPECT_FALSE(agent.hasPath());
    advance(0.5f);
    EXPECT_LT(Flat(agent.transform().position(), {-5, 0, -8}), 0.01f);
}

TEST_F(NavAgent, WarpMovesOntoTheMeshOrRefuses) {
    Bake(nav_test::FloorWithWall());
    NavMeshAgent& agent = Spawn("Walker", {-5, 0, -8});
    ASSERT_TRUE(agent.SetDestination({5, 0, -8}));
    advance(0.5f);

    ASSERT_TRUE(agent.Warp({6, 0.5f, 6}));
    EXPECT_LT(Distance(agent.transform().position(), {6, 0, 6}), 0.15f);
    EXPECT_FALSE(agent.hasPath());  // a warp forgets the path
    advance(1.0f);
    EXPECT_LT(Flat(agent.transform().position(), {6, 0, 6}), 0.01f);

    const Vector3 before = agent.transform().position();
    EXPECT_FALSE(agent.Warp({4, 2, -70}));
    EXPECT_EQ(agent.transform().position(), before);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.Warp({5, 8, 5}));  // high above the floor
    EXPECT_FALSE(agent.Warp({std::numeric_limits<float>::quiet_NaN(), 0, 0}));
    EXPECT_TRUE(logged(LogType::Error, "finite"));
}

TEST_F(NavAgent, AgentOffTheMeshSaysSoUntilPutOnIt) {
    Bake(nav_test::FloorWithWall());
    NavMeshAgent& agent = Spawn("Lost", {40, 0, 40});
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(agent.SetDestination({5, 0, 5}));
    EXPECT_TRUE(logged(LogType::Warning, "off the mesh"));
    step();
    EXPECT_EQ(agent.transform().position(), Vector3(40, 0, 40));  // nothing moves it

    // A script puts it on the floor: it joins and goes where it was asked to.
    agent.transform().set_position({-5, 0, 5});
    step();
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(RunUntil(10.0f, [&] {
        return Flat(agent.transform().position(), {5, 0, 5}) < 0.1f;
    }));
}

TEST_F(NavAgent, ScriptMovingTheObjectIsFollowed) {
    Bake(nav_test::FloorWithWall());
    NavMeshAgent& agent = Spawn("Walker", {-5, 0, -8});
    ASSERT_TRUE(agent.SetDestination({5, 0, -8}));
    advance(0.5f);
    // A level moves it, as when it is revived at a spawn point; it carries on from there.
    agent.transform().set_position({-5, 0, 8});
    step();
    EXPECT_LT(Flat(agent.transform().position(), {-5, 0, 8}), 0.2f);
    EXPECT_TRUE(agent.hasPath() || agent.pathPending());
    EXPECT_TRUE(RunUntil(15.0f, [&] { return !agent.hasPath(); }));
    EXPECT_LT(Flat(agent.transform().position(), {5, 0, -8}), 0.1f);
    // Turning the object is not a move: the path is kept.
    ASSERT_TRUE(agent.SetDestination({-5, 0, -8}));
    advance(0.3f);
    const float remaining = agent.remainingDistance();
    agent.transform().set_rotation(Euler(0, 90, 0));
    step(NavigationSystem::kLongestUpdatePeriod);  // nothing sees it: it moves in turns
    EXPECT_TRUE(agent.hasPath());
    EXPECT_LT(agent.remainingDistance(), remaining);
}

TEST_F(NavAgent, AgentsSentToTheSamePointDoNotOverlap) {
    Bake(nav_test::FloorWithWall());
    world().GetSubsystem<NavigationSystem>().SetFocus(Vector3(0, 0, -8));  // the player, near
    NavMeshAgent& a = Spawn("A", {-6, 0, -8});
    NavMeshAgent& b = Spawn("B", {6, 0, -8});
    const Vector3 goal(0, 0, -8);
    ASSERT_TRUE(a.SetDestination(goal));
    ASSERT_TRUE(b.SetDestination(goal));
    float closest = std::numeric_limits<float>::max();
    advance(3.0f);
    for (int i = 0; i < 300; ++i) {
        step();
        closest = std::min(closest, Flat(a.transform().position(), b.transform().position()));
    }
    EXPECT_GE(closest, 0.9f * (a.radius() + b.radius()));
    // Both ended up at the goal as far as the other lets them.
    EXPECT_LT(Flat(a.transform().position(), goal), 1.5f);
    EXPECT_LT(Flat(b.transform().position(), goal), 1.5f);
}

// Agents near the focus keep clear of each other; farther ones steer with less care, and the
// farthest (or all, when nothing sees or hears them) walk alone and meet where they were sent.
// Without a player the main camera is the focus. Wherever it is, and when it moves on in the
// middle of a walk, they get around the wall and arrive.
TEST_F(NavAgent, SteeringQualityByDistanceKeepsNearAgentsApartAndAllArriving) {
    struct Case {
        const char* name;
        std::optional<Vector3> focus = std::nullopt, focusLater = std::nullopt,
                               camera = std::nullopt;
        bool apart = false;  // whether the two sent to one point keep clear of each other
        ObstacleAvoidanceType care = ObstacleAvoidanceType::High;
        bool levelOfDetail = true;
    };
    const Case cases[] = {
        {.name = "focus among them", .focus = Vector3(0, 0, -8), .apart = true},
        {.name = "focus a little away", .focus = Vector3(30, 0, 0), .apart = true},
        {.name = "focus far away", .focus = Vector3(200, 0, 0), .apart = false},
        {.name = "no focus and no camera", .apart = false},
        {.name = "no focus, the main camera above them",
         .camera = Vector3(0, 6, -8),
         .apart = true},
        {.name = "focus leaves",
         .focus = Vector3(0, 0, -8),
         .focusLater = Vector3(200, 0, 0),
         .apart = false},
        {.name = "focus arrives",
         .focus = Vector3(200, 0, 0),
         .focusLater = Vector3(0, 0, -8),
         .apart = true},
        {.name = "set to no avoidance, focus among them",
         .focus = Vector3(0, 0, -8),
         .apart = false,
         .care = ObstacleAvoidanceType::None},
        {.name = "set to low quality, focus among them",
         .focus = Vector3(0, 0, -8),
         .apart = true,
         .care = ObstacleAvoidanceType::Low},
        {.name = "focus far away, no level of detail",
         .focus = Vector3(200, 0, 0),
         .apart = true,
         .levelOfDetail = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadScene([](World&) {});
        Bake(nav_test::FloorWithWall());
        NavigationSystem& nav = world().GetSubsystem<NavigationSystem>();
        nav.set_levelOfDetail(c.levelOfDetail);
        if (c.focus) nav.SetFocus(*c.focus);
        if (c.camera) {
            GameObject& eye = world().CreateGameObject("Main Camera");
            eye.set_tag("MainCamera");
            eye.transform().set_position(*c.camera);
        }
        NavMeshAgent& a = Spawn("A", {-6, 0, -8});
        NavMeshAgent& b = Spawn("B", {6, 0, -8});
        NavMeshAgent& walker = Spawn("Walker", {-5, 0, 0});
        for (NavMeshAgent* agent : {&a, &b, &walker}) agent->set_obstacleAvoidanceType(c.care);
        const Vector3 meet(0, 0, -8), goal(5, 0, 0);
        ASSERT_TRUE(a.SetDestination(meet));
        ASSERT_TRUE(b.SetDestination(meet));
        ASSERT_TRUE(walker.SetDestination(goal));
        float closest = std::numeric_limits<float>::max();
        for (int i = 0; i < 600; ++i) {
            if (i == 60 && c.focusLater) nav.SetFocus(*c.focusLater);
            step();
            closest = std::min(closest, Flat(a.transform().position(), b.transform().position()));
            EXPECT_FALSE(nav_test::InsideWall(walker.transform().position(), 0.3f));
        }
        if (c.apart)
            EXPECT_GE(closest, 0.9f * (a.radius() + b.radius()));
        else
            EXPECT_LT(closest, 0.5f * (a.radius() + b.radius())) << "they did not walk alone";
        EXPECT_LT(Flat(a.transform().position(), meet), 1.5f);
        EXPECT_LT(Flat(b.transform().position(), meet), 1.5f);
        EXPECT_LT(Flat(walker.transform().position(), goal), 0.1f);
        nav.ClearFocus();
        nav.set_levelOfDetail(true);
    }
}

// Agents far from the focus move every few frames, in turns by direction, and make up the time
// they skipped: near ones move every frame, none waits longer than its period, a farther one
// moves only on frames when the nearer ones in its direction do too, and all arrive when they
// would have without turns. The farthest walk alone, in turns too; without a focus all walk
// alone, in turns by their slots.
TEST_F(NavAgent, FarAgentsMoveInTurnsAndArriveInTime) {
    NavMeshGeometry map;
    nav_test::AddFloor(map, Vector3(0.0f), 140.0f);
    Bake(map);
    NavigationSystem& nav = world().GetSubsystem<NavigationSystem>();
    // Along one ray from the focus, each walking 8 m outward inside its ring.
    const Vector3 ray = Normalize(Vector3(1.0f, 0.0f, 0.3f));
    struct Walker {
        float from;  // metres from the focus
        int period;  // frames between moves while a focus is set
    };
    const Walker walkers[] = {{.from = 2.0f, .period = 1},
                              {.from = 14.0f, .period = 2},
                              {.from = 27.0f, .period = 4},
                              {.from = 52.0f, .period = 8}};  // alone
    for (bool focused : {true, false}) {
        SCOPED_TRACE(focused ? "focus at the origin" : "no focus");
        if (focused)
            nav.SetFocus(Vector3(0.0f));
        else
            nav.ClearFocus();
        struct Track {
            NavMeshAgent* agent;
            Vector3 goal, last;
            int period;
            int moves = 0, longestWait = 0, waited = 0;
            float arrivedAt = -1.0f;
        };
        std::vector<Track> tracks;
        for (const Walker& w : walkers) {
            NavMeshAgent& agent = Spawn("Walker", ray * w.from);
            const Vector3 goal = ray * (w.from + 8.0f);
            ASSERT_TRUE(agent.SetDestination(goal));
            tracks.push_back(
                {.agent = &agent,
                 .goal = goal,
                 .last = agent.transform().position(),
                 .period = focused ? w.period : NavigationSystem::kLongestUpdatePeriod});
        }
        step(3);  // the paths are planned
        for (Track& t : tracks) t.last = t.agent->transform().position();
        bool innerMissed = false;
        for (int frame = 0; frame < 240; ++frame) {
            step();
            bool innerMoved = true;
            for (Track& t : tracks) {
                const Vector3 now = t.agent->transform().position();
                const bool moved = Distance(now, t.last) > 1e-5f;
                t.last = now;
                if (t.arrivedAt < 0.0f && Flat(now, t.goal) < 0.1f) t.arrivedAt = frame * kFrame;
                if (t.arrivedAt >= 0.0f) continue;
                if (moved) {
                    ++t.moves;
                    t.waited = 0;
                    if (!innerMoved && focused) innerMissed = true;
                } else {
                    t.longestWait = std::max(t.longestWait, ++t.waited);
                }
                innerMoved = moved;
            }
        }
        EXPECT_FALSE(innerMissed) << "a farther agent moved in a frame a nearer one did not";
        const float nearArrival = tracks[0].arrivedAt;
        ASSERT_GT(nearArrival, 0.0f);
        for (const Track& t : tracks) {
            SCOPED_TRACE(testing::Message() << "period " << t.period);
            EXPECT_GT(t.arrivedAt, 0.0f) << "did not arrive";
            EXPECT_NEAR(t.arrivedAt, nearArrival, 0.25f);
            EXPECT_LE(t.longestWait, t.period - 1);
            // It did skip frames: about one move in `period` on the way.
            const float frames = t.arrivedAt / kFrame;
            EXPECT_LE(float(t.moves), frames / float(t.period) + 2.0f);
        }
        for (Track& t : tracks) DestroyImmediate(&t.agent->gameObject());
    }
    nav.ClearFocus();
}

TEST_F(NavAgent, InactiveOrDestroyedAgentsLeaveTheCrowd) {
    Bake(nav_test::FloorWithWall());
    world().GetSubsystem<NavigationSystem>().SetFocus(Vector3(0, 0, -8));  // the player, near
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        NavMeshAgent& blocker = Spawn("Blocker", {0, 0, -8});
        NavMeshAgent& walker = Spawn("Walker", {-6, 0, -8});
        step();
        // With the blocker there, the walker cannot reach the blocker's place.
        ASSERT_TRUE(walker.SetDestination({0, 0, -8}));
        advance(4.0f);
        EXPECT_GT(Flat(walker.transform().position(), {0, 0, -8}), 0.8f);
        if (destroy)
            Destroy(&blocker.gameObject());
        else
            blocker.gameObject().SetActive(false);
        step();
        if (!destroy) {
            EXPECT_FALSE(blocker.isOnNavMesh());
        }
        ASSERT_TRUE(walker.SetDestination({0, 0, -8}));
        EXPECT_TRUE(RunUntil(5.0f, [&] {
            return Flat(walker.transform().position(), {0, 0, -8}) < 0.1f;
        }));
        Destroy(&walker.gameObject());
        if (!destroy) Destroy(&blocker.gameObject());
        step();
    }
    EXPECT_EQ(world().GetSubsystem<NavigationSystem>().agentCount(), 0u);
}

TEST_F(NavAgent, ReactivatedAgentJoinsAgainWhereItIs) {
    Bake(nav_test::FloorWithWall());
    NavMeshAgent& agent = Spawn("Walker", {-5, 0, -8});
    agent.gameObject().SetActive(false);
    agent.transform().set_position({5, 0, 5});
    agent.gameObject().SetActive(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({5, 0, 8}));
    EXPECT_TRUE(RunUntil(5.0f, [&] { return !agent.hasPath(); }));
    EXPECT_LT(Flat(agent.transform().position(), {5, 0, 8}), 0.1f);
}

TEST_F(NavAgent, AgentCreatedBeforeTheMeshJoinsOnceItExists) {
    NavMeshAgent& agent = Spawn("Early", {-5, 0, -8});
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({5, 0, -8}));  // kept for when the agent is placed
    step();
    Bake(nav_test::FloorWithWall());
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(RunUntil(10.0f, [&] {
        return Flat(agent.transform().position(), {5, 0, -8}) < 0.1f;
    }));
    // A new mesh places it again; clearing leaves it off the mesh.
    NavMesh::Clear();
    EXPECT_FALSE(agent.isOnNavMesh());
}

TEST_F(NavAgent, PausedTimeFreezesAgents) {
    Bake(nav_test::FloorWithWall());
    NavMeshAgent& agent = Spawn("Walker", {-5, 0, -8});
    ASSERT_TRUE(agent.SetDestination({5, 0, -8}));
    advance(0.5f);
    Time::set_timeScale(0.0f);
    const Vector3 held = agent.transform().position();
    advance(1.0f);
    EXPECT_EQ(agent.transform().position(), held);
    Time::set_timeScale(1.0f);
    advance(0.5f);
    EXPECT_GT(Flat(agent.transform().position(), held), 0.5f);
}

TEST_F(NavAgent, ManyAgentsAllFindRoom) {
    Bake(nav_test::FloorWithWall());
    // A walker on the left half, then more agents than the crowd first has room for on the right.
    NavMeshAgent& walker = Spawn("Walker", {-8, 0, -8});
    ASSERT_TRUE(walker.SetDestination({-8, 0, 8}));
    std::vector<NavMeshAgent*> crowd;
    const int count = NavigationSystem::kInitialCrowdCapacity * 2 + 10;
    for (int i = 0; i < count; ++i) {
        crowd.push_back(&Spawn("Agent", {1.6f + float(i % 8), 0, -8.6f + float(i / 8)}));
        if (i % 40 == 0) step();
    }
    EXPECT_GT(world().GetSubsystem<NavigationSystem>().crowdCapacity(), count);
    for (NavMeshAgent* a : crowd) EXPECT_TRUE(a->isOnNavMesh());
    // The walker, walking while the crowd grew, still gets where it was sent.
    EXPECT_TRUE(RunUntil(10.0f, [&] { return !walker.hasPath(); }));
    EXPECT_LT(Flat(walker.transform().position(), {-8, 0, 8}), 0.1f);
}

TEST_F(NavAgent, BadSettingsAreRefusedAndLogged) {
    Bake(nav_test::FloorWithWall());
    NavMeshAgent& agent = Spawn("Walker", {-5, 0, -8});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    agent.set_speed(-1.0f);
    agent.set_radius(0.0f);
    agent.set_acceleration(nan);
    agent.set_stoppingDistance(-0.5f);
    EXPECT_EQ(agent.speed(), 3.5f);
    EXPECT_EQ(agent.radius(), 0.5f);
    EXPECT_EQ(agent.acceleration(), 8.0f);
    EXPECT_EQ(agent.stoppingDistance(), 0.0f);
    EXPECT_TRUE(logged(LogType::Error, "speed must be"));
    EXPECT_TRUE(logged(LogType::Error, "radius must be"));
    EXPECT_FALSE(agent.SetDestination({nan, 0, 0}));
    EXPECT_TRUE(logged(LogType::Error, "SetDestination needs a finite point"));
    // The agent still works.
    ASSERT_TRUE(agent.SetDestination({5, 0, -8}));
    EXPECT_TRUE(RunUntil(10.0f, [&] { return !agent.hasPath(); }));
}

}  // namespace
