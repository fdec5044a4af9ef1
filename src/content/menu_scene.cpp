// The main menu (build index 0): coins, boosts and rewarded bonuses, the maps with their
// pictures, the mode choice, both preparation panels with their pickers, the shop, the goal
// ladders, the compliance entries, the refusal and confirmation panels and the loading screen,
// over a nextbot that the follow camera circles.
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "bridge/ad_manager.h"
#include "bridge/email_manager.h"
#include "bridge/more_game_manager.h"
#include "bridge/policy_manager.h"
#include "bridge/zhuxiao_manager.h"
#include "content/actor_templates.h"
#include "content/catalogue.h"
#include "content/map_definitions.h"
#include "content/menu_scene.h"
#include "content/pictures.h"
#include "content/primitive_shapes.h"
#include "content/save_notice.h"
#include "content/scenes.h"
#include "content/settings_panel.h"
#include "content/sounds/menu_tune.h"
#include "content/ui_kit.h"
#include "controls/my_camera.h"
#include "frontend/menu_manager.h"
#include "frontend/shop_item.h"
#include "frontend/shop_item_nextbot.h"
#include "matches/level.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/render/render.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/game_manager.h"
#include "progression/mode_xp.h"
#include "progression/next_skin.h"
#include "progression/player_next_skin.h"
#include "progression/player_take.h"
#include "progression/take_item.h"
#include "progression/weapon_item.h"

using namespace engine;

namespace content {

namespace {

const Color kDark(0.12f, 0.13f, 0.18f, 0.96f);
const Color kBlue(0.2f, 0.45f, 0.85f, 1.0f);
using ui::kGreen;
using ui::kGrey;

// "    最佳：1:35 · 40 个" for the map at `buildIndex`, or that it waits for its first run.
std::string HordeBestText(const GameManager& manager, int32_t buildIndex) {
    // Without a game manager's profile, or with no record under this build index, control falls
    // through to the "none yet" text at the end, so the caller gets a printable string in every
    // case. Records are keyed by build index, not by the zero-based menu position.
    if (const PlayerInfo* profile = manager.playerInfo.get()) {
        const auto it = profile->HordeRecords.find(buildIndex);
        if (it != profile->HordeRecords.end())
            return fmt::format("    最佳：{} · {} 个", Level::ClockText(it->second.seconds),
                               it->second.kills);
    }
    return "    最佳：尚无";
}

// Tells the player what is chosen (the line at the bottom, and a frame round the chosen map and
// mode), the XP of the chosen mode, and shows the goal ladder of that mode.
class MenuStatus : public Component {
public:
    // The build functions below fill in these references while they create the widgets. Update
    // skips a label, ladder or frame that is unset, but does nothing at all without `menu`, since
    // the chosen map comes from there.
    Ref<Text> label;
    Ref<Text> xp;
    Ref<MenuManager> menu;
    Ref<GameObject> hunmanLadder;
    Ref<GameObject> nextbotLadder;
    // Entry i frames the map at menu position i.
    std::vector<Ref<GameObject>> mapFrames;
    Ref<GameObject> hunmanFrame;
    Ref<GameObject> nextbotFrame;
    Ref<GameObject> hordeFrame;

