#include <gtest/gtest.h>

#include "character/interactor.h"
#include "hud/canvas_alpha.h"
#include "hud/crosshair.h"
#include "hud/image_weapon.h"
#include "hud/text_ammunition_current.h"
#include "hud/text_interaction.h"
#include "hud/text_tutorial.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/render/texture_2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/allocation_counter.h"
#include "support/first_person_doubles.h"
#include "support/game_fixture.h"

namespace {

using namespace Velmora::Brackfield;
using namespace Velmora::Brackfield::Interface;

// The 16 colours are one for each texel of the 4 by 4 texture. Each call gives a separate sprite,
// so the tests can tell pictures apart by identity.
std::shared_ptr<engine::Sprite> Picture() {
    return engine::Sprite::Create(
        engine::Texture2D::Create(4, 4, std::vector<engine::Color32>(16)));
}

class HudTest : public nba::testing::GameFixture {
protected:
    nba::testing::FirstPersonDoubles fp;
    engine::GameObject* canvas = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        CharacterBehaviour::BindGameModeService();
    }
    // The character's stand-ins and a canvas; `add` places the elements under test on it.
    void Build(const std::function<void(engine::World&)>& add) {
        LoadScene([&](engine::World& w) {
            auto& player = w.CreateGameObject("Player");
            auto& weapon = w.CreateGameObject("Weapon");
            weapon.transform().SetParent(&player.transform());
            fp.Build(player, weapon);
            // Has to be set before add runs, because Child hangs its objects under this canvas.
            canvas = &w.CreateGameObject("Canvas");
            canvas->AddComponent<engine::Canvas>();
            add(w);
        });
    }
    engine::GameObject& Child(const char* name) {
        auto& go = world().CreateGameObject(name);
        go.transform().SetParent(&canvas->transform());
        return go;
    }
};

class CrosshairTest : public HudTest {
protected:
    Crosshair* crosshair = nullptr;
    engine::CanvasGroup* lines = nullptr;
    engine::CanvasGroup* dot = nullptr;
    engine::RectTransform* rect = nullptr;

    void SetUp() override {
        HudTest::SetUp();
        Build([&](engine::World&) {
            auto& main = Child("Crosshair");
            rect = &engine::EnsureRectTransform(main);
            lines = &main.AddComponent<engine::CanvasGroup>();
            // The dot is a child of the canvas and not of the crosshair object, so it can stay
            // visible when the crosshair is scaled to 0 for a holstered weapon.
            dot = &Child("Dot").AddComponent<engine::CanvasGroup>();
            crosshair = &main.AddComponent<Crosshair>();
            crosshair->crosshairCanvasGroup = lines;
            crosshair->dotCanvasGroup = dot;
            crosshair->mainRectTransform = rect;
            // The curve rises from 0 at no shots to 400 at 40, which is 10 units of width for each
            // shot.
            crosshair->spreadIncrease = engine::AnimationCurve::Linear(0, 0, 40, 400);
        });
    }
};

