#include "content/nextbot_models.h"

#include <cmath>
#include <string>
#include <utility>

#include "content/nextbot_faces.h"
#include "content/primitive_shapes.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture_2d.h"

using namespace engine;

namespace content {

namespace {

// ---- the robot

enum class Paint { Tin, Joint, Lamp, Tip };

struct RobotPart {
    const char* name;
    PrimitiveType shape;
    Vector3 at;          // centre, in the model
    Vector3 size;        // of the shape (the cylinder is 2 high at size 1)
    Vector3 turn{0.0f};  // Euler angles, degrees
    Paint paint = Paint::Tin;
    bool pair = false;  // two of it: "<name> L" at -x as given, "<name> R" mirrored at +x
};

// Feet on the ground, the antenna's tip at the top of the skin's square head in the picture;
// the face is a quad of its own.
// clang-format off
const RobotPart kRobotParts[] = {
    {.name = "Foot",     .shape = PrimitiveType::Cube,     .at = {-0.2f, 0.06f, 0.04f},
     .size = {0.26f, 0.12f, 0.4f},   .paint = Paint::Joint, .pair = true},
    {.name = "Leg",      .shape = PrimitiveType::Cylinder, .at = {-0.2f, 0.4f, 0.0f},
     .size = {0.16f, 0.28f, 0.16f},  .paint = Paint::Tin,   .pair = true},
    {.name = "Hips",     .shape = PrimitiveType::Cube,     .at = {0.0f, 0.74f, 0.0f},
     .size = {0.5f, 0.16f, 0.34f},   .paint = Paint::Joint},
    {.name = "Body",     .shape = PrimitiveType::Cube,     .at = {0.0f, 1.06f, 0.0f},
     .size = {0.78f, 0.56f, 0.5f},   .paint = Paint::Tin},
    {.name = "Panel",    .shape = PrimitiveType::Cube,     .at = {0.0f, 1.08f, 0.255f},
     .size = {0.42f, 0.26f, 0.02f},  .paint = Paint::Joint},
    {.name = "Lamp",     .shape = PrimitiveType::Sphere,   .at = {-0.1f, 1.1f, 0.27f},
     .size = {0.07f, 0.07f, 0.07f},  .paint = Paint::Lamp,  .pair = true},
    {.name = "Shoulder", .shape = PrimitiveType::Sphere,   .at = {-0.48f, 1.27f, 0.0f},
     .size = {0.2f, 0.2f, 0.2f},     .paint = Paint::Joint, .pair = true},
    {.name = "Arm",      .shape = PrimitiveType::Cylinder, .at = {-0.5f, 1.0f, 0.0f},
     .size = {0.12f, 0.26f, 0.12f},  .paint = Paint::Tin,   .pair = true},
    {.name = "Hand",     .shape = PrimitiveType::Cube,     .at = {-0.5f, 0.7f, 0.02f},
     .size = {0.14f, 0.16f, 0.18f},  .paint = Paint::Joint, .pair = true},
    {.name = "Neck",     .shape = PrimitiveType::Cylinder, .at = {0.0f, 1.36f, 0.0f},
     .size = {0.16f, 0.03f, 0.16f},  .paint = Paint::Joint},
    {.name = "Head",     .shape = PrimitiveType::Cube,     .at = {0.0f, 1.61f, 0.0f},
     .size = {0.58f, 0.46f, 0.46f},  .paint = Paint::Tin},
    {.name = "Ear",      .shape = PrimitiveType::Cylinder, .at = {-0.31f, 1.61f, 0.0f},
     .size = {0.14f, 0.03f, 0.14f},  .turn = {0.0f, 0.0f, 90.0f}, .paint = Paint::Joint,
     .pair = true},
    {.name = "Antenna",  .shape = PrimitiveType::Cylinder, .at = {0.0f, 1.86f, 0.0f},
     .size = {0.03f, 0.03f, 0.03f},  .paint = Paint::Joint},
    {.name = "Tip",      .shape = PrimitiveType::Sphere,   .at = {0.0f, 1.89f, 0.0f},
     .size = {0.06f, 0.06f, 0.06f},  .paint = Paint::Tip},
};
// clang-format on

// The screen in the front of the head: the robot skin's face, as large as the head's front.
constexpr Vector3 kRobotFaceAt{0.0f, 1.61f, 0.232f};
constexpr Vector3 kRobotFaceSize{0.54f, 0.5f, 1.0f};

const std::shared_ptr<Material>& RobotPaint(Paint paint) {
    static const std::shared_ptr<Material> paints[] = {
        MakeMaterial(NextbotFaceSkin(kRobotFace).ToColor()),
        MakeMaterial(Color(0.24f, 0.26f, 0.3f, 1.0f)),
        // The lamps and the antenna's tip glow: unlit.
        MakeMaterial(Color(0.35f, 1.0f, 0.45f, 1.0f), false),
        MakeMaterial(Color(1.0f, 0.25f, 0.15f, 1.0f), false),
    };
    return paints[int(paint)];
}

const std::shared_ptr<Material>& RobotFaceMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = Material::Create("Sprite");
        m->set_mainTexture(
            Texture2D::Create(kNextbotFaceSize, kNextbotFaceSize, NextbotFacePixels(kRobotFace)));
        return m;
    }();
    return material;
}

