// The content tables' rows are whole, and every table that joins on a row finds it: each weapon
// has its icon and its report and is in the shop unless it is one of the slots kept out of it;
// each skin has a face and a voice of its own. One case per row, so a new row that is incomplete
// fails under its own name; and each check is shown failing on a row that lacks what it guards.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/catalogue.h"
#include "content/nextbot_faces.h"
#include "content/skin_definitions.h"
#include "content/sounds/nextbot_voices.h"
#include "content/sounds/weapon_sounds.h"
#include "content/weapon_definitions.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_2d.h"
#include "progression/next_skin.h"
#include "progression/player_info.h"
#include "progression/player_next_skin.h"
#include "progression/weapon_item.h"

namespace {

using content::SkinDefinition;
using content::WeaponDefinition;
using content::WeaponKind;

// Keeps the order of the list, so an expected text must name the parts in the order the checks add
// them. An empty list gives "", which is how a whole row reads.
std::string Joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : ", ") + w;
    return out;
}

// Both the price check and the shop test ask this, so a slot added here needs no price and must
// also be absent from the catalogue.
bool KeptOutOfTheShop(int slot) {
    return slot == content::kFlightRefillSlot || slot == content::kFallbackWeaponSlot ||
           slot == content::kPhysicsGunSlot;
}

// A missing sprite, a missing texture and a fully transparent picture all count as not drawn; one
// pixel with some alpha is enough.
bool Drawn(const std::shared_ptr<engine::Sprite>& sprite) {
    if (!sprite || !sprite->texture()) return false;
    const auto& pixels = sprite->texture()->pixels();
    return std::any_of(pixels.begin(), pixels.end(), [](const auto& p) { return p.a > 0; });
}

// What a weapon row lacks for the tables that read it; empty when it is whole.
std::vector<std::string> MissingFromWeapon(const WeaponDefinition& w) {
    std::vector<std::string> missing;
    // The name may be empty but not null, because a std::string cannot be built from a null
    // pointer.
    if (std::string(w.name).empty()) missing.push_back("name");
    if (w.rpm <= 0) missing.push_back("rpm");
    if (w.magazine <= 0) missing.push_back("magazine");
    if (w.shotCount < 1) missing.push_back("shot count");
    if (w.icon.barrel <= 0 || w.icon.shade <= 0.0f) missing.push_back("icon");
    // The optional is tested before it is read. Kinds numbered from kGunshotKindCount up have no
    // gunshot family, which is how the physics gun's kind is refused.
    if (!w.sound || int(*w.sound) >= content::sounds::kGunshotKindCount)
        missing.push_back("sound family");
    // A price of 0 passes; only a negative one counts as missing, and only for a slot the shop
    // sells.
    if (!KeptOutOfTheShop(w.slot) && w.price < 0) missing.push_back("price");
    return missing;
}

std::vector<std::string> MissingFromSkin(const SkinDefinition& s) {
    std::vector<std::string> missing;
    if (std::string(s.name).empty()) missing.push_back("name");
    if (s.price < 0) missing.push_back("price");
    // Valid faces run from 0 to the count less one, so a value equal to the count is already
    // refused.
    if (s.face < 0 || s.face >= content::NextbotFaceCount()) missing.push_back("face");
    if (s.voice < 0 || s.voice >= content::sounds::kNextbotVoiceCount) missing.push_back("voice");
    return missing;
}

// ---- the checks, on rows that lack a part

WeaponDefinition WholeWeapon() {
    // Leaves the shot count and the icon's shade at their defaults, which therefore have to pass
    // the checks. The slot must be one the shop sells, or the case with price -1 would find
    // nothing missing.
    return {.slot = 30,
            .name = "测试步枪",
            .kind = WeaponKind::Rifle,
            .speed = 400.0f,
            .rpm = 600,
            .magazine = 30,
            .price = 100,
            .sound = WeaponKind::Rifle,
            .icon = {.barrel = 40}};
}

// Works on a copy, so the row passed in stays whole for the next case. Callers name Row themselves
// because a lambda's conversion to a function pointer does not take part in deduction.
template <class Row>
Row Changed(Row row, void (*change)(Row&)) {
    change(row);
    return row;
}