TEST_F(CrosshairTest, SizeAndVisibilityFollowTheCharactersState) {
    struct Case {
        const char* name;
        std::function<void(nba::testing::FirstPersonDoubles&)> state;
        float size, visibility, dot, scale;
    };
    // Widths start from 50 and add up: five shots give 50 + 50 = 100, and running in the air 50 +
    // 15 + 50 = 115. The share for vertical speed is 25 at 0.5 and 50 at both 3 and 4, so it has a
    // ceiling. Crouching takes 20 off: ten shots give 50 + 100 - 20 = 130, but standing still
    // would give 30 and is held at 50. At the other end 40 shots would give 450 and are held at
    // 200.
    const Case cases[] = {
        {"standing still", [](auto&) {}, 50, 1, 1, 1},
        {"five shots widen by the spread curve", [](auto& f) { f.character->shotsFired = 5; }, 100,
         1, 1, 1},
        {"walking diagonally",
         [](auto& f) {
             f.character->inputMovement = {0.6f, 0.8f};
         },
         75, 1, 1, 1},
        {"running", [](auto& f) { f.character->running = true; }, 65, 0.6f, 1, 1},
        {"rising at 0.5 m/s",
         [](auto& f) {
             f.movement->grounded = false;
             f.movement->velocity = {0, 0.5f, 0};
         },
         75, 1, 1, 1},
        {"falling",
         [](auto& f) {
             f.movement->grounded = false;
             f.movement->velocity = {0, -3, 0};
         },
         100, 1, 1, 1},
        {"running in the air",
         [](auto& f) {
             f.character->running = true;
             f.movement->grounded = false;
             f.movement->velocity = {0, 4, 0};
         },
         115, 0.6f, 1, 1},
        {"crouching, clamped to the smallest", [](auto& f) { f.character->crouching = true; }, 50,
         1, 1, 1},
        {"crouching after a burst",
         [](auto& f) {
             f.character->crouching = true;
             f.character->shotsFired = 10;
         },
         130, 1, 1, 1},
        {"reloading fades", [](auto& f) { f.character->reloading = true; }, 50, 0.6f, 1, 1},
        {"a lowered weapon fades", [](auto& f) { f.character->lowered = true; }, 50, 0.6f, 1, 1},
        {"holstered: dot only", [](auto& f) { f.character->holstered = true; }, 50, 0, 1, 0},
        {"aiming hides it all",
         [](auto& f) {
             f.character->aiming = true;
             f.character->running = true;
         },
         50, 0, 0, 0},
        {"a long burst stops at the largest", [](auto& f) { f.character->shotsFired = 40; }, 200, 1,
         1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        static_cast<nba::testing::CharacterAnswers&>(*fp.character) = {};
        fp.character->inventory = fp.inventory;
        fp.movement->grounded = true;
        fp.movement->velocity = engine::Vector3(0.0f);
        c.state(fp);
        advance(2.0f);
        // The spring's target must match closely, while the drawn size gets half a unit of slack
        // because a spring only approaches its target within the two seconds.
        EXPECT_NEAR(crosshair->springCrosshairSizeDelta.end.x, c.size, 1e-3f);
        EXPECT_NEAR(rect->sizeDelta().x, c.size, 0.5f);
        EXPECT_NEAR(rect->sizeDelta().y, c.size, 0.5f);
        EXPECT_NEAR(lines->alpha(), c.visibility, 1e-3f);
        EXPECT_NEAR(dot->alpha(), c.dot, 1e-3f);
        EXPECT_NEAR(rect->transform().localScale().x, c.scale, 1e-3f);
    }
}

// Eight shots put the target at 50 + 80 = 130, and the widest of 20 frames must pass 110 on the
// way there. One frame after the shots are cleared the width is still above 100, and 1.5 s later
// it is back at 50.
TEST_F(CrosshairTest, FiringWidensThenSpringsBack) {
    advance(1.0f);
    fp.character->shotsFired = 8;
    float widest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        step();
        widest = std::max(widest, rect->sizeDelta().x);
    }
    EXPECT_GT(widest, 110.0f);
    fp.character->shotsFired = 0;
    step();
    EXPECT_GT(rect->sizeDelta().x, 100.0f);  // on its spring, not at once
    advance(1.5f);
    EXPECT_NEAR(rect->sizeDelta().x, 50.0f, 0.5f);
}

TEST_F(CrosshairTest, MissingPartsAreReportedByName) {
    crosshair->dotCanvasGroup = nullptr;
    engine::Log::ClearCapture();
    step(2);
    // Two frames give two errors, so the element reports on each frame that finds the part missing
    // and does not go quiet after the first.
    EXPECT_EQ(engine::Log::Count(engine::LogType::Error), 2);
    EXPECT_TRUE(logged(engine::LogType::Error, "GameObject Crosshair has missing references"));
}

TEST_F(CrosshairTest, AFrameAllocatesNothing) {
    fp.character->shotsFired = 3;
    // Two ordinary frames come first, so that anything allocated once on first use is not counted.
    // The shots keep the spread curve in play during the measured calls.
    step(2);
    nba::testing::CountAllocations allocations;
    // Update is called directly and not through step(), so the count covers the crosshair alone
    // and not the rest of the frame.
    for (int i = 0; i < 20; ++i) crosshair->Update();
    EXPECT_EQ(allocations.count(), 0u);
}

class WeaponDisplayTest : public HudTest {
protected:
    ImageWeapon* picture = nullptr;
    TextAmmunitionCurrent* ammunition = nullptr;
    CanvasAlpha* fade = nullptr;
    TextTutorial* tutorial = nullptr;
    engine::Text* ammunitionText = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Image *body = nullptr, *scope = nullptr, *scopeDefault = nullptr, *magazine = nullptr,
                  *grip = nullptr, *laser = nullptr, *muzzle = nullptr;
    engine::RichTextLabel *prompt = nullptr, *tutorialText = nullptr;
    nba::testing::MagazineDouble* fitted = nullptr;

