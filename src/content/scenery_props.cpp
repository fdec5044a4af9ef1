/*
 * Builds static scenery props out of primitive shapes. PlaceProp creates a named root object, sets
 * its position and yaw, and hands it to the builder for that kind. The builder hangs child shapes
 * on the root through Part and adds one box collider to the root itself through Solid, with every
 * offset local to the root and y = 0 as the ground. Materials come from two caches that last as
 * long as the process, so changing a returned material changes every prop wearing it. Collider
 * sizes are written by hand rather than measured from the shapes, so moving or resizing a part
 * means checking the Solid call too.
 */
#include "content/scenery_props.h"

#include <map>
#include <memory>
#include <tuple>

#include "content/primitive_shapes.h"
#include "content/surface_textures.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/material.h"

using namespace engine;

namespace content {

namespace {

// One material per look, shared by every prop that wears it.
std::shared_ptr<Material> Look(Pattern pattern, const Color& tint, float metresPerRepeat = 0.0f) {
    static std::map<std::tuple<int, uint32_t, float>, std::shared_ptr<Material>> cache;
    const Color32 c = Color32::From(tint);
    // The tint is keyed by its colour bytes, since floats that differ too little to show would
    // otherwise each get a material. Alpha is not in the key, so looks must not rely on it to
    // differ.
    const auto key = std::make_tuple(int(pattern),
                                     uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8,
                                     metresPerRepeat);
    // A missing key inserts an empty pointer, and the reference lets the next line fill that same
    // entry.
    auto& slot = cache[key];
    if (!slot) slot = PatternMaterial(pattern, tint, metresPerRepeat);
    return slot;
}

// The untextured counterpart of Look. The lit flag is part of the key, so one colour can exist
// both lit and unlit without the first request deciding for the second.
std::shared_ptr<Material> Plain(const Color& color, bool lit = true) {
    static std::map<std::tuple<uint32_t, bool>, std::shared_ptr<Material>> cache;
    const Color32 c = Color32::From(color);
    auto& slot = cache[{uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b, lit}];
    if (!slot) slot = MakeMaterial(color, lit);
    return slot;
}

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kDarkMetal{0.32f, 0.33f, 0.36f, 1.0f};
// Tree, Planter and PottedPlant all pass this with the same pattern and repeat, so their foliage
// shares a single material.
const Color kLeaves{0.55f, 0.8f, 0.5f, 1.0f};

// Position, scale and rotation are relative to the root, so the prop's yaw carries the parts
// along. The builders' numbers treat cubes and spheres as one unit across and cylinders as two
// units tall: a cylinder's y scale is half its height, while x and z are its full diameter.
void Part(GameObject& root, const char* name, PrimitiveType type, const Vector3& at,
          const Vector3& scale, std::shared_ptr<Material> material,
          const Vector3& euler = Vector3(0.0f)) {
    GameObject& part = ShapeChild(root, name, type, at, scale, std::move(material));
    part.transform().set_localEulerAngles(euler);
}

// The box sits on the root and not on a part, so it turns with the prop's yaw and is not stretched
// by any part's scale.
void Solid(GameObject& root, const Vector3& centre, const Vector3& size) {
    BoxCollider& box = root.AddComponent<BoxCollider>();
    box.set_center(centre);
    box.set_size(size);
}

void Bench(GameObject& root) {
    const auto wood = Look(Pattern::Wood, Color(0.9f, 0.8f, 0.7f, 1.0f));
    const auto legs = Plain(kDarkMetal);
    Part(root, "Seat", PrimitiveType::Cube, {0, 0.45f, 0}, {1.8f, 0.08f, 0.45f}, wood);
    // The back is on the -z side, so at yaw 0 the bench faces +z, as the chair does.
    Part(root, "Back", PrimitiveType::Cube, {0, 0.78f, -0.2f}, {1.8f, 0.36f, 0.06f}, wood);
    for (float x : {-0.75f, 0.75f})
        Part(root, "Leg", PrimitiveType::Cube, {x, 0.22f, 0}, {0.06f, 0.44f, 0.42f}, legs);
    Solid(root, {0, 0.5f, 0}, {1.9f, 1.0f, 0.5f});
}

void LampPost(GameObject& root) {
    root.set_tag("Metal");
    const auto pole = Look(Pattern::Metal, kDarkMetal);
    // Centred at 2.0 with a y scale of 2.0, the pole spans 0 to 4, which is the height of the
    // collider below.
    Part(root, "Pole", PrimitiveType::Cylinder, {0, 2.0f, 0}, {0.15f, 2.0f, 0.15f}, pole);
    Part(root, "Arm", PrimitiveType::Cube, {0.35f, 3.95f, 0}, {0.8f, 0.08f, 0.08f}, pole);
    // Unlit, so the lamp keeps its pale yellow whatever light falls on it. It hangs towards local
    // +x, so the yaw chooses which side it overhangs.
    Part(root, "Lamp", PrimitiveType::Cube, {0.7f, 3.85f, 0}, {0.36f, 0.14f, 0.26f},
         Plain(Color(1.0f, 0.93f, 0.7f, 1.0f), false));
    Solid(root, {0, 2.0f, 0}, {0.3f, 4.0f, 0.3f});
}

void Tree(GameObject& root) {
    root.set_tag("Dirt");
    Part(root, "Trunk", PrimitiveType::Cylinder, {0, 1.4f, 0}, {0.35f, 1.4f, 0.35f},
         Look(Pattern::Wood, Color(0.6f, 0.45f, 0.35f, 1.0f)));
    const auto leaves = Look(Pattern::Grass, kLeaves);
    // The crown spans 2.4 to 4.8 and so swallows the top of the trunk, which ends at 2.8, leaving
    // no gap between them.
    Part(root, "Crown", PrimitiveType::Sphere, {0, 3.6f, 0}, {2.6f, 2.4f, 2.6f}, leaves);
    Part(root, "Crown Top", PrimitiveType::Sphere, {0.5f, 4.6f, 0.3f}, {1.8f, 1.6f, 1.8f}, leaves);
    Solid(root, {0, 1.4f, 0}, {0.45f, 2.8f, 0.45f});
}

void ParkedCar(GameObject& root, const Color& paint) {
    root.set_tag("Metal");
    Part(root, "Body", PrimitiveType::Cube, {0, 0.7f, 0}, {4.2f, 0.8f, 1.8f},
         Look(Pattern::Metal, paint));
    Part(root, "Cabin", PrimitiveType::Cube, {-0.2f, 1.42f, 0}, {2.2f, 0.65f, 1.6f},
         Plain(Color(0.2f, 0.26f, 0.32f, 1.0f)));
    const auto tyre = Plain(Color(0.08f, 0.08f, 0.08f, 1.0f));
    // The car's length runs along x, so each cylinder is tipped 90 degrees about x to lay its axle
    // along z. Scale applies before the rotation: 0.64 is the tyre's diameter, and 0.12 is half
    // its width. The centre height of 0.32 equals the radius, which puts the tyre on the ground.
    for (float x : {-1.35f, 1.35f})
        for (float z : {-0.85f, 0.85f})
            Part(root, "Wheel", PrimitiveType::Cylinder, {x, 0.32f, z}, {0.64f, 0.12f, 0.64f}, tyre,
                 {90.0f, 0.0f, 0.0f});
    Solid(root, {0, 0.9f, 0}, {4.3f, 1.8f, 1.9f});
}

void Planter(GameObject& root) {
    root.set_tag("Concrete");
    Part(root, "Box", PrimitiveType::Cube, {0, 0.3f, 0}, {1.6f, 0.6f, 1.6f},
         Look(Pattern::Concrete, Color(0.85f, 0.82f, 0.78f, 1.0f), 2.0f));
    // The bush starts at 0.55, just under the box's top at 0.6, so it appears to grow out of it.
    Part(root, "Bush", PrimitiveType::Sphere, {0, 1.0f, 0}, {1.35f, 0.9f, 1.35f},
         Look(Pattern::Grass, kLeaves));
    Solid(root, {0, 0.7f, 0}, {1.6f, 1.4f, 1.6f});
}

void Bin(GameObject& root) {
    root.set_tag("Metal");
    const auto green = Look(Pattern::Metal, Color(0.35f, 0.55f, 0.4f, 1.0f));
    Part(root, "Can", PrimitiveType::Cylinder, {0, 0.5f, 0}, {0.6f, 0.5f, 0.6f}, green);
    Part(root, "Lid", PrimitiveType::Cylinder, {0, 1.02f, 0}, {0.66f, 0.03f, 0.66f},
         Plain(kDarkMetal));
    Solid(root, {0, 0.5f, 0}, {0.62f, 1.05f, 0.62f});
}

// The layers stack exactly: runners 0 to 0.11, deck 0.11 to 0.15, load 0.15 to 1.05, and the
// collider ends at 1.05. Changing one thickness means shifting everything above it.
void Pallet(GameObject& root) {
    const auto wood = Look(Pattern::Wood, Color(0.95f, 0.85f, 0.7f, 1.0f));
    Part(root, "Deck", PrimitiveType::Cube, {0, 0.13f, 0}, {1.2f, 0.04f, 1.0f}, wood);
    for (float z : {-0.44f, 0.0f, 0.44f})
        Part(root, "Runner", PrimitiveType::Cube, {0, 0.055f, z}, {1.2f, 0.11f, 0.12f}, wood);
    const auto carton = Look(Pattern::Concrete, Color(0.85f, 0.68f, 0.45f, 1.0f));
    Part(root, "Load", PrimitiveType::Cube, {0, 0.6f, 0}, {1.1f, 0.9f, 0.9f}, carton);
    Solid(root, {0, 0.525f, 0}, {1.2f, 1.05f, 1.0f});
}

void Barrels(GameObject& root) {
    root.set_tag("Metal");
    const auto blue = Look(Pattern::Metal, Color(0.35f, 0.5f, 0.85f, 1.0f));
    const auto red = Look(Pattern::Metal, Color(0.8f, 0.3f, 0.25f, 1.0f));
    Part(root, "Barrel", PrimitiveType::Cylinder, {-0.35f, 0.45f, 0}, {0.6f, 0.45f, 0.6f}, blue);
    Part(root, "Barrel", PrimitiveType::Cylinder, {0.35f, 0.45f, 0.1f}, {0.6f, 0.45f, 0.6f}, red);
    Part(root, "Barrel", PrimitiveType::Cylinder, {0, 0.45f, 0.62f}, {0.6f, 0.45f, 0.6f}, blue);
    // One box covers all three barrels. The third stands forward at z 0.62, so the centre moves to
    // 0.28 and the box runs from -0.37 to 0.93.
    Solid(root, {0, 0.45f, 0.28f}, {1.35f, 0.9f, 1.3f});
}

void CrateStack(GameObject& root) {
    const auto wood = Look(Pattern::Wood, Color(0.95f, 0.8f, 0.6f, 1.0f));
    Part(root, "Crate", PrimitiveType::Cube, {-0.55f, 0.5f, 0}, Vector3(1.0f), wood);
    // Turned 6 degrees, a one-metre crate reaches about 0.55 from its centre along x instead of
    // 0.5. The centres are 1.1 apart, so it still clears its neighbour by about 0.05.
    Part(root, "Crate", PrimitiveType::Cube, {0.55f, 0.5f, 0}, Vector3(1.0f), wood, {0, 6, 0});
    Part(root, "Crate", PrimitiveType::Cube, {0, 1.5f, 0.05f}, Vector3(1.0f), wood, {0, -10, 0});
    Solid(root, {0, 1.0f, 0}, {2.2f, 2.0f, 1.15f});
}

void Pillar(GameObject& root) {
    root.set_tag("Concrete");
    Part(root, "Column", PrimitiveType::Cube, {0, 2.0f, 0}, {0.8f, 4.0f, 0.8f},
         Look(Pattern::Concrete, kWhite, 3.0f));
    Solid(root, {0, 2.0f, 0}, {0.8f, 4.0f, 0.8f});
}

void Chair(GameObject& root) {
    const auto frame = Plain(kDarkMetal);
    const auto cloth = Plain(Color(0.25f, 0.3f, 0.45f, 1.0f));
    Part(root, "Base", PrimitiveType::Cube, {0, 0.02f, 0}, {0.5f, 0.04f, 0.5f}, frame);
    Part(root, "Post", PrimitiveType::Cylinder, {0, 0.22f, 0}, {0.06f, 0.2f, 0.06f}, frame);
    Part(root, "Seat", PrimitiveType::Cube, {0, 0.45f, 0}, {0.5f, 0.07f, 0.5f}, cloth);
    Part(root, "Back", PrimitiveType::Cube, {0, 0.74f, -0.22f}, {0.48f, 0.5f, 0.06f}, cloth);
    Solid(root, {0, 0.5f, 0}, {0.55f, 1.0f, 0.55f});
}

void Cabinet(GameObject& root) {
    root.set_tag("Metal");
    Part(root, "Case", PrimitiveType::Cube, {0, 0.65f, 0}, {0.9f, 1.3f, 0.6f},
         Look(Pattern::Metal, Color(0.75f, 0.77f, 0.8f, 1.0f)));
    const auto handle = Plain(kDarkMetal);
    // The handles sink slightly into the case's face at z -0.3, so the front looks towards -z, the
    // opposite way to the bench and the chair.
    for (float y : {0.3f, 0.7f, 1.1f})
        Part(root, "Handle", PrimitiveType::Cube, {0, y, -0.31f}, {0.3f, 0.04f, 0.03f}, handle);
    Solid(root, {0, 0.65f, 0}, {0.9f, 1.3f, 0.6f});
}

void PottedPlant(GameObject& root) {
    root.set_tag("Dirt");
    Part(root, "Pot", PrimitiveType::Cylinder, {0, 0.25f, 0}, {0.5f, 0.25f, 0.5f},
         Look(Pattern::Concrete, Color(0.8f, 0.45f, 0.3f, 1.0f)));
    const auto leaves = Look(Pattern::Grass, kLeaves);
    Part(root, "Leaves", PrimitiveType::Sphere, {0, 0.95f, 0}, {0.85f, 1.0f, 0.85f}, leaves);
    Part(root, "Leaves Top", PrimitiveType::Sphere, {0.15f, 1.45f, 0.1f}, {0.55f, 0.6f, 0.55f},
         leaves);
    // Narrower than the 0.85 wide leaves, so one can brush past the foliage and only the middle
    // blocks.
    Solid(root, {0, 0.8f, 0}, {0.6f, 1.6f, 0.6f});
}

void WaterCooler(GameObject& root) {
    root.set_tag("Metal");
    Part(root, "Stand", PrimitiveType::Cube, {0, 0.5f, 0}, {0.4f, 1.0f, 0.4f},
         Plain(Color(0.92f, 0.92f, 0.9f, 1.0f)));
    Part(root, "Bottle", PrimitiveType::Cylinder, {0, 1.22f, 0}, {0.3f, 0.22f, 0.3f},
         Plain(Color(0.55f, 0.75f, 0.95f, 1.0f)));
    Solid(root, {0, 0.72f, 0}, {0.45f, 1.45f, 0.45f});
}

void Forklift(GameObject& root) {
    root.set_tag("Metal");
    const auto paint = Look(Pattern::Metal, Color(0.95f, 0.75f, 0.15f, 1.0f));
    const auto dark = Plain(kDarkMetal);
    Part(root, "Body", PrimitiveType::Cube, {0, 0.75f, 0}, {1.2f, 1.0f, 2.0f}, paint);
    Part(root, "Seat", PrimitiveType::Cube, {0, 1.4f, -0.3f}, {0.6f, 0.3f, 0.6f}, dark);
    // The posts start at 1.25, the top of the body, and reach 2.45, just inside the roof. The
    // factor 0.55 brings the forks in to about 0.3 either side of the middle.
    for (float x : {-0.55f, 0.55f}) {
        Part(root, "Cage Post", PrimitiveType::Cube, {x, 1.85f, 0.45f}, {0.07f, 1.2f, 0.07f}, dark);
        Part(root, "Cage Post", PrimitiveType::Cube, {x, 1.85f, -0.85f}, {0.07f, 1.2f, 0.07f},
             dark);
        Part(root, "Fork", PrimitiveType::Cube, {x * 0.55f, 0.08f, 1.6f}, {0.12f, 0.05f, 1.0f},
             dark);
    }
    Part(root, "Roof", PrimitiveType::Cube, {0, 2.47f, -0.2f}, {1.2f, 0.05f, 1.4f}, dark);
    Part(root, "Mast", PrimitiveType::Cube, {0, 1.4f, 1.08f}, {1.0f, 2.6f, 0.12f}, dark);
    const auto tyre = Plain(Color(0.08f, 0.08f, 0.08f, 1.0f));
    // The forklift's length runs along z, so its wheels tip about z to lay their axles along x,
    // unlike the parked car's.
    for (float z : {-0.65f, 0.65f})
        for (float x : {-0.6f, 0.6f})
            Part(root, "Wheel", PrimitiveType::Cylinder, {x, 0.3f, z}, {0.55f, 0.1f, 0.55f}, tyre,
                 {0.0f, 0.0f, 90.0f});
    // The box is shifted forward by 0.45 to take in the mast and run along the forks, spanning z
    // -1.05 to 1.95.
    Solid(root, {0, 1.35f, 0.45f}, {1.3f, 2.7f, 3.0f});
}

// Gives the root object its name. The switch has no default, which lets a compiler warn about a
// kind left out; a value outside the enum falls through to the generic name.
const char* NameOf(Prop prop) {
    switch (prop) {
        case Prop::Bench:
            return "Bench";
        case Prop::LampPost:
            return "Lamp Post";
        case Prop::Tree:
            return "Tree";
        case Prop::ParkedCar:
            return "Parked Car";
        case Prop::Planter:
            return "Planter";
        case Prop::Bin:
            return "Bin";
        case Prop::Pallet:
            return "Pallet";
        case Prop::Barrels:
            return "Barrels";
        case Prop::CrateStack:
            return "Crate Stack";
        case Prop::Pillar:
            return "Pillar";
        case Prop::Chair:
            return "Chair";
        case Prop::Cabinet:
            return "Cabinet";
        case Prop::PottedPlant:
            return "Potted Plant";
        case Prop::WaterCooler:
            return "Water Cooler";
        case Prop::Forklift:
            return "Forklift";
    }
    return "Prop";
}

}  // namespace

// A new kind needs an enum entry, a name in NameOf and a case here. Without the case the caller
// still gets a placed root, but with no shapes and no collider.
GameObject& PlaceProp(World& world, Prop prop, const Vector3& at, float yawDegrees) {
    GameObject& root = world.CreateGameObject(NameOf(prop));
    root.transform().set_position(at);
    root.transform().set_eulerAngles({0.0f, yawDegrees, 0.0f});
    switch (prop) {
        case Prop::Bench:
            Bench(root);
            break;
        case Prop::LampPost:
            LampPost(root);
            break;
        case Prop::Tree:
            Tree(root);
            break;
        case Prop::ParkedCar: {
            // Each car its own colour, from where it stands.
            static const Color paints[] = {{0.75f, 0.2f, 0.18f, 1},
                                           {0.2f, 0.4f, 0.75f, 1},
                                           {0.9f, 0.9f, 0.88f, 1},
                                           {0.25f, 0.6f, 0.35f, 1}};
            // The same spot gives the same paint on every run, though with four paints two cars
            // can match. The mask clears the sign bit, because a negative sum would give a
            // negative index: at x = -2, z = 1 the sum is -14 + 3 = -11, which masks to 2147483637
            // and picks index 1.
            ParkedCar(root, paints[((int(at.x * 7.0f) + int(at.z * 3.0f)) & 0x7fffffff) % 4]);
            break;
        }
        case Prop::Planter:
            Planter(root);
            break;
        case Prop::Bin:
            Bin(root);
            break;
        case Prop::Pallet:
            Pallet(root);
            break;
        case Prop::Barrels:
            Barrels(root);
            break;
        case Prop::CrateStack:
            CrateStack(root);
            break;
        case Prop::Pillar:
            Pillar(root);
            break;
        case Prop::Chair:
            Chair(root);
            break;
        case Prop::Cabinet:
            Cabinet(root);
            break;
        case Prop::PottedPlant:
            PottedPlant(root);
            break;
        case Prop::WaterCooler:
            WaterCooler(root);
            break;
        case Prop::Forklift:
            Forklift(root);
            break;
    }
    return root;
}

}  // namespace content