TEST(WeaponRowCheck, NamesWhatAnIncompleteRowLacks) {
    using W = WeaponDefinition;
    struct Case {
        const char* what;
        WeaponDefinition row;
        const char* missing;  // "" for a whole row
    };
    const Case cases[] = {
        {.what = "whole", .row = WholeWeapon(), .missing = ""},
        {.what = "no icon",
         .row = Changed<W>(WholeWeapon(), [](W& w) { w.icon = {}; }),
         .missing = "icon"},
        {.what = "no sound family",
         .row = Changed<W>(WholeWeapon(), [](W& w) { w.sound.reset(); }),
         .missing = "sound family"},
        {.what = "the physics gun's kind as a report",
         .row = Changed<W>(WholeWeapon(), [](W& w) { w.sound = WeaponKind::PhysicsGun; }),
         .missing = "sound family"},
        {.what = "missing from the shop",
         .row = Changed<W>(WholeWeapon(), [](W& w) { w.price = -1; }),
         .missing = "price"},
        {.what = "the fallback pistol, kept out of the shop",
         .row = Changed<W>(WholeWeapon(),
                           [](W& w) {
                               // The slot excuses the price: with an ordinary slot, -1 would be
                               // reported as in the case before.
                               w.slot = content::kFallbackWeaponSlot;
                               w.price = -1;
                           }),
         .missing = ""},
        {.what = "no rate of fire",
         .row = Changed<W>(WholeWeapon(), [](W& w) { w.rpm = 0; }),
         .missing = "rpm"},
        {.what = "nothing but a slot",
         .row = {.slot = 31, .sound = std::nullopt, .icon = {}},
         .missing = "name, rpm, magazine, icon, sound family, price"},
    };
    for (const Case& c : cases) EXPECT_EQ(Joined(MissingFromWeapon(c.row)), c.missing) << c.what;
}

TEST(SkinRowCheck, NamesWhatAnIncompleteRowLacks) {
    using S = SkinDefinition;
    const S whole{.name = "测试脸", .price = 100, .face = 0, .voice = 0};
    struct Case {
        const char* what;
        SkinDefinition row;
        const char* missing;
    };
    // The empty row has to lack all four parts, so the defaults of SkinDefinition must stay out of
    // range. If face defaulted to 0, a row that forgot it would pass with the first face.
    const Case cases[] = {
        {.what = "whole", .row = whole, .missing = ""},
        {.what = "no face", .row = Changed<S>(whole, [](S& s) { s.face = -1; }), .missing = "face"},
        {.what = "a face that is not drawn",
         .row = Changed<S>(whole, [](S& s) { s.face = content::NextbotFaceCount(); }),
         .missing = "face"},
        {.what = "no voice",
         .row = Changed<S>(whole, [](S& s) { s.voice = -1; }),
         .missing = "voice"},
        {.what = "nothing", .row = {}, .missing = "name, price, face, voice"},
    };
    for (const Case& c : cases) EXPECT_EQ(Joined(MissingFromSkin(c.row)), c.missing) << c.what;
}

// ---- every weapon row

class WeaponRow : public ::testing::TestWithParam<WeaponDefinition> {
protected:
    // GoogleTest builds a new fixture for each test, so every row is checked against a fresh
    // profile.
    std::shared_ptr<PlayerInfo> profile = content::MakeStartingProfile();

    // Gives the first item with that slot, or null when the shop has none; a kept-out slot expects
    // the null.
    std::shared_ptr<WeaponItem> InShop(int slot) const {
        for (const auto& item : profile->PlayerNextSkin->weaponItems)
            if (item->WeaponId == slot) return item;
        return nullptr;
    }
};

TEST_P(WeaponRow, IsWhole) {
    EXPECT_EQ(Joined(MissingFromWeapon(GetParam())), "") << GetParam().name;
}

TEST_P(WeaponRow, StandsAtItsSlot) {
    const auto& rows = content::WeaponDefinitions();
    // The cast turns a negative slot into a huge number, so this one comparison refuses both ends
    // before the slot is used as an index.
    ASSERT_LT(size_t(GetParam().slot), rows.size());
    EXPECT_STREQ(rows[size_t(GetParam().slot)].name, GetParam().name);
}