    void SetUp() override {
        HudTest::SetUp();
        Build([&](engine::World& w) {
            group = &canvas->AddComponent<engine::CanvasGroup>();
            fade = &canvas->AddComponent<CanvasAlpha>();
            fade->canvasGroup = group;

            auto& weaponImages = Child("Weapon Picture");
            picture = &weaponImages.AddComponent<ImageWeapon>();
            auto image = [&](const char* name) {
                return &Child(name).AddComponent<engine::Image>();
            };
            // The chained assignment runs from right to left: the fixture's own pointer is set
            // first and then handed to the element, so both refer to the same image.
            picture->imageWeaponBody = body = image("Body");
            picture->imageWeaponScope = scope = image("Scope");
            picture->imageWeaponScopeDefault = scopeDefault = image("Scope Default");
            picture->imageWeaponMagazine = magazine = image("Magazine");
            picture->imageWeaponGrip = grip = image("Grip");
            picture->imageWeaponLaser = laser = image("Laser");
            picture->imageWeaponMuzzle = muzzle = image("Muzzle");

            ammunitionText = &Child("Ammunition").AddComponent<engine::Text>();
            ammunition = &ammunitionText->gameObject().AddComponent<TextAmmunitionCurrent>();
            ammunition->Text = ammunitionText;

            prompt = &Child("Prompt").AddComponent<engine::RichTextLabel>();
            tutorialText = &Child("Tutorial").AddComponent<engine::RichTextLabel>();
            // The element sits on an object of its own, apart from the two labels whose objects it
            // switches on and off.
            tutorial = &Child("Tutorial Text").AddComponent<TextTutorial>();
            tutorial->prompt = prompt;
            tutorial->tutorial = tutorialText;

            // Created here but not yet fitted; a test that wants a magazine assigns it to the
            // attachments.
            fitted = &w.CreateGameObject("Magazine").AddComponent<nba::testing::MagazineDouble>();
        });
    }
};

TEST_F(WeaponDisplayTest, AmmunitionIsWrittenAsANumber) {
    fp.weapon->ammunitionCurrent = 30;
    step();
    EXPECT_EQ(ammunitionText->text(), "30");
    fp.weapon->ammunitionCurrent = 7;
    step();
    EXPECT_EQ(ammunitionText->text(), "7");
    // An empty magazine is written as "0" and does not leave the label blank.
    fp.weapon->ammunitionCurrent = 0;
    step();
    EXPECT_EQ(ammunitionText->text(), "0");
}

TEST_F(WeaponDisplayTest, TheCanvasFadesWhileTheCursorIsUnlocked) {
    advance(1.0f);
    EXPECT_NEAR(group->alpha(), 1.0f, 1e-3f);
    // Unlocking the cursor sets the fade going towards 0.6, not to 0, so the HUD stays readable.
    // Locking it again brings the alpha back to 1.
    fp.character->cursorLocked = false;
    step();
    EXPECT_GT(group->alpha(), 0.65f);  // fading, not a jump
    advance(1.0f);
    EXPECT_NEAR(group->alpha(), 0.6f, 1e-3f);
    fp.character->cursorLocked = true;
    advance(1.0f);
    EXPECT_NEAR(group->alpha(), 1.0f, 1e-3f);
}

// An image is enabled only if its part is there and has a sprite. In the first frame the magazine
// is fitted but has no sprite and the grip has none to show, so both stay hidden, while the body
// and the default scope appear.
TEST_F(WeaponDisplayTest, PicturesShowOnlyWhatIsFittedAndDrawn) {
    fp.weapon->spriteBody = Picture();
    fp.scope->sprite = Picture();
    fp.attachments->magazine = fitted;  // fitted, but without a picture
    step();
    EXPECT_TRUE(body->enabled());
    EXPECT_EQ(body->sprite(), fp.weapon->spriteBody);
    EXPECT_TRUE(scopeDefault->enabled());
    EXPECT_FALSE(scope->enabled());  // the default scope is the fitted one
    EXPECT_FALSE(magazine->enabled());
    EXPECT_FALSE(grip->enabled());

    auto& sight = canvas->AddComponent<nba::testing::ScopeDouble>();
    sight.sprite = Picture();
    // Fitting another sight moves the display to the separate scope image. In the same frame the
    // magazine gains a sprite and the body loses its own, which shows that images are switched
    // both ways as the weapon changes, not just set up once.
    fp.attachments->scope = &sight;
    fitted->sprite = Picture();
    fp.weapon->spriteBody = nullptr;
    step();
    EXPECT_TRUE(scope->enabled());
    EXPECT_EQ(scope->sprite(), sight.sprite);
    EXPECT_TRUE(magazine->enabled());
    EXPECT_FALSE(body->enabled());
}

