// The voice cues of a match: one for each nextbot voice the player hears from out of view, up to
// the slots, loudest first; none for the player's own body or for other looping sounds; shown by
// the player's setting; and a frame allocates nothing.
#include <gtest/gtest.h>

#include "frontend/next_bot_info.h"
#include "hud/voice_cue.h"
#include "hud/voice_cue_mark.h"
#include "hud/voice_indicators.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/texture_2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "progression/game_settings.h"
#include "progression/next_skin.h"
#include "support/allocation_counter.h"
#include "support/first_person_doubles.h"
#include "support/game_fixture.h"

namespace {

using namespace Velmora::Brackfield;
using namespace Velmora::Brackfield::Interface;
using engine::GameObject;
using engine::Vector3;

// Runs VoiceIndicators in a small scene with a player, an eye that both sees and listens, and
// three cue slots under a canvas. Each test places nextbots around the eye, steps the world so
// that their voices start and the cues are laid out, then reads the slots back through their rects
// and active flags. Slots are filled from the loudest down, so a slot's index is a rank and not a
// particular nextbot. The settings are global state that SetUp and TearDown both reset.
std::shared_ptr<NextSkin> Skin(const char* name) {
    auto skin = std::make_shared<NextSkin>();
    skin->name = name;
    skin->spr =
        engine::Sprite::Create(engine::Texture2D::Create(4, 4, std::vector<engine::Color32>(16)));
    skin->audioClip = engine::AudioClip::Create(name, std::vector<float>(4800, 0.1f), 1, 48000);
    return skin;
}

class VoiceIndicatorsTest : public nba::testing::GameFixture {
protected:
    nba::testing::FirstPersonDoubles fp;
    VoiceIndicators* cues = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        CharacterBehaviour::BindGameModeService();
        GameSettings::current() = {};
        // With On, the cues do not depend on the effects volume, so only the settings test has to
        // care about it.
        GameSettings::current().soundCues = GameSettings::SoundCues::On;
        LoadScene([&](engine::World& w) {
            auto& player = w.CreateGameObject("Player");
            auto& weapon = w.CreateGameObject("Weapon");
            weapon.transform().SetParent(&player.transform());
            fp.Build(player, weapon);
            // The eye is at the height the nextbots are placed at, so their cues differ by side
            // and distance alone. Camera and listener share this object: what is in view and how
            // loud a voice is are judged from one point.
            auto& eye = w.CreateGameObject("Eye");
            eye.transform().set_position(Vector3(0, 1.5f, 0));
            fp.character->cameraWorld = &eye.AddComponent<engine::Camera>();
            fp.character->cameraWorld->set_fieldOfView(60.0f);
            fp.character->cameraWorld->set_aspect(16.0f / 9.0f);
            eye.AddComponent<engine::AudioListener>();
            auto& canvas = w.CreateGameObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            auto& area = w.CreateGameObject("Voice Cues");
            area.transform().SetParent(&canvas.transform());
            // Half of this is 960 by 540, the extent the expected cue in the loudest-first test is
            // worked out with.
            engine::EnsureRectTransform(area).set_sizeDelta({1920, 1080});
            cues = &area.AddComponent<VoiceIndicators>();
            for (size_t i = 0; i < 3; ++i) {
                auto& slot = w.CreateGameObject("Cue");
                slot.transform().SetParent(&area.transform());
                auto& face = w.CreateGameObject("Face");
                face.transform().SetParent(&slot.transform());
                cues->slots[i] = {.rect = &engine::EnsureRectTransform(slot),
                                  .mark = &slot.AddComponent<VoiceCueMark>(),
                                  .face = &face.AddComponent<engine::Image>()};
                // Slots start hidden, so one found active was switched on by the component.
                slot.SetActive(false);
            }
            cues->slotCount = 3;
        });
    }
    void TearDown() override {
        GameSettings::current() = {};
        GameFixture::TearDown();
    }
    // A nextbot whose skin holder plays its voice, as the match's nextbots do.
    NextBotInfo& Nextbot(Vector3 at, const char* tag = "Untagged") {
        GameObject& go = world().CreateGameObject("Nextbot");
        go.set_tag(tag);
        go.transform().set_position(at);
        engine::AudioSource& voice = go.AddComponent<engine::AudioSource>();
        voice.set_spatialBlend(1.0f);
        voice.set_loop(true);
        // With these values the gain is 3 / distance beyond 3 m: 0.75 at 4 m, 0.3 at 10 m. At 40 m
        // it is 0.075, too quiet for a cue although still inside the maximum distance of 60.
        voice.set_minDistance(3.0f);
        voice.set_rolloff(1.0f);
        voice.set_maxDistance(60.0f);
        NextBotInfo& info = go.AddComponent<NextBotInfo>();
        // The source gets no clip and no Play() here; the voice has to come from the skin by way
        // of this component.
        info.audioSource = voice;
        info.nextSkin = Skin("Bot");
        return info;
    }
    const VoiceIndicators::Slot& Slot(size_t i) const { return cues->slots[i]; }
    bool Shown(size_t i) const { return Slot(i).rect->gameObject().activeSelf(); }
};