void AddRobotPart(GameObject& model, const RobotPart& part, const char* name, float side) {
    const Vector3 at(part.at.x * side, part.at.y, part.at.z);
    GameObject& go = ShapeChild(model, name, part.shape, at, part.size, RobotPaint(part.paint));
    go.transform().set_localRotation(Euler(part.turn));
}

// ---- the ghost

// The sheet, in metres: a dome whose crown is just under kNextbotHeight, then cloth hanging
// straight from its widest ring, flaring a little and falling into folds towards a hem that
// rises between them and trails behind, as if the ghost drifted forward.
constexpr float kCrownY = 0.975f * kNextbotHeight;
constexpr float kDomeRadius = 0.62f;
constexpr float kDomeCentreY = kCrownY - kDomeRadius;
// Share of the way from crown to hem that the dome takes: about its share of the length, so
// the cloth's texture is not stretched.
constexpr float kDomeShare = 0.45f;
constexpr float kFlare = 0.1f;
constexpr int kFolds = 7;
constexpr float kFoldDepth = 0.07f;  // of the radius, at the hem
constexpr float kFoldPhase = 0.5f;
constexpr float kHemY = 0.08f;     // lowest point of the hem, under a fold
constexpr float kHemRise = 0.12f;  // between the folds
constexpr float kTrail = 0.12f;
constexpr float kThickness = 0.025f;
constexpr int kAround = 48;
constexpr int kAlong = 28;

// The face on the cloth: the picture's centre at this share of the way down, and the share
// and the angle (radians about the vertical) that one unit of the picture covers.
constexpr float kFaceCentreS = 0.37f;
constexpr float kFacePerUnitS = 0.223f;
constexpr float kFacePerUnitAngle = 0.8f;

struct SheetPoint {
    float fold;  // -1 in a crease, 1 on a fold
    float hang;  // 0 on the dome, 1 at the hem
};

SheetPoint Drape(float angle, float s) {
    return {std::sin(float(kFolds) * angle + kFoldPhase),
            s <= kDomeShare ? 0.0f : (s - kDomeShare) / (1.0f - kDomeShare)};
}

// `angle` about the vertical from +z (the face), `s` from the crown (0) to the hem (1).
Vector3 SheetAt(float angle, float s) {
    float radius, y, z = 0.0f;
    if (s <= kDomeShare) {
        const float polar = s / kDomeShare * 0.5f * Mathf::PI;
        radius = kDomeRadius * std::sin(polar);
        y = kDomeCentreY + kDomeRadius * std::cos(polar);
    } else {
        const SheetPoint p = Drape(angle, s);
        const float hem = kHemY + kHemRise * 0.5f * (1.0f - p.fold);
        radius = (kDomeRadius + kFlare * p.hang * p.hang) * (1.0f + kFoldDepth * p.hang * p.fold);
        y = kDomeCentreY + (hem - kDomeCentreY) * p.hang;
        z = -kTrail * p.hang * p.hang;
    }
    return Vector3(radius * std::sin(angle), y, radius * std::cos(angle) + z);
}

Vector3 SheetNormal(float angle, float s) {
    const Vector3 at = SheetAt(angle, s);
    if (s < 1e-4f) return Vec3::up;
    constexpr float e = 1e-3f;
    // The tangents are normalised first: their cross product is too short to normalise.
    const Vector3 around = Normalize(SheetAt(angle + e, s) - SheetAt(angle - e, s));
    const Vector3 down = Normalize(SheetAt(angle, std::fmin(s + e, 1.0f)) - SheetAt(angle, s - e));
    Vector3 n = Normalize(Cross(down, around));
    // Outwards: away from the axis below the dome, from the dome's centre within it.
    if (Dot(n, at - Vector3(0.0f, std::fmin(at.y, kDomeCentreY), 0.0f)) < 0.0f) n = -n;
    return n;
}

struct SheetBuilder {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;

    uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& t, const Color& c) {
        vertices.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        colors.push_back(c);
        return uint32_t(vertices.size() - 1);
    }
    // A triangle wound so that its front faces the way its corners' normals point; none for
    // corners that meet (at the crown).
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const Vector3 face = Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (SqrMagnitude(face) < 1e-12f) return;
        if (Dot(face, normals[a] + normals[b] + normals[c]) < 0.0f) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }
    // Two grids of the same size (rows of `columns` vertices from `first`) joined row to row.
    void Strip(uint32_t first, int rows, int columns) {
        for (int i = 0; i + 1 < rows; ++i) {
            for (int j = 0; j + 1 < columns; ++j) {
                const uint32_t a = first + uint32_t(i * columns + j), d = a + uint32_t(columns);
                Triangle(a, a + 1, d + 1);
                Triangle(a, d + 1, d);
            }
        }
    }
};

float AngleOfColumn(int j) {
    return (float(j) / float(kAround) - 0.5f) * 2.0f * Mathf::PI;
}

