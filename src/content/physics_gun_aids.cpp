#include "content/physics_gun_aids.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/primitive_shapes.h"
#include "content/ui_kit.h"
#include "physics_gun/angle_slider.h"
#include "physics_gun/axis_arrows.h"
#include "physics_gun/gui_controller.h"
#include "physics_gun/gun_line_renderer.h"
#include "physics_gun/physics_gun_interaction_behavior.h"
#include "platform/core/engine.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/texture_2d.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

using namespace engine;
using Velmora::Brackfield::PhysicsGunInteractionBehavior;

namespace content {

namespace {

const Color kPanelFace(0.1f, 0.11f, 0.15f, 0.8f);
// Degrees one press of a turn button asks for: past the snapping threshold, so a snapping gun
// turns one step per press.
constexpr float kTurnPerPress = 20.0f;
// With the slider's lower end at 30 this is twice a threshold of 15, so a press of 20 degrees
// clears the threshold but stays below one step.
constexpr float kSmallestSnapStep =
    2.0f * PhysicsGunInteractionBehavior::kDefaultSnappedRotationSens;

// Shows the gun's panel exactly while the gun is in the player's hand.
class GunPanelSwitch : public Component {
public:
    Ref<GameObject> panel;
    // Looked up once; if no gun is found here, the panel stays hidden.
    void Start() override { gun_ = PhysicsGunInteractionBehavior::FindInScene(); }
    void Update() override {
        GameObject* shown = panel.get();
        PhysicsGunInteractionBehavior* gun = gun_.get();
        // The parents count too: a gun whose own flag is on but whose holder is inactive is not in
        // hand.
        const bool inHand = gun && gun->gameObject().activeInHierarchy();
        if (shown && shown->activeSelf() != inHand) shown->SetActive(inHand);
    }

private:
    Ref<PhysicsGunInteractionBehavior> gun_;
};

// Bright bands that run along the beam as its texture scrolls.
std::shared_ptr<Material> BeamMaterial() {
    constexpr int kWidth = 32, kHeight = 4;
    std::vector<Color32> pixels;
    pixels.reserve(size_t(kWidth * kHeight));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // One full cosine wave over the 32 columns, so the last column meets the first without
            // a seam when tiled. At x = 0 the band is 1 and the pixel is opaque white; at x = 16
            // it is 0, giving (90, 200, 255) with alpha 120. No channel passes 255, so the casts
            // do not wrap.
            const float band = 0.5f + 0.5f * std::cos(float(x) / float(kWidth) * 6.2831853f);
            pixels.push_back(Color32(uint8_t(90 + 165 * band), uint8_t(200 + 55 * band), 255,
                                     uint8_t(120 + 135 * band)));
        }
    }
    auto material = Material::Create("Line");
    material->set_name("Gun Beam");
    material->set_mainTexture(Texture2D::Create(kWidth, kHeight, std::move(pixels)));
    return material;
}

void BuildBeam(World& world) {
    GameObject& go = world.CreateGameObject("Gun Beam");
    auto& line = go.AddComponent<LineRenderer>();
    line.set_sharedMaterial(BeamMaterial());
    line.set_startWidth(0.05f);
    line.set_endWidth(0.02f);
    // Repeats the texture along the line instead of stretching one copy over it, so the bands do
    // not grow with the beam.
    line.set_textureMode(LineTextureMode::Tile);
    line.set_startColor(Color(0.6f, 0.9f, 1.0f, 0.9f));
    line.set_endColor(Color(0.9f, 1.0f, 1.0f, 0.7f));
    go.AddComponent<Velmora::Brackfield::GunLineRenderer>();
}

// An arrow pointing along its own up direction, in the colour of its axis.
GameObject& Arrow(GameObject& parent, const char* name, const Color& color) {
    GameObject& arrow = Child(parent, name);
    // Shaft and tip share one material and are offset along local y, so turning the parent aims
    // the whole arrow.
    const auto material = MakeMaterial(color, false);
    ShapeChild(arrow, "Shaft", PrimitiveType::Cylinder, Vector3(0.0f, 0.6f, 0.0f),
               Vector3(0.04f, 0.6f, 0.04f), material);
    ShapeChild(arrow, "Tip", PrimitiveType::Cube, Vector3(0.0f, 1.25f, 0.0f),
               Vector3(0.12f, 0.12f, 0.12f), material);
    return arrow;
}