TEST_F(VoiceIndicatorsTest, EachHeardNextbotOutOfViewGetsACueOnItsSide) {
    NextBotInfo& behind = Nextbot({0, 1.5f, -10});
    Nextbot({-8, 1.5f, 0});            // left
    Nextbot({0, 1.5f, 10});            // in view: none
    Nextbot({0, 1.5f, -40});           // beyond hearing: none
    // At 5 m this would be the loudest of all and take the first slot if the tag were ignored.
    Nextbot({0, 1.5f, -5}, "Player");  // the player's own body: none
    step(2);
    ASSERT_EQ(cues->shownCount(), 2u);
    EXPECT_TRUE(Shown(0));
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(2));
    // The left one is nearer, so louder, so first.
    EXPECT_LT(Slot(0).rect->anchoredPosition().x, -500.0f);
    EXPECT_LT(Slot(1).rect->anchoredPosition().y, -300.0f);
    EXPECT_GT(Slot(0).rect->sizeDelta().x, Slot(1).rect->sizeDelta().x);
    EXPECT_EQ(Slot(1).face->sprite(), behind.nextSkin->spr);

    // The nextbot behind walks round into view: its cue goes.
    behind.transform().set_position({0, 1.5f, 12});
    step();
    EXPECT_EQ(cues->shownCount(), 1u);
    EXPECT_FALSE(Shown(1));
}

TEST_F(VoiceIndicatorsTest, OnlyTheLoudestFillTheSlotsAndOtherLoopingSoundsAreNoNextbots) {
    // Created out of order, so that slots filled by order of creation would fail the size checks.
    for (float d : {20.0f, 6.0f, 25.0f, 9.0f, 4.0f}) Nextbot({0, 1.5f, -d});
    // Left at the origin, the car is right below the eye, out of view and nearer than the
    // nextbots. The count would be 3 even if its hum took a slot; the exact size expected of the
    // first slot is what tells them apart.
    GameObject& engineNoise = world().CreateGameObject("Car");
    engine::AudioSource& hum = engineNoise.AddComponent<engine::AudioSource>();
    hum.set_loop(true);
    hum.set_spatialBlend(1.0f);
    hum.set_clip(engine::AudioClip::Create("hum", std::vector<float>(4800, 0.1f), 1, 48000));
    hum.Play();
    step(2);
    ASSERT_EQ(cues->shownCount(), 3u);
    // 4, 6 and 9 m: sizes fall off in that order.
    EXPECT_GT(Slot(0).rect->sizeDelta().x, Slot(1).rect->sizeDelta().x);
    EXPECT_GT(Slot(1).rect->sizeDelta().x, Slot(2).rect->sizeDelta().x);
    // The size follows from the gain alone, so the view can leave out its angle and aspect. 3 / 4
    // is the minimum distance over the 4 m to the nearest nextbot.
    EXPECT_FLOAT_EQ(Slot(0).rect->sizeDelta().x,
                    PlaceVoiceCue({.position = {0, 1.5f, 0}, .halfExtent = {960, 540}},
                                  {0, 1.5f, -4}, 3.0f / 4.0f)
                        .size);
}

// Two nextbots on the same side do not hide each other's cues.
TEST_F(VoiceIndicatorsTest, CuesOnTheSameSideStepApartInwards) {
    Nextbot({0, 1.5f, -6});
    Nextbot({0.2f, 1.5f, -9});
    step(2);
    ASSERT_EQ(cues->shownCount(), 2u);
    const engine::Vector2 louder = Slot(0).rect->anchoredPosition();
    const engine::Vector2 quieter = Slot(1).rect->anchoredPosition();
    // Half the sum of the widths is the least distance at which two round marks do not overlap:
    // widths of 60 and 40 need 50.
    EXPECT_GE(engine::Distance(louder, quieter),
              0.5f * (Slot(0).rect->sizeDelta().x + Slot(1).rect->sizeDelta().x));
    // The quieter one moved towards the middle of the view, off the bottom edge.
    EXPECT_GT(quieter.y, louder.y);
}

TEST_F(VoiceIndicatorsTest, TheSettingChoosesWhenCuesShow) {
    using Cues = GameSettings::SoundCues;
    Nextbot({0, 1.5f, -10});
    struct Case {
        Cues cues;
        float effects;
        size_t shown;
    };
    // The last case shows a cue at effects volume 0, so the gain behind a cue must not include
    // that volume: a gain of 0 gives no cue. It also follows two hidden cases, so a cue must be
    // able to come back within one step.
    const Case cases[] = {
        {.cues = Cues::On, .effects = 1.0f, .shown = 1},
        {.cues = Cues::Off, .effects = 0.0f, .shown = 0},
        {.cues = Cues::WhenMuted, .effects = 1.0f, .shown = 0},
        {.cues = Cues::WhenMuted, .effects = 0.0f, .shown = 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.cues));
        GameSettings::current().soundCues = c.cues;
        GameSettings::current().effectsVolume = c.effects;
        step();
        EXPECT_EQ(cues->shownCount(), c.shown);
        EXPECT_EQ(Shown(0), c.shown == 1);
    }
}

TEST_F(VoiceIndicatorsTest, AFrameAllocatesNothing) {
    // Four voices for three slots, so the measured frames also have to choose which one to leave
    // out.
    for (float d : {5.0f, 8.0f, 12.0f, 16.0f}) Nextbot({d * 0.3f, 1.5f, -d});
    step(2);
    ASSERT_EQ(cues->shownCount(), 3u);
    nba::testing::CountAllocations allocations;
    // Update() is called directly to count this component's work and not the rest of the world's.
    // The steps before it let first-time allocations happen outside the count.
    for (int i = 0; i < 20; ++i) cues->Update();
    EXPECT_EQ(allocations.count(), 0u);
}

}  // namespace