std::shared_ptr<Mesh> MakeGhostSheet() {
    const Color outside(1.0f, 1.0f, 1.0f, 1.0f), inside(0.7f, 0.72f, 0.8f, 1.0f);
    const int columns = kAround + 1;
    SheetBuilder b;
    // The outside, then the inside one thickness in (plain cloth: the back's column of the
    // picture), then the hem: the outside's last ring and the inside's, facing down.
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i <= kAlong; ++i) {
            const float s = float(i) / float(kAlong);
            for (int j = 0; j < columns; ++j) {
                const float angle = AngleOfColumn(j);
                const Vector3 n = SheetNormal(angle, s);
                const Vector3 p = SheetAt(angle, s);
                if (side == 0)
                    b.Add(p, n, Vector2(float(j) / float(kAround), 1.0f - s), outside);
                else
                    b.Add(p - n * kThickness, -n, Vector2(0.0f, 1.0f - s), inside);
            }
        }
        b.Strip(uint32_t(side * (kAlong + 1) * columns), kAlong + 1, columns);
    }
    const uint32_t hem = uint32_t(b.vertices.size());
    for (int side = 0; side < 2; ++side) {
        for (int j = 0; j < columns; ++j) {
            const float angle = AngleOfColumn(j);
            const Vector3 p = SheetAt(angle, 1.0f) - SheetNormal(angle, 1.0f) * (kThickness * side);
            b.Add(p, Vec3::down, Vector2(float(j) / float(kAround), 0.0f), inside);
        }
    }
    b.Strip(hem, 2, columns);

    auto mesh = std::make_shared<Mesh>();
    mesh->set_name("GhostSheet");
    mesh->SetVertices(std::move(b.vertices));
    mesh->SetNormals(std::move(b.normals));
    mesh->SetUVs(std::move(b.uv));
    mesh->SetColors(std::move(b.colors));
    mesh->SetTriangles(std::move(b.triangles));
    return mesh;
}

Color32 Shade(Color32 c, float f) {
    return Color32(uint8_t(float(c.r) * f), uint8_t(float(c.g) * f), uint8_t(float(c.b) * f), 255);
}

const std::shared_ptr<Material>& GhostMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = MakeMaterial(Color(1.0f, 1.0f, 1.0f, 1.0f));
        m->set_mainTexture(Texture2D::Create(kGhostClothWidth, kGhostClothHeight,
                                             GhostClothPixels(), /*mipChain=*/true));
        return m;
    }();
    return material;
}

}  // namespace

void BuildRobotModel(GameObject& model) {
    for (const RobotPart& part : kRobotParts) {
        if (!part.pair) {
            AddRobotPart(model, part, part.name, 1.0f);
            continue;
        }
        AddRobotPart(model, part, (std::string(part.name) + " L").c_str(), 1.0f);
        AddRobotPart(model, part, (std::string(part.name) + " R").c_str(), -1.0f);
    }
    // The built-in quad faces -z: turned round to face where the robot looks.
    GameObject& face = ShapeChild(model, "Face", PrimitiveType::Quad, kRobotFaceAt, kRobotFaceSize,
                                  RobotFaceMaterial());
    face.transform().set_localRotation(Euler(0.0f, 180.0f, 0.0f));
}

void BuildGhostModel(GameObject& model) {
    GameObject& sheet = Child(model, "Sheet");
    sheet.AddComponent<MeshFilter>().set_sharedMesh(GhostSheetMesh());
    sheet.AddComponent<MeshRenderer>().set_sharedMaterial(GhostMaterial());
}

const std::shared_ptr<Mesh>& GhostSheetMesh() {
    static const std::shared_ptr<Mesh> mesh = MakeGhostSheet();
    return mesh;
}

std::vector<Color32> GhostClothPixels() {
    const Color32 cloth = NextbotFaceSkin(kGhostFace), ink = NextbotFaceInk(kGhostFace);
    std::vector<Color32> pixels(size_t(kGhostClothWidth * kGhostClothHeight));
    for (int py = 0; py < kGhostClothHeight; ++py) {
        const float s = 1.0f - (float(py) + 0.5f) / float(kGhostClothHeight);
        for (int px = 0; px < kGhostClothWidth; ++px) {
            const float angle =
                AngleOfColumn(0) + (float(px) + 0.5f) / float(kGhostClothWidth) * 2.0f * Mathf::PI;
            const float x = angle / kFacePerUnitAngle;
            const float y = (kFaceCentreS - s) / kFacePerUnitS;
            // The creases are a little greyer than the folds.
            const SheetPoint p = Drape(angle, s);
            Color32 c = Shade(cloth, 1.0f - 0.08f * p.hang * 0.5f * (1.0f - p.fold));
            if (std::fabs(x) <= 1.0f && std::fabs(y) <= 1.0f && OnNextbotFeature(kGhostFace, x, y))
                c = ink;
            pixels[size_t(py * kGhostClothWidth + px)] = c;
        }
    }
    return pixels;
}

}  // namespace content