void BuildArrows(World& world) {
    GameObject& root = world.CreateGameObject("Gun Axis Arrows");
    auto& arrows = root.AddComponent<Velmora::Brackfield::AxisArrows>();
    arrows.XAxis = Arrow(root, "X Axis", Color(0.95f, 0.2f, 0.2f));
    arrows.YAxis = Arrow(root, "Y Axis", Color(0.2f, 0.9f, 0.3f));
    arrows.ZAxis = Arrow(root, "Z Axis", Color(0.25f, 0.45f, 1.0f));
}

// The snapping step, 30 to 180 degrees in whole numbers, with its number beside it. Not below
// twice the gun's snapping threshold: a press past the threshold adds one step to what was
// turned, so a step under twice the threshold would round up to two steps per press.
// The caption to the track's left and the number to its right stay inside the panel.
void BuildAngleSlider(Transform& panel, Vector2 centre) {
    const Vector2 size(280.0f, 36.0f);
    Slider& slider = ui::ValueSlider(panel, "Gun Angle Slider", centre, size, kSmallestSnapStep,
                                     180.0f, 90.0f, Color(0.35f, 0.75f, 1.0f, 0.95f));
    slider.set_wholeNumbers(true);
    GameObject& track = slider.gameObject();
    ui::Label(track.transform(), "Value", "", Vector2(size.x + 45.0f, size.y * 0.5f),
              Vector2(70.0f, 50.0f), 30);
    ui::Label(track.transform(), "Caption", "吸附角度", Vector2(-95.0f, size.y * 0.5f),
              Vector2(150.0f, 50.0f), 28);
    track.AddComponent<Velmora::Brackfield::AngleSlider>();
}

// A button that acts on the gun found in the scene when pressed.
void GunButton(Transform& panel, const std::string& name, const char* label, Vector2 centre,
               void (*act)(PhysicsGunInteractionBehavior&)) {
    // The gun is looked up at each press, so the panel can be built before a gun exists, and a
    // press without one does nothing.
    ui::Button(
        panel, name, label, centre, Vector2(150.0f, 60.0f),
        [act] {
            if (auto* gun = PhysicsGunInteractionBehavior::FindInScene()) act(*gun);
        },
        ui::kGrey, 28);
}

void BuildGunPanel(World& world, Transform& screen) {
    GameObject& panel =
        ui::Element(screen, "GunPanl", Vector2(1380.0f, 850.0f), Vector2(560.0f, 240.0f));
    GameObject& backing = ui::Panel(panel.transform(), "Backing", Vector2(280.0f, 120.0f),
                                    Vector2(560.0f, 240.0f), kPanelFace);
    backing.GetComponent<Image>()->set_raycastTarget(false);
    Transform& p = panel.transform();
    Text& label =
        ui::Label(p, "Gun Snap Label", "", Vector2(280.0f, 215.0f), Vector2(540.0f, 40.0f), 26);
    world.CreateGameObject("Gun Snap Label Controller", &p)
        .AddComponent<Velmora::Brackfield::GUIController>()
        ._rotationText = label;
    BuildAngleSlider(p, Vector2(330.0f, 165.0f));
    GunButton(p, "Btn Gun Rotate", "旋转", Vector2(100.0f, 100.0f),
              [](PhysicsGunInteractionBehavior& g) { g.set__userRotation(!g._userRotation()); });
    GunButton(p, "Btn Gun Snap", "吸附", Vector2(280.0f, 100.0f),
              [](PhysicsGunInteractionBehavior& g) { g.set__snapRotation(!g._snapRotation()); });
    GunButton(p, "Btn Gun Axis", "物体轴", Vector2(460.0f, 100.0f),
              [](PhysicsGunInteractionBehavior& g) { g.set__rotationAxis(!g._rotationAxis()); });
    GunButton(p, "Btn Gun Turn Yaw", "左右转", Vector2(190.0f, 35.0f),
              [](PhysicsGunInteractionBehavior& g) { g._rotationInput.x += kTurnPerPress; });
    GunButton(p, "Btn Gun Turn Pitch", "上下转", Vector2(370.0f, 35.0f),
              [](PhysicsGunInteractionBehavior& g) { g._rotationInput.y += kTurnPerPress; });
    panel.SetActive(false);
    world.CreateGameObject("Gun Panel Switch").AddComponent<GunPanelSwitch>().panel = panel;
}

}  // namespace

void BuildPhysicsGunAids(World& world, Transform& screen) {
    BuildBeam(world);
    BuildArrows(world);
    BuildGunPanel(world, screen);
}

}  // namespace content
