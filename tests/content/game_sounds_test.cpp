// The game's sounds where they play: a nextbot's voice carries by distance and direction through
// the real OpenAL mix (loopback device), the menu's tune plays in the music group, the match
// counts down with beeps, every screen's buttons click, and footsteps follow the ground underfoot.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "character/footstep_player.h"
#include "content/actor_templates.h"
#include "content/footstep_surface.h"
#include "content/scenes.h"
#include "content/sounds/footstep_sounds.h"
#include "content/sounds/menu_tune.h"
#include "content/sounds/nextbot_voices.h"
#include "content/sounds/ui_sounds.h"
#include "content/ui_kit.h"
#include "frontend/next_bot_info.h"
#include "matches/level.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/button.h"
#include "progression/next_skin.h"
#include "support/game_fixture.h"

namespace nba::testing {
namespace {

using namespace engine;

class GameSoundsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        content::RegisterScenes(world());
    }
    AudioSystem& audio() { return world().GetSubsystem<AudioSystem>(); }
    bool Loopback() { return audio().OpenDevice(AudioSystem::kLoopbackDevice); }

    // Loudness per channel of what was mixed over `seconds`.
    struct Heard {
        float left = 0.0f, right = 0.0f;
        float both() const { return std::sqrt(0.5f * (left * left + right * right)); }
    };
    // The listener moves; what the device mixed meanwhile is let go (the mix follows a frame or
    // two behind).
    void Move(GameObject& ears, const Vector3& to) {
        ears.transform().set_position(to);
        step(2);
    }
    Heard Listen(float seconds) {
        double l = 0.0, r = 0.0;
        size_t n = 0;
        for (float t = 0.0f; t < seconds; t += kFrame) {
            step();
            const auto mix = audio().lastMix();
            for (size_t i = 0; i + 1 < mix.size(); i += 2, ++n) {
                l += double(mix[i]) * mix[i];
                r += double(mix[i + 1]) * mix[i + 1];
            }
        }
        Heard h;
        if (n == 0) return h;
        h.left = float(std::sqrt(l / double(n)));
        h.right = float(std::sqrt(r / double(n)));
        return h;
    }
};

TEST_F(GameSoundsTest, ANextbotsVoiceGrowsLouderAndMoreDirectionalAsTheListenerClosesIn) {
    if (!Loopback()) GTEST_SKIP() << "this OpenAL has no loopback devices";
    LoadScene([](World&) {});
    GameObject& bot = Instantiate(content::NextbotPrefab(), Vector3(0.0f), Quaternion{});
    GameObject& ears = world().CreateGameObject("Main Camera");
    ears.AddComponent<AudioListener>();
    step();
    const NextBotInfo* info = bot.GetComponent<NextBotInfo>();
    ASSERT_TRUE(info && info->audioSource && info->audioSource->isPlaying());
    const float loop = info->audioSource->clip()->length();

    // Straight ahead of the listener, a whole loop of the voice at each distance.
    Heard before;
    for (float distance : {48.0f, 24.0f, 12.0f, 6.0f, 3.0f}) {
        SCOPED_TRACE("at " + std::to_string(distance) + " m");
        Move(ears, Vector3(0.0f, 0.0f, -distance));
        const Heard now = Listen(loop);
        if (before.both() > 0.0f) {
            EXPECT_GT(now.both(), 1.5f * before.both()) << "halving the distance is heard";
        }
        before = now;
    }
    // From 48 m to 3 m: at least ten times louder.
    Move(ears, Vector3(0.0f, 0.0f, -48.0f));
    const Heard far = Listen(loop);
    Move(ears, Vector3(0.0f, 0.0f, -3.0f));
    const Heard near = Listen(loop);
    EXPECT_GT(near.both(), 10.0f * far.both());

    // On the listener's right it is heard on the right, more plainly the closer it is.
    Move(ears, Vector3(-3.0f, 0.0f, 0.0f));
    const Heard beside = Listen(loop);
    EXPECT_GT(beside.right, 2.0f * beside.left);
    Move(ears, Vector3(-40.0f, 0.0f, 0.0f));
    const Heard farBeside = Listen(loop);
    EXPECT_GT(farBeside.right, farBeside.left);
    EXPECT_GT(beside.right / beside.left, 1.5f * farBeside.right / farBeside.left);
}

TEST_F(GameSoundsTest, TheMenuPlaysItsTuneInTheMusicGroup) {
    if (!Loopback()) GTEST_SKIP() << "this OpenAL has no loopback devices";
    world().scenes().LoadNow(0);
    step();
    GameObject* music = GameObject::Find("Menu Music");
    ASSERT_TRUE(music);
    AudioSource& source = *music->GetComponent<AudioSource>();
    EXPECT_EQ(source.group(), AudioGroup::Music);
    EXPECT_TRUE(source.loop() && source.isPlaying());
    EXPECT_EQ(source.clip(), content::sounds::MenuTune());
    EXPECT_GT(Listen(0.5f).both(), 0.01f);
    // The player's music volume silences it; the effects volume does not.
    AudioMixer::set_effectsVolume(0.0f);
    step(2);
    EXPECT_GT(Listen(0.2f).both(), 0.01f);
    AudioMixer::set_musicVolume(0.0f);
    // The frame under way was mixed before the change; OpenAL then fades to it over one more.
    step(2);
    EXPECT_LT(Listen(0.2f).both(), 1e-5f);
}