TEST_P(WeaponRow, IsInTheShopWithItsNamePriceAndIcon) {
    const WeaponDefinition& w = GetParam();
    const auto item = InShop(w.slot);
    if (KeptOutOfTheShop(w.slot)) {
        EXPECT_EQ(item, nullptr) << "slot " << w.slot << " is not for sale";
        // A kept-out row ends here, because there is no item whose name, price and icon could be
        // compared.
        return;
    }
    ASSERT_NE(item, nullptr) << w.name << " is missing from the catalogue";
    EXPECT_EQ(item->name, w.name);
    EXPECT_EQ(item->BuyMoney, w.price);
    EXPECT_TRUE(Drawn(item->Icon)) << "no icon drawn for " << w.name;
}

// Test names come from the slot and GoogleTest requires them to be unique, so two rows with the
// same slot are refused when the tests are registered.
INSTANTIATE_TEST_SUITE_P(EveryWeapon, WeaponRow, ::testing::ValuesIn(content::WeaponDefinitions()),
                         [](const auto& p) { return "Slot" + std::to_string(p.param.slot); });

// The other direction from WeaponRow: that starts from the rows and finds their items, this starts
// from the items and catches one whose slot no row has.
TEST(WeaponRows, EveryShopWeaponHasARow) {
    const auto profile = content::MakeStartingProfile();
    std::set<int> slots;
    for (const WeaponDefinition& w : content::WeaponDefinitions()) slots.insert(w.slot);
    for (const auto& item : profile->PlayerNextSkin->weaponItems)
        EXPECT_TRUE(slots.contains(item->WeaponId)) << item->name;
}

// ---- every skin row

class SkinRow : public ::testing::TestWithParam<size_t> {
protected:
    // The parameter is an index and not a row, since the tests also use it to skip the row itself
    // and to find its place in the shop.
    const SkinDefinition& skin() const { return content::SkinDefinitions()[GetParam()]; }
};

TEST_P(SkinRow, IsWhole) {
    EXPECT_EQ(Joined(MissingFromSkin(skin())), "") << skin().name;
}

TEST_P(SkinRow, HasAFaceAndAVoiceNoOtherSkinHas) {
    const auto& skins = content::SkinDefinitions();
    for (size_t other = 0; other < skins.size(); ++other) {
        // Skips by position, so two rows that share a name are still compared with each other.
        if (other == GetParam()) continue;
        EXPECT_NE(skins[other].face, skin().face) << skins[other].name;
        EXPECT_NE(skins[other].voice, skin().voice) << skins[other].name;
    }
}

TEST_P(SkinRow, IsInTheShopWithItsFaceVoiceAndModel) {
    const auto profile = content::MakeStartingProfile();
    const auto& shop = profile->PlayerNextSkin->nexts;
    // The shop must keep the order of the definitions, as item and row are matched by index alone.
    ASSERT_LT(GetParam(), shop.size());
    const NextSkin& item = *shop[GetParam()];
    EXPECT_EQ(item.name, skin().name);
    EXPECT_EQ(item.BuyMoney, skin().price);
    // Has to stop the test on failure, because the next line reads the sprite's texture.
    ASSERT_TRUE(Drawn(item.spr));
    EXPECT_EQ(item.spr->texture()->pixels(), content::NextbotFacePixels(skin().face));
    EXPECT_EQ(item.audioClip, content::sounds::NextbotVoice(skin().voice));
    // At most one of the two flags is set; a model that is neither Robot nor Ghost leaves both
    // false.
    EXPECT_EQ(item.ModObj1, skin().model == content::SkinModel::Robot);
    EXPECT_EQ(item.ModObj2, skin().model == content::SkinModel::Ghost);
}

INSTANTIATE_TEST_SUITE_P(EverySkin, SkinRow,
                         ::testing::Range(size_t(0), content::SkinDefinitions().size()),
                         [](const auto& p) { return "Skin" + std::to_string(p.param); });

// SkinRow already matches each definition with the item at its index, so equal sizes are enough to
// rule out extra items.
TEST(SkinRows, TheShopHoldsEverySkinAndNoOther) {
    const auto profile = content::MakeStartingProfile();
    EXPECT_EQ(profile->PlayerNextSkin->nexts.size(), content::SkinDefinitions().size());
}

}  // namespace
