// Every map of the menu is one whole row: its scene registered at the build index its button
// loads, a title, and a picture of its own; and every map the menu lists has a row. Each check
// is shown failing on a row that lacks what it guards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/map_definitions.h"
#include "content/menu_scene.h"
#include "content/pictures.h"
#include "content/scenes.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_2d.h"
#include "support/game_fixture.h"

namespace nba::testing {
namespace {

using content::MapDefinition;

// What `row` at menu position `position` lacks, one line each.
std::vector<std::string> Problems(const MapDefinition& row, int position,
                                  const engine::SceneManager& scenes) {
    std::vector<std::string> out;
    if (!row.title || !*row.title) out.push_back("no title");
    if (row.buildIndex != position + 1)
        out.push_back("build index " + std::to_string(row.buildIndex) + " is not its position + 1");
    if (!row.scene || scenes.NameOf(row.buildIndex) != row.scene)
        out.push_back("its scene is not registered at its build index");
    const auto picture = content::MapPicture(row.picture);
    if (!picture || !picture->texture()) out.push_back("no picture");
    return out;
}

std::vector<engine::Color32> PixelsOf(int position) {
    return content::MapPicture(position)->texture()->pixels();
}

class MapRows : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        content::RegisterScenes(world());
    }
};

TEST_F(MapRows, EachRowIsWholeAndTheMenuListsExactlyTheRows) {
    const auto maps = content::MenuMaps();
    EXPECT_EQ(content::MenuMapCount(world().scenes()), int(maps.size()));
    for (int i = 0; i < int(maps.size()); ++i) {
        SCOPED_TRACE(maps[size_t(i)].title);
        EXPECT_TRUE(Problems(maps[size_t(i)], i, world().scenes()).empty())
            << Problems(maps[size_t(i)], i, world().scenes()).front();
        EXPECT_EQ(content::MapTitle(i), maps[size_t(i)].title);
        for (int j = 0; j < i; ++j)
            EXPECT_NE(PixelsOf(i), PixelsOf(j)) << "the same picture as " << maps[size_t(j)].title;
    }
}

TEST_F(MapRows, TheCheckNamesWhatAnIncompleteRowLacks) {
    const MapDefinition untitled{.buildIndex = 1, .scene = "Town", .title = "", .picture = {}};
    const MapDefinition misplaced{.buildIndex = 2,
                                  .scene = "Town",
                                  .title = "城镇街区",
                                  .picture = content::MenuMaps()[0].picture};
    const auto bare = Problems(untitled, 0, world().scenes());
    ASSERT_EQ(bare.size(), 2u);
    EXPECT_EQ(bare[0], "no title");
    EXPECT_EQ(bare[1], "no picture");
    const auto wrong = Problems(misplaced, 0, world().scenes());
    ASSERT_EQ(wrong.size(), 2u);
    EXPECT_EQ(wrong[0], "build index 2 is not its position + 1");
    EXPECT_EQ(wrong[1], "its scene is not registered at its build index");
}

}  // namespace
}  // namespace nba::testing
