// The sandbox (build index 4): open ground with ramps and obstacles on a baked navigation mesh,
// the first-person player, the parked car, and the sandbox screen: a spawn button per nextbot
// skin showing its picture, allies, box kinds, the car, start-fight, clean-up and the menu; and
// the pause screen.
#include <string>

#include "actors/player.h"
#include "character/character.h"
#include "character/cursor_release.h"
#include "content/actor_templates.h"
#include "content/car_prefab.h"
#include "content/catalogue.h"
#include "content/match_screens.h"
#include "content/pause_screen.h"
#include "content/physics_gun_aids.h"
#include "content/player_character.h"
#include "content/primitive_shapes.h"
#include "content/projectile_templates.h"
#include "content/scenery_props.h"
#include "content/scenes.h"
#include "content/surface_textures.h"
#include "content/ui_kit.h"
#include "matches/active_boosts.h"
#include "matches/car_controller.h"
#include "matches/car_speedometer.h"
#include "matches/match_pause.h"
#include "matches/sandbox_level.h"
#include "platform/core/engine.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/render.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/game_manager.h"
#include "progression/next_skin.h"
#include "progression/player_next_skin.h"

namespace content {

namespace {

using namespace engine;

// The ground slab runs from -40 to 40 on x and z. The ramps, obstacles and props below use fixed
// coordinates reaching out to 34, so shrinking this value does not pull them in with it.
constexpr float kGroundHalfSize = 40.0f;
// Shared by AddButton for the button and its caption. The rows and columns below step by 200
// across and 90 up or down, leaving gaps of 10 and 18 between buttons, so a larger size needs
// wider steps too.
const Vector2 kButtonSize{190.0f, 72.0f};

// The size goes into the object's scale, so the one unit cube serves as both collider and visible
// shape and the two cannot drift apart. The position is the centre of the box, not its foot.
GameObject& Solid(World& world, const char* name, const Vector3& position, const Vector3& size,
                  std::shared_ptr<Material> look, const Vector3& euler = Vector3(0.0f)) {
    GameObject& go = world.CreateGameObject(name);
    go.transform().set_position(position);
    go.transform().set_eulerAngles(euler);
    go.transform().set_localScale(size);
    go.AddComponent<BoxCollider>();
    AddShape(go, PrimitiveType::Cube, std::move(look));
    return go;
}

void BuildGround(World& world) {
    // Centred half a unit down with a thickness of 1, so the top face lies at y = 0, the height
    // from which the rest of the scene is placed.
    Solid(world, "Ground", Vector3(0.0f, -0.5f, 0.0f),
          Vector3(2.0f * kGroundHalfSize, 1.0f, 2.0f * kGroundHalfSize),
          PatternMaterial(Pattern::Grass, Color::white(), 3.0f));
    const auto ramp = PatternMaterial(Pattern::Concrete, Color(0.95f, 0.92f, 0.88f), 3.0f);
    const auto obstacle = PatternMaterial(Pattern::Brick, Color::white(), 3.0f);
    for (int i = 0; i < 3; ++i) {
        const float x = -16.0f + 16.0f * float(i);
        // At 12 degrees the 9 long slab rises or drops about 0.94 from its centre to each end.
        // With the centre at 0.6, the top face starts about 0.14 under the ground and ends near
        // 1.73, so the low edge leaves no step to climb.
        Solid(world, ("Ramp " + std::to_string(i + 1)).c_str(), Vector3(x, 0.6f, 20.0f),
              Vector3(5.0f, 0.4f, 9.0f), ramp, Vector3(-12.0f, 0.0f, 0.0f));
    }
    for (int i = 0; i < 4; ++i) {
        // The index gives the four corners of a rectangle: 0 is (-14, -12), 1 is (14, -12), 2 is
        // (-14, -24) and 3 is (14, -24). A height of 2 centred at y = 1 stands them on the ground.
        const float x = i % 2 ? 14.0f : -14.0f;
        const float z = i < 2 ? -12.0f : -24.0f;
        Solid(world, ("Obstacle " + std::to_string(i + 1)).c_str(), Vector3(x, 1.0f, z),
              Vector3(3.0f, 2.0f, 3.0f), obstacle);
    }
    // Scenery along the edges, clear of the middle where things are spawned and fought over.
    const struct {
        Prop prop;
        Vector3 at;
        float yaw;
    } props[] = {{Prop::Tree, {-30, 0, -30}, 0},     {Prop::Tree, {30, 0, -30}, 0},
                 {Prop::Tree, {-30, 0, 30}, 0},      {Prop::Tree, {30, 0, 30}, 0},
                 {Prop::Tree, {-34, 0, 2}, 0},       {Prop::Tree, {34, 0, -2}, 0},
                 {Prop::LampPost, {-8, 0, 30}, -90}, {Prop::LampPost, {8, 0, 30}, -90},
                 {Prop::Bench, {0, 0, 31}, 180},     {Prop::Planter, {-25, 0, 10}, 0},
                 {Prop::Planter, {25, 0, 10}, 0},    {Prop::Barrels, {20, 0, -32}, 0},
                 {Prop::Pallet, {-20, 0, -32}, 0},   {Prop::CrateStack, {-32, 0, -14}, 90},
                 {Prop::Pallet, {32, 0, 14}, 90},    {Prop::Bin, {10, 0, 31}, 0}};
    for (const auto& p : props) PlaceProp(world, p.prop, p.at, p.yaw);
}

Prefab CratePrefab() {
    return Prefab("Crate", [](GameObject& root) {
        root.set_tag("Wood");
        root.AddComponent<BoxCollider>();
        root.AddComponent<Rigidbody>().set_mass(2.0f);
        // Made the first time a crate is built and then shared by the later ones, so a change to
        // this material shows on all of them.
        static const auto wood = PatternMaterial(Pattern::Wood, Color(0.95f, 0.8f, 0.6f), 0.0f);
        AddShape(root, PrimitiveType::Cube, wood);
    });
}

// The car waits, parked and hidden, until the player calls it.
GameObject& BuildCar() {
    GameObject& root = Instantiate(CarPrefab(), Vector3(0.0f), QuaternionIdentity());
    // An inactive object is passed over by ordinary component lookups, which is why
    // BuildCarControls asks for inactive children as well.
    root.SetActive(false);
    return root;
}

// Both anchors are set to the same point, so the size is the real size of the rect and does not
// stretch with the parent. The position is an offset from that point: anchor (0, 1) with (110,
// -150) means 110 right of and 150 below the parent's top left corner.
RectTransform& Place(GameObject& go, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform& rt = EnsureRectTransform(go);
    rt.set_anchorMax(anchor);
    rt.set_anchorMin(anchor);
    rt.set_anchoredPosition(position);
    rt.set_sizeDelta(size);
    return rt;
}

// Covers the whole canvas, so children can anchor to the screen's edges and corners through it. A
// panel made with shown false is switched off before its children are added, and they appear once
// it is activated.
GameObject& Panel(GameObject& canvas, const char* name, bool shown) {
    GameObject& go = World::current().CreateGameObject(name, &canvas.transform());
    EnsureRectTransform(go).StretchToParent();
    go.SetActive(shown);
    return go;
}

Text& Label(GameObject& parent, const char* name, const std::string& text, Vector2 anchor,
            Vector2 position, Vector2 size, int fontSize = 30) {
    GameObject& go = World::current().CreateGameObject(name, &parent.transform());
    Place(go, anchor, position, size);
    Text& label = go.AddComponent<Text>();
    label.set_fontSize(fontSize);
    label.set_alignment(TextAnchor::MiddleCenter);
    label.set_color(Color::white());
    // A button's caption is as large as the button and lies over it, so it must let the pointer
    // through to the Image behind.
    label.set_raycastTarget(false);
    label.set_text(text);
    return label;
}

Button& AddButton(GameObject& parent, const std::string& name, const std::string& text,
                  Vector2 anchor, Vector2 position, std::function<void()> onClick,
                  Color colour = Color(0.15f, 0.2f, 0.3f, 0.85f)) {
    GameObject& go = World::current().CreateGameObject(name, &parent.transform());
    Place(go, anchor, position, kButtonSize);
    go.AddComponent<Image>().set_color(colour);
    Button& button = ui::ClickingButton(go);
    button.onClick.AddListener(std::move(onClick));
    Label(go, "Label", text, {0.5f, 0.5f}, {0.0f, 0.0f}, kButtonSize, 26);
    return button;
}

// Pedals under the right thumb, steering under the left; they press the keys the car's
// actions are bound to, so touch and keyboard drive alike.
void BuildCarControls(Transform& panel, SandboxLevel& level) {
    ui::ControlButton(panel, "Btn Light", "左", "<Keyboard>/leftArrow", Vector2(180.0f, 180.0f),
                      190.0f);
    ui::ControlButton(panel, "Btn Right", "右", "<Keyboard>/rightArrow", Vector2(420.0f, 180.0f),
                      190.0f);
    ui::ControlButton(panel, "Btn Break", "刹车", "<Keyboard>/downArrow", Vector2(1480.0f, 170.0f),
                      170.0f);
    ui::ControlButton(panel, "Btn Throttle", "油门", "<Keyboard>/upArrow", Vector2(1730.0f, 220.0f),
                      210.0f);
    Text& speed =
        ui::Label(panel, "Car Speed", "0 km/h", Vector2(960.0f, 90.0f), Vector2(400.0f, 80.0f), 48);
    auto& meter = speed.gameObject().AddComponent<CarSpeedometer>();
    meter.label = speed;
    // The car is still inactive here, so the search has to include inactive objects. level.Car
    // must be set before the screen is built; otherwise the meter is left without a car.
    if (GameObject* car = level.Car.get())
        meter.car = car->GetComponentInChildren<CarController>(true);
}

// The tutorial's last page asks for its target to be shot first: it waits for its button, with
// the cursor free, only once the target is down.
class ReleaseOnceShot : public Component {
public:
    // An empty reference counts as a target that is down, so a missing or destroyed target cannot
    // keep the cursor locked on this page.
    Ref<GameObject> target;
    Ref<Velmora::Brackfield::CursorRelease> release;
    void Update() override {
        GameObject* t = target.get();
        // Decided anew each frame: the cursor is held while the target is active and freed once it
        // is gone or switched off. Should the target become active again, the release is turned
        // off again.
        if (auto* r = release.get()) r->set_enabled(!t || !t->activeInHierarchy());
    }
};

// Builds the panels and stores them in the level, which shows and hides them later. It reads
// level.nextSkins, level.Car and level.TutorialAI while building, so these must be filled in
// first: with no skins set, for instance, the spawn buttons are simply not made.
GameObject& BuildScreen(World& world, SandboxLevel& level) {
    GameObject& canvas = ui::Canvas(world, "Sandbox Canvas");
    // The buttons hold this reference instead of a plain pointer, so a click that comes after the
    // level is gone does nothing.
    Ref<SandboxLevel> lv(level);
    // Turns a method of the level into a click action. The inner lambda copies the reference and
    // the method pointer, because it outlives this function.
    auto call = [lv](void (SandboxLevel::*method)()) {
        return [lv, method] {
            if (SandboxLevel* l = lv.get()) (l->*method)();
        };
    };
    // The same for methods that take an index, which is fixed when the button is made:
    // callWith(&SandboxLevel::SpawnNextbots, 2) gives an action that runs SpawnNextbots(2).
    auto callWith = [lv](void (SandboxLevel::*method)(int32_t), int32_t i) {
        return [lv, method, i] {
            if (SandboxLevel* l = lv.get()) (l->*method)(i);
        };
    };

    GameObject& game = Panel(canvas, "GamePanl", true);
    level.GamePanl = game;
    // The on-foot controls of the timed maps, under the sandbox's own buttons.
    BuildLookPad(game.transform());
    BuildHumanControls(game.transform());
    // Below the weapon display's Tab prompt in the top left corner, untinted so that each face
    // shows as it is.
    for (size_t i = 0; i < level.nextSkins.size(); ++i) {
        const int32_t n = int32_t(i);
        // Eight buttons to a row, counted from the top left corner. Skin 9 has column 9 % 8 = 1
        // and row 9 / 8 = 1, which puts it at x = 310, y = -240.
        Button& button = AddButton(game, "Btn Spawn Nextbot " + std::to_string(i), "", {0.0f, 1.0f},
                                   {110.0f + 200.0f * float(i % 8), -150.0f - 90.0f * float(i / 8)},
                                   callWith(&SandboxLevel::SpawnNextbots, n), Color::white());
        // Pushed in skin order, so NextImage[i] belongs to nextSkins[i]. Only the Image is handed
        // over; no picture is set on it here.
        level.NextImage.push_back(*button.GetComponent<Image>());
    }
    // Down the left side, the lowest clear of the move stick's base.
    const char* boxNames[] = {"木箱", "油桶", "气罐"};
    // The captions follow the order of level.BoxsObj as BuildSandboxScene fills it: crate, barrel,
    // gas tank. Change both together.
    for (int32_t i = 0; i < 3; ++i) {
        AddButton(game, "Btn Box " + std::to_string(i), boxNames[i], {0.0f, 0.5f},
                  {110.0f, 100.0f - 90.0f * float(i)}, callWith(&SandboxLevel::SpawanBox, i));
    }
    // A second row above the bottom one: the right side holds the fire and jump buttons.
    const char* allyNames[] = {"盟友一", "盟友二", "盟友三(广告)"};
    for (int32_t i = 0; i < 3; ++i) {
        AddButton(game, "Btn Ally " + std::to_string(i), allyNames[i], {0.5f, 0.0f},
                  {-300.0f + 200.0f * float(i), 150.0f}, callWith(&SandboxLevel::SpawanMonitor, i));
    }
    // The bottom row has places at x = -300, -100, 100 and 300 from the middle. The last is kept
    // for the get-in button, so the row does not shift when that one appears.
    AddButton(game, "Btn StartFight", "开始战斗", {0.5f, 0.0f}, {-300.0f, 60.0f},
              call(&SandboxLevel::AllAIStartGame), Color(0.6f, 0.2f, 0.15f, 0.9f));
    AddButton(game, "Btn Clean", "清理", {0.5f, 0.0f}, {-100.0f, 60.0f},
              call(&SandboxLevel::CleanObjs));
    AddButton(game, "Btn Car", "召唤汽车(广告)", {0.5f, 0.0f}, {100.0f, 60.0f},
              callWith(&SandboxLevel::SpawanCar, 0));
    // Shown by the player's body while it stands by the car.
    level.CarInBtn = AddButton(game, "Btn CarIn", "上车", {0.5f, 0.0f}, {300.0f, 60.0f},
                               call(&SandboxLevel::InCar))
                         .gameObject();
    // BuildSandboxScene passes this same object to the Player as CarInButton.
    level.CarInBtn->SetActive(false);
    AddButton(game, "Btn Menu", "返回菜单", {1.0f, 1.0f}, {-110.0f, -60.0f},
              call(&SandboxLevel::MenuBtn));
    GameObject& fly = world.CreateGameObject("Fly Energy", &game.transform());
    // Just above the bottom rows: the top edge holds the skin buttons, which hid it there.
    Place(fly, {0.5f, 0.0f}, {0.0f, 215.0f}, {400.0f, 20.0f});
    Image& gauge = fly.AddComponent<Image>();
    gauge.set_color(Color(0.3f, 0.7f, 1.0f, 0.9f));
    // Only a filled image can be drawn in part, which lets the bar grow and shrink with its fill
    // amount while the rect stays 400 wide.
    gauge.set_type(Image::Type::Filled);
    gauge.set_fillMethod(Image::FillMethod::Horizontal);
    level.FlyImage = gauge;
    Text& boostList =
        Label(game, "Active Boosts", "", {0.5f, 0.0f}, {0.0f, 250.0f}, {600.0f, 40.0f}, 26);
    boostList.gameObject().AddComponent<ActiveBoosts>().label = boostList;

    BuildPhysicsGunAids(world, game.transform());

    GameObject& car = Panel(canvas, "CarPanl", false);
    level.CarPanl = car;
    // Sits in the same corner spot as the menu button of the foot panel, so the two panels should
    // not be active together.
    AddButton(car, "Btn CarOut", "下车", {1.0f, 1.0f}, {-110.0f, -60.0f},
              call(&SandboxLevel::OutCar));
    BuildCarControls(car.transform(), level);

    using Velmora::Brackfield::CursorRelease;
    GameObject& respawn = Panel(canvas, "RespawnPanl", false);
    // Placed on the panel itself so that it works only while the panel is shown: the cursor is
    // free for the button and goes back to the game afterwards.
    respawn.AddComponent<CursorRelease>();
    respawn.AddComponent<Image>().set_color(Color(0.0f, 0.0f, 0.0f, 0.6f));
    level.RespawnPanl = respawn;
    Label(respawn, "Title", "你阵亡了", {0.5f, 0.5f}, {0.0f, 80.0f}, {600.0f, 80.0f}, 48);
    AddButton(respawn, "Btn Respawn", "看广告复活", {0.5f, 0.5f}, {0.0f, -40.0f},
              call(&SandboxLevel::PlayerSpawan));

    GameObject& weapon = Panel(canvas, "WeaponPanl", false);
    weapon.AddComponent<CursorRelease>();
    weapon.AddComponent<Image>().set_color(Color(0.0f, 0.0f, 0.0f, 0.6f));
    level.WeaponPanl = weapon;
    Label(weapon, "Title", "免费领取强力武器", {0.5f, 0.5f}, {0.0f, 80.0f}, {600.0f, 80.0f}, 44);
    AddButton(weapon, "Btn AdsStrongWeapon", "看视频领取", {0.5f, 0.5f}, {0.0f, -40.0f},
              call(&SandboxLevel::AdsStrongWeapon), Color(0.2f, 0.6f, 0.3f, 0.9f));
    AddButton(weapon, "Btn CloseWeaponPanl", "关闭", {0.5f, 0.5f}, {0.0f, -150.0f},
              call(&SandboxLevel::CloseWeaponPanl));

    GameObject& tutorial = Panel(canvas, "TutorialPanl", false);
    level.TutorialPanl = tutorial;
    const char* pages[] = {"点击头像按钮生成不同皮肤的怪物", "点击盟友按钮召唤帮手,再点开始战斗",
                           "射击教程目标,完成教程"};
    for (int32_t i = 0; i < 3; ++i) {
        // Only the first page starts active. The tutorial panel around it is hidden, so activating
        // that panel brings up page 0 by itself.
        GameObject& page = Panel(tutorial, ("Page " + std::to_string(i)).c_str(), i == 0);
        auto& release = page.AddComponent<CursorRelease>();
        if (i == 2) {
            // Off from the start, since the player still has to aim at the target on this page.
            // ReleaseOnceShot switches it on later.
            release.set_enabled(false);
            auto& once = page.AddComponent<ReleaseOnceShot>();
            if (AI* target = level.TutorialAI.get()) once.target = target->gameObject();
            once.release = release;
        }
        Label(page, "Text", pages[i], {0.5f, 0.5f}, {0.0f, 120.0f}, {900.0f, 80.0f}, 36);
        // The first two pages pass their own index to BtnTuorial; the last one ends the tutorial
        // instead. A further page needs this test, the one for i == 2 above and the loop's limit
        // changed together.
        if (i < 2) {
            AddButton(page, "Btn TutorNext " + std::to_string(i), "下一步", {0.5f, 0.5f},
                      {0.0f, 20.0f}, callWith(&SandboxLevel::BtnTuorial, i));
        } else {
            AddButton(page, "Btn TutorEnd", "完成", {0.5f, 0.5f}, {0.0f, 20.0f},
                      call(&SandboxLevel::EndTutorBtn));
        }
        // Pushed in page order, so TutorialPanls[i] is the page whose button passes i.
        level.TutorialPanls.push_back(page);
    }
    return canvas;
}

}  // namespace

// The order matters: the level's lists, car and tutorial target come first, then BuildScreen reads
// them and fills in the panels, and only then can the pause screen and the Player be connected to
// the results.
void BuildSandboxScene(World& world) {
    // The returned system is not used; the call is made for its effect on the world, ahead of the
    // ground and the actors.
    world.GetSubsystem<NavigationSystem>();
    ConfigureActorLayers(world);
    // The menu's manager, with the weapon chosen there; the sandbox is played as a human.
    EnsureGameManager(world).GameMod = PlayerEnum::Hunman;

    RenderSettings::set_skybox(RenderSettings::CreateSkyMaterial());
    RenderSettings::set_fog(true);
    RenderSettings::set_fogColor(Color(0.80f, 0.86f, 0.92f));
    RenderSettings::set_fogDensity(0.01f);
    GameObject& sun = world.CreateGameObject("Sun");
    sun.transform().set_rotation(Euler(40.0f, 290.0f, 0.0f));
    Light& light = sun.AddComponent<Light>();
    light.set_shadows(LightShadows::Soft);
    light.set_shadowStrength(0.85f);
    BuildGround(world);

    SandboxLevel& level = world.CreateGameObject("Sandbox Level").AddComponent<SandboxLevel>();
    // Both pointers are followed without a check, so the player profile and its skin list must
    // exist by the time this scene is built.
    level.nextSkins = PlayerProfile()->PlayerNextSkin->nexts;
    level.NextbotTemplate = NextbotPrefab();
    level.BoxsObj = {CratePrefab(), ExplosiveBarrelPrefab(), GasTankPrefab()};
    // One entry for each of the three ally buttons, so indices 0 to 2 all have a template although
    // it is the same one.
    level.Monitor = {AlliesPrefab(), AlliesPrefab(), AlliesPrefab()};
    level.Car = BuildCar();
    GameObject& spawn = world.CreateGameObject("PlayerSpawnPoint");
    // Slightly above the ground's top at y = 0, so the body does not start out sunk into it.
    spawn.transform().set_position(Vector3(0.0f, 0.05f, -4.0f));
    level.PlayerSpawnPoint = spawn;
    GameObject& body = Instantiate(PlayerCharacterPrefab(PlayerEnum::Hunman),
                                   spawn.transform().position(), QuaternionIdentity());
    level.player = body.GetComponent<Velmora::Brackfield::Character>();
    // Straight ahead of the spawn point, 16 units away, and about 3.6 in front of the middle ramp,
    // whose near edge lies around z = 15.6.
    GameObject& tutorial =
        Instantiate(NextbotPrefab(), Vector3(0.0f, 0.0f, 12.0f), QuaternionIdentity());
    // Must be set before BuildScreen, which copies it into the last tutorial page; without it that
    // page would free the cursor at once.
    level.TutorialAI = *tutorial.GetComponent<AI>();
    GameObject& canvas = BuildScreen(world, level);
    Ref<SandboxLevel> lv(level);
    // Leaves by the same route as the menu button on the foot panel, and likewise does nothing if
    // the level no longer exists.
    MatchPause& pause = BuildPauseScreen(world, [lv] {
        if (SandboxLevel* l = lv.get()) l->MenuBtn();
    });
    pause.players = {body};
    level.pause = pause;
    // Below the menu button on foot and the get-out button in the car.
    PauseButton(canvas.transform(), pause, Vector2(1810.0f, 930.0f));
    // Comes after BuildScreen because the panel and button are created there. The player and the
    // level then share the same two objects, so either can show or hide them.
    if (auto* player = body.GetComponent<Player>()) {
        player->RespawnPanl = level.RespawnPanl;
        player->CarInButton = level.CarInBtn;
    }
}

}  // namespace content