    // The display is derived afresh from GameManager and MenuManager on each update, so the
    // buttons never touch the frames or labels themselves. Whatever changes the map or mode, here
    // or elsewhere, shows up at the next update.
    void Update() override {
        GameManager* manager = GameManager::instance.get();
        MenuManager* m = menu.get();
        if (!manager || !m) return;
        // GameMod and Horde are separate settings. Horde wins for the mode name and the frames,
        // while the ladders and the XP still follow GameMod even when the endless mode is chosen.
        const bool human = manager->GameMod == PlayerEnum::Hunman;
        if (Text* text = label.get()) {
            // CurrMap is a build index and starts at 1 for the first map, while titles are looked
            // up by menu position. CurrMap 3 therefore reads title 2, and its best run is looked
            // up under 3.
            const int map = m->CurrMap - 1;
            const char* mode = manager->Horde ? "无尽" : human ? "人类" : "怪物";
            text->set_text("地图：" + MapTitle(map) + "    模式：" + mode +
                           (manager->Horde ? HordeBestText(*manager, m->CurrMap) : ""));
        }
        if (GameObject* h = hunmanLadder.get()) h->SetActive(human);
        if (GameObject* n = nextbotLadder.get()) n->SetActive(!human);
        // Frame i belongs to build index i + 1, so with CurrMap 2 only frame 1 is lit and the rest
        // are switched off.
        for (size_t i = 0; i < mapFrames.size(); ++i) Mark(mapFrames[i], int(i) == m->CurrMap - 1);
        Mark(hunmanFrame, human && !manager->Horde);
        Mark(nextbotFrame, !human && !manager->Horde);
        Mark(hordeFrame, manager->Horde);
        Text* number = xp.get();
        PlayerInfo* profile = manager->playerInfo.get();
        // The pointer is null without a profile, and the number then keeps its last text. ModeXP's
        // result is also checked before it is read.
        const int32_t* modeXP = profile ? ModeXP(*profile, manager->GameMod) : nullptr;
        if (number && modeXP) {
            std::string text = "经验：" + std::to_string(*modeXP);
            // The text is replaced only when the number has changed, which spares the label a
            // needless update on the other frames.
            if (number->text() != text) number->set_text(std::move(text));
        }
    }

private:
    // Compares with activeSelf first, so a frame already in the right state is left alone. An
    // unset reference is ignored.
    static void Mark(const Ref<GameObject>& frame, bool chosen) {
        if (GameObject* go = frame.get(); go && go->activeSelf() != chosen) go->SetActive(chosen);
    }
};

// A bright frame round a button of `size`, hidden until its choice is made.
GameObject& ChosenFrame(Transform& button, Vector2 size) {
    // The frame is centred on the button and 12 larger each way, so it stands out 6 on every side.
    // A 360 x 250 map tile gets a 372 x 262 frame.
    GameObject& frame = ui::Element(button, "Chosen", size * 0.5f, size + Vector2(12.0f, 12.0f));
    const Color gold(1.0f, 0.85f, 0.2f, 1.0f);
    const Vector2 c = frame.GetComponent<RectTransform>()->sizeDelta() * 0.5f;
    const float w = c.x * 2.0f, h = c.y * 2.0f, t = 8.0f;
    // Four thin strips rather than one filled panel, so the button's picture and caption stay
    // visible inside. For the 372 x 262 frame the top strip is centred at (186, 258) and is 372 x
    // 8, its upper edge flush with the frame's.
    for (const auto& [name, at, extent] :
         {std::tuple{"Top", Vector2(c.x, h - t * 0.5f), Vector2(w, t)},
          std::tuple{"Bottom", Vector2(c.x, t * 0.5f), Vector2(w, t)},
          std::tuple{"Left", Vector2(t * 0.5f, c.y), Vector2(t, h)},
          std::tuple{"Right", Vector2(w - t * 0.5f, c.y), Vector2(t, h)}}) {
        // The strips overlap the button's rim and are drawn over it. They must not catch the
        // pointer, or a click on the rim would miss the button.
        ui::Panel(frame.transform(), name, at, extent, gold)
            .GetComponent<Image>()
            ->set_raycastTarget(false);
    }
    frame.SetActive(false);
    return frame;
}

// A coin count that follows the profile's coins, so the menu and every panel that spends them
// show what is left at once, purchase by purchase.
class CoinCount : public Component {
public:
    Ref<Text> label;
    // Polls the profile instead of being told of purchases, so code that spends or adds coins need
    // not know which counters exist. Until a profile is there, the label keeps the "0" it was
    // built with.
    void Update() override {
        GameManager* manager = GameManager::instance.get();
        PlayerInfo* profile = manager ? manager->playerInfo.get() : nullptr;
        Text* text = label.get();
        if (!profile || !text) return;
        std::string coins = std::to_string(profile->Money);
        if (text->text() != coins) text->set_text(std::move(coins));
    }
};

// The coin and its count, at the top left of `root` (the menu, the shop).
Text& Coins(Transform& root, const std::string& prefix) {
    // The count reads beside its coin on every screen: both keep to the left edge.
    ui::PinToSide(ui::Picture(root, prefix + "Coin", CoinPicture(), Vector2(70.0f, 1010.0f),
                              Vector2(80.0f, 80.0f))
                      .gameObject());
    // The prefix keeps the object names of the counters apart: "MoneyText" in the menu, "Shop
    // MoneyText" in the shop. The label is returned for the menu's own reference, and the shop
    // ignores it because CoinCount keeps the text up to date.
    Text& money = ui::Label(root, prefix + "MoneyText", "0", Vector2(260.0f, 1010.0f),
                            Vector2(280.0f, 80.0f), 54, TextAnchor::MiddleLeft);
    ui::PinToSide(money.gameObject());
    money.gameObject().AddComponent<CoinCount>().label = money;
    return money;
}

void BuildBackdrop(World& world) {
    // Set before the camera is made, because the camera's own Skybox component takes this same
    // material from RenderSettings at the end of this function.
    RenderSettings::set_skybox(RenderSettings::CreateSkyMaterial(Color(0.45f, 0.3f, 0.6f, 1.0f),
                                                                 Color(0.95f, 0.6f, 0.45f, 1.0f),
                                                                 Color(0.2f, 0.18f, 0.2f, 1.0f)));
    GameObject& sun = world.CreateGameObject("Sun");
    sun.transform().set_rotation(Euler(50.0f, -30.0f, 0.0f));
    sun.AddComponent<Light>();
    GameObject& floor = world.CreateGameObject("Stage");
    // The floor is 0.1 thick and centred at -0.05, which puts its top at height 0. The crates, 1.5
    // high and centred at 0.75, rest exactly on it.
    floor.transform().set_position(Vector3(0.0f, -0.05f, 0.0f));
    floor.transform().set_localScale(Vector3(30.0f, 0.1f, 30.0f));
    AddShape(floor, PrimitiveType::Cube, Color(0.3f, 0.28f, 0.32f, 1.0f));
    for (int i = 0; i < 6; ++i) {
        GameObject& crate = world.CreateGameObject("Crate");
        // 1.047 is about a third of pi, or 60 degrees, so six crates close the circle of radius 7.
        // Crate 1 stands at about x 3.5, z 6.1. A different number of crates needs a different
        // step.
        const float a = float(i) * 1.047f;
        crate.transform().set_position(Vector3(std::cos(a) * 7.0f, 0.75f, std::sin(a) * 7.0f));
        crate.transform().set_localScale(Vector3(1.5f));
        AddShape(crate, PrimitiveType::Cube, Color(0.55f, 0.38f, 0.2f, 1.0f));
    }

    // The camera circles the middle of the stage; a nextbot there would only peep out between
    // the map tiles.
    GameObject& centre = world.CreateGameObject("Stage Centre");

    GameObject& sky = world.CreateGameObject("Sky View");
    sky.transform().set_position(Vector3(0.0f, 3.0f, -9.0f));
    GameObject& eye = world.CreateGameObject("Main Camera");
    eye.set_tag("MainCamera");
    eye.transform().set_position(Vector3(0.0f, 8.0f, -20.0f));
    eye.AddComponent<Camera>().set_fieldOfView(50.0f);
    MyCamera& follow = eye.AddComponent<MyCamera>();
    // The follow camera is wired by hand here: its state, the empty object it looks to as target,
    // and the sky viewpoint. Moving "Stage Centre" or "Sky View" changes the menu's view, not just
    // an unused marker.
    follow.camearStat = CamearStat::Sky;
    follow.target = centre.transform();
    follow.SkyCamePos = sky.transform();
    follow.Currskybox = eye.AddComponent<Skybox>();
    follow.Currskybox->set_material(RenderSettings::skybox());
}

void BuildTopBar(Transform& root, MenuManager& menu) {
    // The click handlers run long after this function has returned, so each captures its own copy
    // of the Ref. The other build functions follow the same pattern.
    Ref<MenuManager> m(menu);
    menu.MoneyText = Coins(root, "");
    ui::Button(
        root, "Btn BuyMoney", "看视频 金币+100", Vector2(1330.0f, 1010.0f), Vector2(340.0f, 90.0f),
        [m] { m->BuyMoney(); }, kGreen);
    ui::Button(
        root, "Btn AddXP", "看视频 经验+5", Vector2(1700.0f, 1010.0f), Vector2(340.0f, 90.0f),
        [m] { m->AddXP(); }, kGreen);
    ui::Label(root, "Title", "怪物竞技场", Vector2(800.0f, 1010.0f), Vector2(600.0f, 100.0f), 64);
    BuildSaveNotice(root, Vector2(1000.0f, 945.0f), Vector2(900.0f, 40.0f));
}

void BuildBoosts(Transform& root, MenuManager& menu) {
    Ref<MenuManager> m(menu);
    // The price is plain text here and is not read from MenuManager, so a change to what the
    // boosts cost must be repeated in this title.
    ui::Label(root, "Boosts Title", "加成（100金币）", Vector2(190.0f, 890.0f),
              Vector2(340.0f, 60.0f), 36);
    ui::Button(
        root, "Btn BuyWeapon", "武器加成", Vector2(190.0f, 800.0f), Vector2(320.0f, 100.0f),
        [m] { m->BuyWeapon(); }, kBlue);
    ui::Button(
        root, "Btn BuyFly", "飞行加成", Vector2(190.0f, 680.0f), Vector2(320.0f, 100.0f),
        [m] { m->BuyFly(); }, kBlue);
    ui::Button(
        root, "Btn BuySpeed", "速度加成", Vector2(190.0f, 560.0f), Vector2(320.0f, 100.0f),
        [m] { m->BuySpeed(); }, kBlue);
}

void BuildMaps(World& world, Transform& root, MenuManager& menu, MenuStatus& status) {
    Ref<MenuManager> m(menu);
    // Tiles are made only for maps that the count admits, so the length of status.mapFrames equals
    // the number of tiles on screen.
    const int count = MenuMapCount(world.scenes());
    for (int i = 0; i < count; ++i) {
        // Three to a row, the later maps in a second row.
        const Vector2 at(620.0f + 390.0f * float(i % 3), i < 3 ? 700.0f : 400.0f);
        // One picture serves twice: it is shown on the tile, and the click handler keeps it to
        // hand to SetMapImg along with the map choice.
        auto picture = MapPicture(i);
        // The handler passes the zero-based position i, while MenuStatus compares its frame
        // against CurrMap - 1. The grid has just two rows: map 4 lands at (1010, 400), and a map
        // at position 6 would fall on top of position 3 at (620, 400).
        Button& button = ui::Button(
            root, "Btn Map " + std::to_string(i + 1), "", at, Vector2(360.0f, 250.0f),
            [m, i, picture] {
                m->SetMap(i);
                m->SetMapImg(picture);
            },
            kDark);
        ui::Picture(button.transform(), "Picture", picture, Vector2(180.0f, 140.0f),
                    Vector2(340.0f, 190.0f));
        ui::Label(button.transform(), "Name", MapTitle(i), Vector2(180.0f, 25.0f),
                  Vector2(340.0f, 50.0f), 34);
        // Pushed once per pass, so the vector index stays equal to the menu position that
        // MenuStatus relies on. Being added after the picture and the name, the frame is drawn
        // over both.
        status.mapFrames.push_back(ChosenFrame(button.transform(), Vector2(360.0f, 250.0f)));
    }
}

void BuildModeChoice(Transform& root, MenuManager& menu, MenuStatus& status) {
    Ref<MenuManager> m(menu);
    // Shared by the three buttons and their frames; a frame made from another size would no longer
    // surround its button.
    const Vector2 size(250.0f, 100.0f);
    Button& human = ui::Button(
        root, "Btn Mode Hunman", "人类模式", Vector2(480.0f, 200.0f), size,
        [m] { m->SetGameMod(0); }, kBlue);
    // The frame lights up from GameManager's state and not from the click, so a choice that
    // SetGameMod does not carry out is not shown as chosen.
    status.hunmanFrame = ChosenFrame(human.transform(), size);
    Button& nextbot = ui::Button(
        root, "Btn Mode Nextbots", "怪物模式", Vector2(750.0f, 200.0f), size,
        [m] { m->SetGameMod(1); }, Color(0.7f, 0.25f, 0.3f, 1.0f));
    status.nextbotFrame = ChosenFrame(nextbot.transform(), size);
    // Endless mode goes through the same SetGameMod as the other two, with a constant of its own
    // in place of 0 or 1. MenuStatus then recognises it by the manager's Horde flag.
    Button& horde = ui::Button(
        root, "Btn Mode Horde", "无尽模式", Vector2(1020.0f, 200.0f), size,
        [m] { m->SetGameMod(MenuManager::kHordeChoice); }, Color(0.45f, 0.3f, 0.75f, 1.0f));
    status.hordeFrame = ChosenFrame(horde.transform(), size);
    ui::Button(
        root, "Btn StartGame", "开始游戏", Vector2(1350.0f, 200.0f), Vector2(320.0f, 120.0f),
        [m] { m->StartGame(); }, ui::kOrange, 44);
}

// A preparation panel: the picture of the selection between its two arrows, start and back.
GameObject& BuildPreparation(Transform& root, const std::string& name, const char* title,
                             Ref<Image>& picture, std::function<void()> previous,
                             std::function<void()> next, MenuManager& menu) {
    Ref<MenuManager> m(menu);
    GameObject& panel = ui::Screen(root, name);
    GameObject& box =
        ui::Panel(panel.transform(), "Box", ui::kCanvasCentre, Vector2(1100.0f, 760.0f), kDark);
    ui::Label(box.transform(), "Title", title, Vector2(550.0f, 690.0f), Vector2(900.0f, 80.0f), 52);
    // Written straight into the caller's reference, so MenuManager can swap the sprite as the
    // arrows are pressed. It starts with no sprite at all.
    picture = ui::Picture(box.transform(), "Selection", nullptr, Vector2(550.0f, 420.0f),
                          Vector2(520.0f, 360.0f));
    // The panel name is part of every button name, which keeps the buttons of the two preparation
    // panels distinguishable, for example "PlayerPanl Next" and "NextBotPanl Next".
    ui::Button(box.transform(), name + " Previous", "<", Vector2(130.0f, 420.0f),
               Vector2(120.0f, 160.0f), std::move(previous), kGrey, 60);
    ui::Button(box.transform(), name + " Next", ">", Vector2(970.0f, 420.0f),
               Vector2(120.0f, 160.0f), std::move(next), kGrey, 60);
    // Both panels start through the same StartMod. The panel passes nothing about the mode or the
    // selection, so these must already be held by the managers.
    ui::Button(
        box.transform(), name + " Start", "出发", Vector2(750.0f, 110.0f), Vector2(320.0f, 110.0f),
        [m] { m->StartMod(); }, kGreen, 44);
    ui::ToggleButton(box.transform(), name + " Back", "返回", Vector2(330.0f, 110.0f),
                     Vector2(260.0f, 110.0f), panel, false);
    return panel;
}

void BuildPreparations(Transform& root, MenuManager& menu) {
    Ref<MenuManager> m(menu);
    // The first handler goes to the "<" arrow and the second to ">". The methods named Right
    // therefore sit on the left-hand arrow, here and in the skin panel.
    menu.PlayerPanl = BuildPreparation(
        root, "PlayerPanl", "人类模式：选择武器", menu.WeaponSpr, [m] { m->PickUpWeaponRight(); },
        [m] { m->PickUpWeaponLight(); }, menu);
    menu.NextBotPanl = BuildPreparation(
        root, "NextBotPanl", "怪物模式：选择外观", menu.SkinSpr, [m] { m->PickUpSkinRight(); },
        [m] { m->PickUpSkinLight(); }, menu);
}

// Builds one shop card for either kind of goods. Entry is the component that sells, and must offer
// item, NoMoney, Ionc, Pire and BuyItem; Item is the catalogue type, and must have a name. Entry
// is spelled out by the caller, Item is deduced from the pointer.
template <class Entry, class Item>
void ShopEntry(Transform& parent, const std::string& name, const std::shared_ptr<Item>& item,
               const std::shared_ptr<Sprite>& picture, Vector2 at, GameObject& noMoney) {
    GameObject& go = ui::Panel(parent, name, at, Vector2(195.0f, 200.0f), kGrey);
    // The card's background ignores the pointer, which leaves the Buy button as the part meant to
    // be pressed.
    go.GetComponent<Image>()->set_raycastTarget(false);
    Entry& entry = go.AddComponent<Entry>();
    entry.item = item;
    // All cards share one notice, which is why BuildMenuScene has to create it before the shop.
    entry.NoMoney = noMoney;
    entry.Ionc = ui::Picture(go.transform(), "Icon", picture, Vector2(100.0f, 135.0f),
                             Vector2(180.0f, 100.0f));
    ui::Label(go.transform(), "Name", item->name, Vector2(100.0f, 72.0f), Vector2(196.0f, 36.0f),
              24);
    Ref<Entry> ref(entry);
    Button& buy = ui::Button(
        go.transform(), name + " Buy", "", Vector2(100.0f, 28.0f), Vector2(180.0f, 48.0f),
        [ref] { ref->BuyItem(); }, kGreen);
    // Laid over a Buy button that has no caption of its own. It is empty here, and the entry
    // component receives it to write the price.
    entry.Pire =
        ui::Label(buy.transform(), "Price", "", Vector2(90.0f, 24.0f), Vector2(180.0f, 48.0f), 28);
}

GameObject& BuildShop(Transform& root, GameObject& noMoney) {
    GameObject& shop = ui::Screen(root, "ShopPanl", false, kDark);
    ui::Label(shop.transform(), "Title", "商店", Vector2(960.0f, 1020.0f), Vector2(400.0f, 80.0f),
              56);
    Coins(shop.transform(), "Shop ");
    ui::ToggleButton(shop.transform(), "Btn Shop Close", "关闭", Vector2(1780.0f, 1020.0f),
                     Vector2(200.0f, 80.0f), shop, false);
    // Dereferenced without a check, so the profile and its catalogue must exist by now.
    // BuildMenuScene sees to that by calling EnsureGameManager first.
    const PlayerNextSkin& catalogue = *PlayerProfile()->PlayerNextSkin;
    // Five columns of weapons and four of skins, with a margin at both edges.
    ui::Label(shop.transform(), "Weapons", "武器", Vector2(530.0f, 950.0f), Vector2(300.0f, 60.0f),
              40);
    for (size_t i = 0; i < catalogue.weaponItems.size(); ++i) {
        const auto& w = catalogue.weaponItems[i];
        // The integer division gives the row and the remainder the column. Weapon 7 is in column 2
        // of row 1, at (530, 620). Steps of 205 and 210 leave 10 between cards of 195 x 200.
        const Vector2 at(120.0f + 205.0f * float(i % 5), 830.0f - 210.0f * float(i / 5));
        ShopEntry<ShopItem>(shop.transform(), "Weapon " + std::to_string(i + 1), w, w->Icon, at,
                            noMoney);
    }
    ui::Label(shop.transform(), "Skins", "怪物外观", Vector2(1410.0f, 950.0f),
              Vector2(300.0f, 60.0f), 40);
    for (size_t i = 0; i < catalogue.nexts.size(); ++i) {
        const auto& s = catalogue.nexts[i];
        const Vector2 at(1100.0f + 205.0f * float(i % 4), 830.0f - 210.0f * float(i / 4));
        ShopEntry<ShopItemNextbot>(shop.transform(), "Skin " + std::to_string(i + 1), s, s->spr, at,
                                   noMoney);
    }
    // The opening button hangs on the main screen and not on the shop, because a child of the
    // hidden panel would be hidden with it and could not open it.
    ui::ToggleButton(root, "Btn Shop", "商店", Vector2(1730.0f, 800.0f), Vector2(300.0f, 100.0f),
                     shop, true, Color(0.85f, 0.45f, 0.15f, 1.0f));
    return shop;
}

// One ladder of goals: the first bar segment, then a row per goal with its bar and mark.
GameObject& BuildLadder(Transform& parent, const std::string& name, const char* title,
                        const std::vector<std::shared_ptr<PlayerTake>>& goals) {
    GameObject& ladder =
        ui::Element(parent, name, Vector2(960.0f, 520.0f), Vector2(1500.0f, 900.0f));
    ui::Label(ladder.transform(), "Title", title, Vector2(750.0f, 860.0f), Vector2(800.0f, 70.0f),
              44);
    // Captures by reference, which is fine because the lambda is called only inside this function.
    // The goal is shared with the profile, while the row's text is fixed at build time.
    auto row = [&](const std::string& rowName, std::string text, float y, bool first,
                   const std::shared_ptr<PlayerTake>& goal) {
        GameObject& go =
            ui::Element(ladder.transform(), rowName, Vector2(750.0f, y), Vector2(1400.0f, 80.0f));
        ui::Label(go.transform(), "Goal", std::move(text), Vector2(260.0f, 40.0f),
                  Vector2(520.0f, 70.0f), 32, TextAnchor::MiddleLeft);
        TakeItem& item = go.AddComponent<TakeItem>();
        // Marks the row that stands for the stretch from zero to the first goal, so TakeItem can
        // tell it from the row that carries the same goal.
        item.StartTake = first;
        item.takeItem = goal;
        item.value = ui::Bar(go.transform(), "Bar", Vector2(900.0f, 40.0f), Vector2(640.0f, 44.0f),
                             Color(0.95f, 0.75f, 0.2f, 1.0f));
        GameObject& mark = ui::Panel(go.transform(), "Reached", Vector2(1300.0f, 40.0f),
                                     Vector2(60.0f, 60.0f), kGreen);
        item.IconComplete = *mark.GetComponent<Image>();
        ui::Label(mark.transform(), "Tick", "√", Vector2(30.0f, 30.0f), Vector2(60.0f, 60.0f), 40);
    };
    // The starting row borrows the first goal, since its bar leads up to that one. With no goals
    // the pointer is null and this is the only row.
    row(name + " Start", "起点", 780.0f, true, goals.empty() ? nullptr : goals.front());
    for (size_t i = 0; i < goals.size(); ++i) {
        const PlayerTake& g = *goals[i];
        // For an item the weapon's name comes first, then the skin's, then nothing if neither is
        // set; otherwise the coins are named. A goal of 50 XP paying 100 coins reads "经验50
        // 奖励：金币+100".
        std::string reward =
            g.IsItem
                ? "奖励：" + std::string(g.RewardWeapon ? g.RewardWeapon->name
                                                        : (g.NextReward ? g.NextReward->name : ""))
                : "奖励：金币+" + std::to_string(g.RewardMoney);
        // Goal rows start 80 below the starting row and drop by 85 each: 700, 615, 530 and so on.
        // A tenth goal would sit at -65, below the ladder's own area, so longer ladders need a
        // smaller step.
        row(name + " " + std::to_string(i + 1), "经验" + std::to_string(g.TargetXP) + "  " + reward,
            700.0f - 85.0f * float(i), false, goals[i]);
    }
    return ladder;
}

GameObject& BuildGoals(Transform& root, MenuStatus& status) {
    GameObject& goals = ui::Screen(root, "GoalPanl", false, kDark);
    const PlayerInfo& profile = *PlayerProfile();
    // The two ladders occupy the same place on the panel. MenuStatus keeps exactly one of them
    // active by GameMod, even while the panel itself is closed, so the right one is ready when it
    // opens.
    status.hunmanLadder =
        BuildLadder(goals.transform(), "Hunman Goals", "人类目标", profile.PlayerTake);
    status.nextbotLadder =
        BuildLadder(goals.transform(), "Nextbot Goals", "怪物目标", profile.NextBotTake);
    ui::ToggleButton(goals.transform(), "Btn Goals Close", "关闭", Vector2(1780.0f, 1020.0f),
                     Vector2(200.0f, 80.0f), goals, false);
    ui::ToggleButton(root, "Btn Goals", "目标", Vector2(1730.0f, 680.0f), Vector2(300.0f, 100.0f),
                     goals, true, Color(0.85f, 0.45f, 0.15f, 1.0f));
    return goals;
}

GameObject& BuildSettings(Transform& root) {
    GameObject& settings = BuildSettingsPanel(root);
    // The toggle already has its own click action that opens the panel. The listener is added
    // beside it, so one press does both; replacing the action instead would leave the panel shut.
    ui::ToggleButton(root, "Btn Settings", "设置", Vector2(1730.0f, 560.0f),
                     Vector2(300.0f, 100.0f), settings, true, kBlue)
        .onClick.AddListener([] { ADManager::Instance().ShowCtrl(); });
    return settings;
}

void BuildCompliance(Transform& root) {
    // Object names are the native layer's reply addresses.
    GameObject& email =
        ui::Element(root, "EmailManager", Vector2(330.0f, 50.0f), Vector2(620.0f, 60.0f));
    email.AddComponent<Image>().set_color(Color(0.0f, 0.0f, 0.0f, 0.35f));
    // The address strip is a plain element, not made by ui::Button, so it is made clickable here.
    // EmailManager sits on the same object because that object's name is what replies are sent to.
    ui::ClickingButton(email);
    EmailManager& manager = email.AddComponent<EmailManager>();
    manager.EmailNum = ui::Label(email.transform(), "EmailNum", "客服邮箱", Vector2(310.0f, 30.0f),
                                 Vector2(600.0f, 60.0f), 26);
    // Entry appears only in the body and cannot be deduced from the arguments, hence the explicit
    // operator() calls below. The button gets an empty handler, and its behaviour comes from the
    // component put on it.
    auto clickable = [&root]<class Entry>(const char* name, const char* label, float x) {
        Button& button = ui::Button(root, name, label, Vector2(x, 50.0f), Vector2(220.0f, 60.0f),
                                    {}, Color(0.0f, 0.0f, 0.0f, 0.35f), 26);
        button.gameObject().AddComponent<Entry>();
    };
    clickable.operator()<MoreGameManager>("MoreGameManager", "更多游戏", 1230.0f);
    clickable.operator()<PolicyManager>("PolicyManager", "隐私政策", 1480.0f);
    clickable.operator()<ZhuxiaoManager>("ZhuxiaoManager", "注销账号", 1730.0f);
}

void BuildLoading(Transform& root, MenuManager& menu) {
    GameObject& loading =
        ui::Screen(root, "LoadingScreen", false, Color(0.05f, 0.05f, 0.08f, 1.0f));
    menu.loadingScreen = loading;
    // Starts with the picture of menu position 0, so the screen is not blank before a map tile has
    // been clicked.
    menu.LoadingImagle = ui::Picture(loading.transform(), "LoadingImagle", MapPicture(0),
                                     Vector2(960.0f, 600.0f), Vector2(1440.0f, 810.0f));
    ui::Label(loading.transform(), "Loading Text", "加载中……", Vector2(960.0f, 140.0f),
              Vector2(600.0f, 60.0f), 40);
    menu.LoadingBar = ui::Bar(loading.transform(), "LoadingBar", Vector2(960.0f, 80.0f),
                              Vector2(1400.0f, 40.0f), Color(0.3f, 0.8f, 0.4f, 1.0f));
}

}  // namespace

std::string MapTitle(int map) {
    const auto maps = MenuMaps();
    // Callers pass CurrMap - 1, which is -1 when CurrMap is 0. The negative test comes before the
    // cast to size_t, which would turn -1 into a huge index.
    if (map < 0 || map >= int(maps.size())) return "未知地图";
    return maps[size_t(map)].title;
}

int MenuMapCount(const SceneManager& scenes) {
    // The timed maps always; the sandbox and the portal maps once they are part of the game,
    // each only after the one before it, since menu position i loads build index i + 1.
    int count = kTimedMapCount;
    while (count < kMaxMenuMaps && !scenes.NameOf(count + 1).empty()) ++count;
    return count;
}

void BuildMenuScene(World& world) {
    // Has to come first: the shop and the goal panel read the player's profile while they are
    // being built and do not check for its absence.
    EnsureGameManager(world);
    BuildBackdrop(world);
    AudioSource& music = world.CreateGameObject("Menu Music").AddComponent<AudioSource>();
    music.set_group(AudioGroup::Music);
    music.set_loop(true);
    music.set_clip(sounds::MenuTune());

    GameObject& canvas = ui::Canvas(world, "Menu Canvas");
    Transform& root = canvas.transform();
    GameObject& menuObject = world.CreateGameObject("MenuManager");
    MenuManager& menu = menuObject.AddComponent<MenuManager>();

    MenuStatus& status = menuObject.AddComponent<MenuStatus>();
    status.menu = menu;
    BuildTopBar(root, menu);
    // The XP of the chosen mode, under the coins.
    status.xp = ui::Label(root, "XPText", "经验：0", Vector2(240.0f, 945.0f),
                          Vector2(340.0f, 44.0f), 34, TextAnchor::MiddleLeft);
    ui::PinToSide(status.xp->gameObject());
    BuildBoosts(root, menu);
    BuildMaps(world, root, menu, status);
    BuildModeChoice(root, menu, status);
    // The portal maps fly a camera: no weapon or skin to choose, no interstitial before them.
    menu.mapsWithoutPreparation = {kPortalLabBuildIndex, kPortalWorldsBuildIndex};
    status.label =
        ui::Label(root, "Selection", "", Vector2(960.0f, 80.0f), Vector2(900.0f, 60.0f), 34);
    BuildCompliance(root);

    menu.NextBotTip = ui::Notice(root, "NextBotTip", "请先完成教程，再进入怪物模式");
    BuildPreparations(root, menu);
    // One notice with two users: the shop cards get it by reference, and the menu keeps it below
    // for its own purchases.
    GameObject& noMoney = ui::Notice(root, "NoMoneyPanl", "金币不足");
    GameObject& shop = BuildShop(root, noMoney);
    GameObject& goals = BuildGoals(root, status);
    GameObject& settings = BuildSettings(root);
    menu.NoMoneyPanl = noMoney;
    menu.BuyScuPanl = ui::Notice(root, "BuyScuPanl", "购买成功");
    BuildLoading(root, menu);
    // Every panel over the whole main screen, its buttons included, and over the panels it may
    // be opened from: the notices over the shop and the preparation panels, the loading screen
    // over all.
    for (GameObject* panel :
         {menu.PlayerPanl.get(), menu.NextBotPanl.get(), &shop, &goals, &settings,
          menu.NextBotTip.get(), &noMoney, menu.BuyScuPanl.get(), menu.loadingScreen.get()}) {
        // Each call moves a panel to the end of its siblings, so the last in the list ends up on
        // top whatever order they were built in. Without this, buttons such as "Btn Shop", created
        // after their panel, would be drawn over it. A new full-screen panel needs its place in
        // this list.
        if (panel) panel->transform().SetAsLastSibling();
    }
}

}  // namespace content
