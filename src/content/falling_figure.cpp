/*
 * Makes a throwaway copy of what a dying nextbot shows and plays its fall. LeaveFallingFigure sets
 * an empty figure at the nextbot's pose, tries the solid models and then the flat picture, and
 * adds the component only if one of them was copied. From then on the figure needs nothing from
 * the nextbot: Start records the rotation it falls from, and Update works out the whole pose from
 * the elapsed time until it destroys the object.
 */
#include "content/falling_figure.h"

#include <algorithm>

#include "content/nextbot_models.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

using namespace engine;

namespace content {

namespace {

// Tests activeInHierarchy, so a nextbot that is itself switched off shows nothing: take the copy
// before deactivating it.
const GameObject* ShownChild(const GameObject& nextbot, const char* name) {
    const Transform* child = nextbot.transform().Find(name);
    return child && child->gameObject().activeInHierarchy() ? &child->gameObject() : nullptr;
}

// The picture as it was seen: turned to the view (the picture turns to the camera about the
// vertical while it stands), so that the fall starts from what the player saw.
bool CopyPicture(const GameObject& nextbot, GameObject& figure) {
    const GameObject* face = ShownChild(nextbot, "Face");
    const SpriteRenderer* shown = face ? face->GetComponent<SpriteRenderer>() : nullptr;
    if (!shown || !shown->enabled() || !shown->sprite()) return false;
    if (const Camera* eye = Camera::main()) {
        // With the camera straight above or below no level direction is left, and the figure keeps
        // the nextbot's rotation.
        Vector3 facing = figure.transform().position() - eye->transform().position();
        facing.y = 0.0f;
        if (Magnitude(facing) > 0.01f) figure.transform().set_rotation(LookRotation(facing));
    }
    GameObject& copy = World::current().CreateGameObject("Face");
    copy.transform().SetParent(&figure.transform(), false);
    copy.transform().set_localPosition(face->transform().localPosition());
    copy.transform().set_localScale(face->transform().localScale());
    SpriteRenderer& sprite = copy.AddComponent<SpriteRenderer>();
    sprite.set_sprite(shown->sprite());
    sprite.set_color(shown->color());
    sprite.set_flipX(shown->flipX());
    sprite.set_flipY(shown->flipY());
    // Local alignment ties the picture to the figure's rotation; turned to the camera, it would
    // show neither tip nor spin.
    sprite.set_alignment(SpriteAlignment::Local);
    return true;
}

bool CopyModel(const GameObject& nextbot, GameObject& figure) {
    struct Model {
        const char* name;
        void (*build)(GameObject&);
    };
    for (const Model& m : {Model{"Model1", BuildRobotModel}, Model{"Model2", BuildGhostModel}}) {
        const GameObject* shown = ShownChild(nextbot, m.name);
        if (!shown) continue;
        GameObject& copy = World::current().CreateGameObject(m.name);
        copy.transform().SetParent(&figure.transform(), false);
        copy.transform().set_localPosition(shown->transform().localPosition());
        copy.transform().set_localRotation(shown->transform().localRotation());
        copy.transform().set_localScale(shown->transform().localScale());
        m.build(copy);
        return true;
    }
    return false;
}

}  // namespace

void FallingFigure::Start() {
    // Includes the turn CopyPicture may have made. Update overwrites the rotation, so it needs
    // this fixed start.
    standing_ = transform().rotation();
}

void FallingFigure::Update() {
    elapsed_ += Time::deltaTime();
    const float t = std::min(1.0f, progress());
    // It tips slowly at first and then drops, as a thing falling over does.
    const float tip = kTipDegrees * t * t;
    // Halfway, t = 0.5, the tip is 22.5 degrees, the spin 90 and the scale about 0.83. The tip is
    // applied first, about the figure's own right axis, and the spin last, about the world's
    // vertical.
    const float spin = kSpinDegrees * t;
    transform().set_rotation(AngleAxis(spin, Vec3::up) * standing_ * AngleAxis(tip, Vec3::right));
    const float shrink = std::clamp((t - kShrinkFrom) / (1.0f - kShrinkFrom), 0.0f, 1.0f);
    transform().set_localScale(Vector3(1.0f - shrink));
    if (t >= 1.0f) Destroy(&gameObject());
}

GameObject* LeaveFallingFigure(const GameObject& nextbot) {
    GameObject& figure = World::current().CreateGameObject("Falling Nextbot");
    figure.transform().set_position(nextbot.transform().position());
    figure.transform().set_rotation(nextbot.transform().rotation());
    if (!CopyModel(nextbot, figure) && !CopyPicture(nextbot, figure)) {
        Destroy(&figure);
        return nullptr;
    }
    figure.AddComponent<FallingFigure>();
    return &figure;
}

}  // namespace content