TEST_F(WeaponDisplayTest, TheTutorialTextReplacesThePromptWhileAskedFor) {
    step();
    EXPECT_TRUE(prompt->gameObject().activeSelf());
    EXPECT_FALSE(tutorialText->gameObject().activeSelf());
    fp.character->tutorialTextVisible = true;
    step();
    EXPECT_FALSE(prompt->gameObject().activeSelf());
    EXPECT_TRUE(tutorialText->gameObject().activeSelf());
}

// Something to use, with what the prompt should say about it.
class DoorDouble : public Interactable {
public:
    // Returned by GetInteractionText at the time of the call, so a test can change it between
    // frames and watch the prompt follow.
    std::string text = "按 F 开门";
    void Interact(engine::GameObject&) override {}
    std::string GetInteractionText() const override { return text; }
};

// The prompt on an animator with the bool it sets, and an interactor below the character.
class TextInteractionTest : public HudTest {
protected:
    TextInteraction* element = nullptr;
    engine::Animator* animator = nullptr;
    engine::RichTextLabel* label = nullptr;
    Interactor* interactor = nullptr;
    DoorDouble* door = nullptr;

    void SetUp() override {
        HudTest::SetUp();
        Build([&](engine::World& w) {
            auto& eye = w.CreateGameObject("Eye");
            // Placed below the character because the test leaves interactorBehaviour unset and
            // expects the element to find this interactor by itself.
            eye.transform().SetParent(&fp.character->transform());
            interactor = &eye.AddComponent<Interactor>();
            door = &w.CreateGameObject("Door").AddComponent<DoorDouble>();

            auto& prompt = Child("Interaction");
            label = &prompt.AddComponent<engine::RichTextLabel>();
            // A marker text: as long as it is still there, the element has not written to the
            // label.
            label->set_text("unchanged");
            auto controller = engine::AnimatorController::Create("Prompt");
            // The element sets this bool by name and the tests read it back with GetBool, so the
            // spelling has to be the same in each place.
            controller->AddParameter("Visible", engine::AnimatorControllerParameterType::Bool);
            controller->AddState(controller->AddLayer("Base Layer"), "Idle");
            animator = &prompt.AddComponent<engine::Animator>();
            animator->set_runtimeAnimatorController(controller);
            // Added after the animator on the same object, and only the label is assigned. The
            // element has to find its animator without help.
            element = &prompt.AddComponent<TextInteraction>();
            element->textToModify = label;
        });
    }
};

TEST_F(TextInteractionTest, ThePromptShowsWhatTheInteractorHasInViewAndHidesWithout) {
    step();
    EXPECT_EQ(element->interactorBehaviour.get(), interactor);
    EXPECT_FALSE(animator->GetBool("Visible"));
    EXPECT_EQ(label->text(), "unchanged");

    interactor->interactable = door;
    step();
    EXPECT_TRUE(animator->GetBool("Visible"));
    EXPECT_EQ(label->text(), "按 F 开门");
    // The door stays in view and only its text changes, so the label must be refreshed while the
    // prompt is already visible.
    door->text = "按 F 关门";
    step();
    EXPECT_EQ(label->text(), "按 F 关门");

    interactor->interactable = nullptr;
    step();
    EXPECT_FALSE(animator->GetBool("Visible"));
    EXPECT_EQ(label->text(), "按 F 关门");  // hidden, not cleared
}

TEST_F(TextInteractionTest, WithoutALabelOnlyTheStateIsSetAndAMissingAnimatorIsReported) {
    // The label is optional: without it the element still sets Visible and logs no error. The
    // animator is required.
    element->textToModify = nullptr;
    interactor->interactable = door;
    engine::Log::ClearCapture();
    step();
    EXPECT_TRUE(animator->GetBool("Visible"));
    EXPECT_EQ(engine::Log::Count(engine::LogType::Error), 0);

    // Cleared after a frame has already run. The error on the next frame shows that the element
    // does not look the animator up again.
    element->animator = nullptr;
    step();
    EXPECT_TRUE(logged(engine::LogType::Error, "GameObject Interaction has missing references"));
}

}  // namespace
