// The skins that show a 3D model: the robot and the ghost stand in place of the flat picture, at
// its size, and are what their names say (a robot of parts, a ghost of one sheet of cloth).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "actor_fixture.h"
#include "content/catalogue.h"
#include "content/nextbot_faces.h"
#include "content/nextbot_models.h"
#include "frontend/next_bot_info.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_2d.h"

namespace nba::testing {
namespace {

using engine::Bounds;
using engine::GameObject;
using engine::Vector3;

// The box the flat picture of a face paints (its opaque pixels), for a nextbot at the origin.
Bounds PaintedBox(const engine::Sprite& sprite) {
    const engine::Texture2D& picture = *sprite.texture();
    const float metresPerPixel = 1.0f / sprite.pixelsPerUnit();
    int left = picture.width(), right = -1, bottom = picture.height(), top = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.GetPixel(x, y).a == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            bottom = std::min(bottom, y);
            top = std::max(top, y + 1);
        }
    }
    const float centre = 0.5f * float(picture.width());
    Bounds box;
    box.SetMinMax(
        Vector3((float(left) - centre) * metresPerPixel, float(bottom) * metresPerPixel, 0.0f),
        Vector3((float(right) - centre) * metresPerPixel, float(top) * metresPerPixel, 0.0f));
    return box;
}

// Around everything the model draws, from the nextbot's feet.
Bounds DrawnBox(GameObject& model, const Vector3& feet) {
    const auto renderers = model.GetComponentsInChildren<engine::Renderer>();
    Bounds box = renderers.front()->bounds();
    for (const engine::Renderer* r : renderers) box.Encapsulate(r->bounds());
    box.center -= feet;
    return box;
}

class NextbotModelsTest : public ActorFixture {
protected:
    // A nextbot at the middle of the map, looking along +z, dressed in catalogue skin `index`.
    NextBotInfo& Dressed(int index) {
        GameObject& go = engine::Instantiate(content::NextbotPrefab(), Vector3(0.0f),
                                             engine::QuaternionIdentity());
        NextBotInfo& info = *go.GetComponent<NextBotInfo>();
        info.nextSkin = profile->PlayerNextSkin->nexts.at(size_t(index));
        frames();
        return info;
    }
    std::shared_ptr<PlayerInfo> profile = content::MakeStartingProfile();
};

struct ModelCase {
    const char* skin;
    int index;
    const char* shown;
    const char* hidden;
};
const ModelCase kModels[] = {
    {.skin = "铁皮机器人", .index = content::kRobotFace, .shown = "Model1", .hidden = "Model2"},
    {.skin = "幽灵", .index = content::kGhostFace, .shown = "Model2", .hidden = "Model1"},
};

TEST_F(NextbotModelsTest, TheSolidSkinsStandAsTallAsTheirFlatPictureOnTheSameGround) {
    LoadArena();
    for (const ModelCase& c : kModels) {
        SCOPED_TRACE(c.skin);
        NextBotInfo& info = Dressed(c.index);
        ASSERT_EQ(info.nextSkin->name, c.skin);
        GameObject& model = info.transform().Find(c.shown)->gameObject();
        EXPECT_TRUE(model.activeInHierarchy());
        EXPECT_FALSE(info.transform().Find(c.hidden)->gameObject().activeSelf());
        EXPECT_FALSE(info.spriteRenderer->enabled()) << "the model stands in for the picture";

        const Bounds flat = PaintedBox(*info.nextSkin->spr);
        // The agent stands it on the map's navigation mesh.
        const Bounds solid = DrawnBox(model, info.transform().position());
        EXPECT_NEAR(solid.max().y, flat.max().y, 0.1f) << "as tall as the picture's top";
        EXPECT_GE(solid.min().y, -1e-4f) << "nothing under the ground";
        EXPECT_LE(solid.min().y, flat.min().y + 0.1f) << "down to where the picture ends";
        EXPECT_LE(solid.size().x, flat.size().x) << "no wider than the picture";
        EXPECT_GT(solid.size().x, 0.5f * flat.size().x);
        EXPECT_GT(solid.size().z, 0.3f) << "solid, not flat";
        EXPECT_LE(solid.size().z, flat.size().x);
        engine::Destroy(&info.gameObject());
        frames();
    }
}

TEST_F(NextbotModelsTest, TheRobotIsBuiltOfPrimitivesAndTheGhostOfOneSheetOfCloth) {
    LoadArena();
    NextBotInfo& robot = Dressed(content::kRobotFace);
    const auto parts = robot.transform()
                           .Find("Model1")
                           ->gameObject()
                           .GetComponentsInChildren<engine::MeshFilter>();
    // Feet, legs, hips, body, arms, hands, head, antenna and more: a figure, not a block.
    EXPECT_GE(parts.size(), 15u);
    for (const engine::MeshFilter* part : parts) {
        const std::string& shape = part->sharedMesh()->name();
        EXPECT_TRUE(shape == "Cube" || shape == "Cylinder" || shape == "Sphere" || shape == "Quad")
            << part->gameObject().name() << " is a " << shape;
    }

    NextBotInfo& ghost = Dressed(content::kGhostFace);
    const auto sheets = ghost.transform()
                            .Find("Model2")
                            ->gameObject()
                            .GetComponentsInChildren<engine::MeshFilter>();
    ASSERT_EQ(sheets.size(), 1u);
    const engine::Mesh& sheet = *sheets.front()->sharedMesh();
    EXPECT_EQ(&sheet, content::GhostSheetMesh().get());
    // A thin cloth: every point of either side (the hem aside) lies within a few centimetres of
    // a point of the other side, whose normal faces the other way.
    const auto& vertices = sheet.vertices();
    const auto& normals = sheet.normals();
    ASSERT_EQ(normals.size(), vertices.size());
    for (size_t i = 0; i < vertices.size(); i += 7) {
        if (normals[i] == engine::Vec3::down) continue;
        bool otherSide = false;
        for (size_t j = 0; j < vertices.size() && !otherSide; ++j)
            otherSide = engine::Distance(vertices[i], vertices[j]) < 0.05f &&
                        engine::Dot(normals[i], normals[j]) < -0.5f;
        EXPECT_TRUE(otherSide) << "vertex " << i;
    }
}

}  // namespace
}  // namespace nba::testing
