#include "content/actor_figures.h"

#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

#include "actors/limp_body.h"
#include "content/actor_animation.h"
#include "content/actor_templates.h"
#include "content/primitive_shapes.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/cone_joint.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

using namespace engine;

namespace content {

namespace {

enum class Paint { Skin, Shirt, Trousers, Shoes };
enum class Hold { None, Cone, Hinge };

struct BoneLayout {
    FigureBone bone;
    const char* name;
    const char* mirror;  // the right side's name, for a bone of the left side
    int parent;          // index in the table, -1 for the figure
    Vector3 at;          // in the parent bone
    Vector3 size;        // of the box mesh
    Vector3 centre;      // of the box mesh, in the bone
    Paint paint;
    // The limp body: mass 0 for a bone that rides on its parent's body; the body's box is the
    // mesh's, reaching `reach` further down over the bones that ride on it.
    float mass;
    float reach;
    Hold hold;
    // Cone: the twist axis along the bone, swing and twist limits. Hinge: the axis, and the
    // angles the bone may turn about it from standing.
    Vector3 axis;
    float limitA, limitB;
};

// The centre and the left side (-x); forward is +z. A limb turned by a negative angle about x
// swings forward, so elbows bend by negative angles and knees by positive ones.
constexpr Vector3 kUp{0.0f, 1.0f, 0.0f}, kDown{0.0f, -1.0f, 0.0f}, kAcross{1.0f, 0.0f, 0.0f};
using F = FigureBone;
using K = Paint;
// clang-format off
const BoneLayout kCentreAndLeft[] = {
    // bone, name, mirror, parent, at, mesh size, mesh centre, paint, mass, reach, joint
    {F::Hips, "Hips", nullptr, -1, {0, kFigureHipsHeight, 0}, {0.34f, 0.2f, 0.22f}, {0, 0, 0},
     K::Trousers, 8.0f, 0.0f, Hold::None, {}, 0, 0},
    {F::Spine, "Spine", nullptr, 0, {0, 0.1f, 0}, {0.4f, 0.52f, 0.24f}, {0, 0.27f, 0},
     K::Shirt, 12.0f, 0.0f, Hold::Cone, kUp, 30, 20},
    {F::Head, "Head", nullptr, 1, {0, 0.6f, 0}, {0.24f, 0.27f, 0.25f}, {0, 0.15f, 0},
     K::Skin, 4.0f, 0.0f, Hold::Cone, kUp, 40, 45},
    {F::ArmL, "Arm L", "Arm R", 1, {-0.27f, 0.5f, 0}, {0.12f, 0.32f, 0.12f}, {0, -0.16f, 0},
     K::Shirt, 2.0f, 0.0f, Hold::Cone, kDown, 80, 45},
    {F::ForearmL, "Forearm L", "Forearm R", 3, {0, -0.32f, 0}, {0.1f, 0.28f, 0.1f},
     {0, -0.14f, 0}, K::Skin, 1.5f, 0.1f, Hold::Hinge, kAcross, -130, 5},
    {F::HandL, "Hand L", "Hand R", 4, {0, -0.28f, 0}, {0.09f, 0.1f, 0.09f}, {0, -0.05f, 0},
     K::Skin, 0.0f, 0.0f, Hold::None, {}, 0, 0},
    {F::ThighL, "Thigh L", "Thigh R", 0, {-0.1f, -0.06f, 0}, {0.15f, 0.44f, 0.15f},
     {0, -0.22f, 0}, K::Trousers, 5.0f, 0.0f, Hold::Cone, kDown, 60, 20},
    {F::ShinL, "Shin L", "Shin R", 9, {0, -0.44f, 0}, {0.13f, 0.42f, 0.13f}, {0, -0.21f, 0},
     K::Trousers, 3.5f, 0.06f, Hold::Hinge, kAcross, -5, 130},
    {F::FootL, "Foot L", "Foot R", 10, {0, -0.44f, 0}, {0.13f, 0.08f, 0.25f}, {0, -0.02f, 0.05f},
     K::Shoes, 0.0f, 0.0f, Hold::None, {}, 0, 0},
};
// clang-format on

// In the order of FigureBone the right side comes three bones after the left.
constexpr int kRightAfterLeft = int(F::ArmR) - int(F::ArmL);
static_assert(int(F::ThighR) - int(F::ThighL) == kRightAfterLeft);

bool OnTheLeft(int bone) {
    for (const BoneLayout& layout : kCentreAndLeft)
        if (int(layout.bone) == bone) return layout.mirror != nullptr;
    return false;
}

BoneLayout Mirrored(const BoneLayout& left) {
    BoneLayout right = left;
    right.bone = FigureBone(int(left.bone) + kRightAfterLeft);
    right.name = left.mirror;
    right.mirror = nullptr;
    if (OnTheLeft(left.parent)) right.parent += kRightAfterLeft;
    right.at.x = -left.at.x;
    right.centre.x = -left.centre.x;
    return right;
}

const std::array<BoneLayout, kFigureBoneCount> kBones = [] {
    std::array<BoneLayout, kFigureBoneCount> bones{};
    for (const BoneLayout& layout : kCentreAndLeft) {
        bones[size_t(layout.bone)] = layout;
        if (layout.mirror) {
            const BoneLayout right = Mirrored(layout);
            bones[size_t(right.bone)] = right;
        }
    }
    return bones;
}();

const BoneLayout& LayoutOf(FigureBone bone) {
    return kBones[int(bone)];
}

struct Look {
    Color paints[4];  // by Paint
};
const Look kLooks[] = {
    {{Color(0.93f, 0.76f, 0.62f, 1.0f), Color(0.2f, 0.4f, 0.8f, 1.0f),
      Color(0.22f, 0.22f, 0.27f, 1.0f), Color(0.1f, 0.08f, 0.07f, 1.0f)}},
    {{Color(0.85f, 0.68f, 0.55f, 1.0f), Color(0.7f, 0.7f, 0.75f, 1.0f),
      Color(0.45f, 0.4f, 0.3f, 1.0f), Color(0.15f, 0.12f, 0.1f, 1.0f)}},
    // The player, in its green.
    {{Color(0.9f, 0.74f, 0.6f, 1.0f), Color(0.3f, 0.7f, 0.3f, 1.0f), Color(0.2f, 0.3f, 0.2f, 1.0f),
      Color(0.12f, 0.1f, 0.08f, 1.0f)}},
};

// Shared by every figure of one kind: a crowd draws with four materials.
using Materials = std::array<std::shared_ptr<Material>, 4>;
const Materials& MaterialsOf(FigureKind kind) {
    static const auto materials = [] {
        std::array<Materials, std::size(kLooks)> m;
        for (size_t k = 0; k < m.size(); ++k)
            for (size_t p = 0; p < 4; ++p) m[k][p] = MakeMaterial(kLooks[k].paints[p]);
        return m;
    }();
    return materials[size_t(kind)];
}

// A unit cube stretched to `size` around `centre`, baked into vertices: the figure's renderers
// sit on the bones themselves, so an animated bone moves no extra child transforms.
void AppendBox(std::vector<Vector3>& vertices, std::vector<Vector3>& normals,
               std::vector<Vector2>& uv, std::vector<uint32_t>& triangles, const Vector3& size,
               const Vector3& centre) {
    const Mesh& cube = *Mesh::Builtin(PrimitiveType::Cube);
    const auto base = uint32_t(vertices.size());
    for (const Vector3& v : cube.vertices()) vertices.push_back(centre + v * size);
    normals.insert(normals.end(), cube.normals().begin(), cube.normals().end());
    uv.insert(uv.end(), cube.uv().begin(), cube.uv().end());
    for (uint32_t i : cube.triangles()) triangles.push_back(base + i);
}

struct Box {
    Vector3 size, centre;
};
std::shared_ptr<Mesh> BoxesMesh(const char* name, std::initializer_list<Box> boxes) {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<uint32_t> triangles;
    for (const Box& b : boxes) AppendBox(vertices, normals, uv, triangles, b.size, b.centre);
    auto mesh = std::make_shared<Mesh>();
    mesh->set_name(name);
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// One mesh per bone, shared by every figure.
const std::shared_ptr<Mesh>& BoneMesh(int index) {
    static const auto meshes = [] {
        std::array<std::shared_ptr<Mesh>, kFigureBoneCount> m;
        for (int i = 0; i < kFigureBoneCount; ++i)
            m[size_t(i)] = BoxesMesh(kBones[i].name, {{kBones[i].size, kBones[i].centre}});
        return m;
    }();
    return meshes[size_t(index)];
}

std::array<Transform*, kFigureBoneCount> BuildBones(GameObject& figure, FigureKind kind) {
    const Materials& materials = MaterialsOf(kind);
    std::array<Transform*, kFigureBoneCount> bones{};
    for (int i = 0; i < kFigureBoneCount; ++i) {
        const BoneLayout& layout = kBones[i];
        GameObject& parent =
            layout.parent < 0 ? figure : bones[size_t(layout.parent)]->gameObject();
        GameObject& bone = Child(parent, layout.name, layout.at);
        bone.AddComponent<MeshFilter>().set_sharedMesh(BoneMesh(i));
        bone.AddComponent<MeshRenderer>().set_sharedMaterial(materials[size_t(layout.paint)]);
        bones[size_t(i)] = &bone.transform();
    }
    return bones;
}

std::string PathOf(int index) {
    const BoneLayout& layout = kBones[index];
    return (layout.parent < 0 ? std::string("Figure") : PathOf(layout.parent)) + "/" + layout.name;
}

// A body on the bone, switched off with its box until the figure goes limp; the joint to the
// parent's body is on from the start, so its rest pose is the standing figure.
Rigidbody& AddLimbBody(GameObject& bone, const BoneLayout& layout) {
    bone.set_layer(kRagdollLayer);
    Rigidbody& body = bone.AddComponent<Rigidbody>();
    body.set_mass(layout.mass);
    body.set_drag(0.05f);
    body.set_angularDrag(0.6f);
    body.set_enabled(false);
    BoxCollider& box = bone.AddComponent<BoxCollider>();
    box.set_size(layout.size + Vector3(0.0f, layout.reach, 0.0f));
    box.set_center(layout.centre - Vector3(0.0f, layout.reach * 0.5f, 0.0f));
    box.set_enabled(false);
    return body;
}

void AddLimbJoint(GameObject& bone, const BoneLayout& layout, Rigidbody& parentBody) {
    if (layout.hold == Hold::Cone) {
        ConeJoint& cone = bone.AddComponent<ConeJoint>();
        cone.set_axis(layout.axis);
        cone.SetLimits(layout.limitA, layout.limitB);
        cone.set_connectedBody(&parentBody);
    } else if (layout.hold == Hold::Hinge) {
        HingeJoint& hinge = bone.AddComponent<HingeJoint>();
        hinge.set_axis(layout.axis);
        hinge.SetLimits(layout.limitA, layout.limitB);
        hinge.set_connectedBody(&parentBody);
    }
}

}  // namespace

const char* FigureBoneName(FigureBone bone) {
    return LayoutOf(bone).name;
}

const std::string& FigureBonePath(FigureBone bone) {
    static const auto paths = [] {
        std::array<std::string, kFigureBoneCount> p;
        for (int i = 0; i < kFigureBoneCount; ++i) p[size_t(i)] = PathOf(i);
        return p;
    }();
    return paths[size_t(bone)];
}

Transform& BuildFigure(GameObject& root, FigureKind kind) {
    GameObject& figure = Child(root, "Figure");
    BuildBones(figure, kind);
    return figure.transform();
}

GameObject& BuildHeldWeapon(GameObject& root) {
    // Its barrel along the hand, so it points ahead whenever the forearm does.
    static const auto metalMesh =
        BoxesMesh("RifleMetal", {{{0.07f, 0.11f, 0.42f}, {0.0f, 0.02f, 0.12f}},
                                 {{0.035f, 0.035f, 0.26f}, {0.0f, 0.04f, 0.45f}}});
    static const auto woodMesh =
        BoxesMesh("RifleWood", {{{0.06f, 0.1f, 0.18f}, {0.0f, 0.0f, -0.17f}},
                                {{0.05f, 0.1f, 0.06f}, {0.0f, -0.07f, 0.0f}}});
    static const auto metal = MakeMaterial(Color(0.1f, 0.1f, 0.1f, 1.0f));
    static const auto wood = MakeMaterial(Color(0.35f, 0.22f, 0.12f, 1.0f));
    Transform* hand = FindFigureBone(root.transform(), FigureBone::HandR);
    GameObject& weapon = Child(hand->gameObject(), "Weapon", Vector3(0.0f, -0.06f, 0.03f));
    weapon.transform().set_localEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
    weapon.AddComponent<MeshFilter>().set_sharedMesh(metalMesh);
    weapon.AddComponent<MeshRenderer>().set_sharedMaterial(metal);
    GameObject& stock = Child(weapon, "Stock");
    stock.AddComponent<MeshFilter>().set_sharedMesh(woodMesh);
    stock.AddComponent<MeshRenderer>().set_sharedMaterial(wood);
    return weapon;
}

Transform* FindFigureBone(Transform& root, FigureBone bone) {
    return root.Find(FigureBonePath(bone));
}

void BuildLimpFigure(GameObject& root, FigureKind kind, LimpRoot at) {
    // Either way the figure stands where the one who died stood.
    const float below = at == LimpRoot::Hips ? kFigureHipsHeight : 0.0f;
    GameObject& figure = Child(root, "Figure", Vector3(0.0f, -below, 0.0f));
    const auto bones = BuildBones(figure, kind);
    Animator& animator = root.AddComponent<Animator>();
    animator.set_runtimeAnimatorController(LimpFigureController());
    LimpBody& limp = root.AddComponent<LimpBody>();
    limp.animator = animator;
    limp.figure = figure.transform();
    limp.limpAfter = kDeathSeconds;

    std::array<Rigidbody*, kFigureBoneCount> bodies{};
    for (int i = 0; i < kFigureBoneCount; ++i) {
        const BoneLayout& layout = kBones[i];
        if (layout.mass <= 0.0f) continue;
        GameObject& bone = bones[size_t(i)]->gameObject();
        Rigidbody& body = AddLimbBody(bone, layout);
        bodies[size_t(i)] = &body;
        limp.parts.push_back(body);
        if (layout.parent >= 0) AddLimbJoint(bone, layout, *bodies[size_t(layout.parent)]);
    }
}

}  // namespace content