TEST_F(GameSoundsTest, ButtonsClickOnTheInterfaceSpeaker) {
    world().scenes().LoadNow(0);
    step();
    GameObject::Find("Btn Goals")->GetComponent<Button>()->Press();
    step();
    GameObject* speaker = GameObject::Find(content::ui::kInterfaceSpeaker);
    ASSERT_TRUE(speaker);
    EXPECT_TRUE(speaker->GetComponent<AudioSource>()->isPlaying());
    // It stays for the next scene's buttons and a click heard out over the load.
    world().scenes().LoadNow(0);
    step();
    EXPECT_EQ(GameObject::Find(content::ui::kInterfaceSpeaker), speaker);
}

// Every button the player can press on each screen clicks alike: the menu's, the timed map's,
// the sandbox's (spawn, clean-up, car) and the portal maps'.
TEST_F(GameSoundsTest, EveryButtonOfEveryScreenClicks) {
    PlayerPrefs::SetInt("Tutorial", 1);
    for (const char* scene : {"MainMenu", "Town", "Sandbox", "portal_lab"}) {
        SCOPED_TRACE(scene);
        world().scenes().LoadNow(world().scenes().BuildIndexOf(scene));
        step(2);
        std::vector<Ref<Button>> buttons;
        for (Button* b : FindObjectsOfType<Button>())
            if (b->interactable() && b->enabled()) buttons.emplace_back(b);
        EXPECT_FALSE(buttons.empty());
        // Pressed one after another without a frame between, so what one press opens or
        // loads does not take the others away first.
        for (const Ref<Button>& ref : buttons) {
            Button* button = ref.get();
            if (!button || !button->gameObject().activeInHierarchy()) continue;
            GameObject* speaker = GameObject::Find(content::ui::kInterfaceSpeaker);
            if (speaker) speaker->GetComponent<AudioSource>()->Stop();
            button->Press();
            speaker = GameObject::Find(content::ui::kInterfaceSpeaker);
            EXPECT_TRUE(speaker && speaker->GetComponent<AudioSource>()->isPlaying())
                << button->gameObject().name() << " made no click";
        }
    }
}

TEST_F(GameSoundsTest, TheMatchCountsDownWithBeeps) {
    PlayerPrefs::SetInt("Tutorial", 1);
    world().scenes().LoadNow(world().scenes().BuildIndexOf("Town"));
    step();
    Level* level = FindObjectOfType<Level>();
    ASSERT_TRUE(level && level->CountdownSource);
    EXPECT_EQ(level->CountdownBeep, content::sounds::CountdownBeepSound());
    EXPECT_EQ(level->CountdownGo, content::sounds::CountdownGoSound());
    EXPECT_TRUE(level->CountdownSource->isPlaying()) << "the first beep, with the first digit";
    advance(0.5f);
    EXPECT_FALSE(level->CountdownSource->isPlaying()) << "a beep is short";
    advance(0.6f);
    EXPECT_TRUE(level->CountdownSource->isPlaying()) << "the next second's beep";
}

TEST_F(GameSoundsTest, FootstepsFollowTheGroundUnderfoot) {
    LoadScene([](World& w) {
        for (float x : {0.0f, 10.0f}) {
            GameObject& floor = w.CreateGameObject(x == 0.0f ? "Deck" : "Yard");
            floor.transform().set_position(Vector3(x, -0.5f, 0.0f));
            floor.AddComponent<BoxCollider>().set_size(Vector3(10.0f, 1.0f, 10.0f));
            if (x == 0.0f) floor.set_tag("Metal");
        }
    });
    GameObject& walker = world().CreateGameObject("Walker");
    auto& steps = walker.AddComponent<Velmora::Brackfield::FootstepPlayer>();
    steps.set_enabled(false);  // only its clips are looked at here
    auto& ground = walker.AddComponent<content::FootstepSurface>();
    ground.footsteps = steps;
    ground.ground = content::sounds::Surface::Grass;
    step(2);
    using content::sounds::FootstepSound;
    using content::sounds::Surface;
    EXPECT_EQ(ground.current(), Surface::Metal);
    EXPECT_EQ(steps.audioClipWalking, FootstepSound(Surface::Metal, false));
    EXPECT_EQ(steps.audioClipRunning, FootstepSound(Surface::Metal, true));
    // Onto the untagged yard: the map's own ground.
    walker.transform().set_position(Vector3(10.0f, 0.0f, 0.0f));
    advance(0.3f);
    EXPECT_EQ(ground.current(), Surface::Grass);
    EXPECT_EQ(steps.audioClipWalking, FootstepSound(Surface::Grass, false));
}

// Each timed map's ground is heard as what it is drawn as.
TEST_F(GameSoundsTest, TheTimedMapsGroundsSoundAsTheyLook) {
    using content::sounds::Surface;
    const std::pair<const char*, Surface> maps[] = {
        {"Town", Surface::Grass}, {"Office", Surface::Tiles}, {"Warehouse", Surface::Concrete}};
    PlayerPrefs::SetInt("Tutorial", 1);
    for (const auto& [map, surface] : maps) {
        SCOPED_TRACE(map);
        world().scenes().LoadNow(world().scenes().BuildIndexOf(map));
        advance(0.5f);
        content::FootstepSurface* ground = nullptr;
        for (content::FootstepSurface* f : FindObjectsOfType<content::FootstepSurface>())
            if (f->gameObject().activeInHierarchy()) ground = f;
        ASSERT_NE(ground, nullptr);
        EXPECT_EQ(ground->current(), surface) << content::sounds::ToString(ground->current());
    }
}

}  // namespace
}  // namespace nba::testing
