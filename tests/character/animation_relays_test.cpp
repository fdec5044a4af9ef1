/*
 * Tests animator state behaviours that, on entering a state, play a sound or start a state on the
 * weapon's animator. The fixture builds a player and a weapon from test doubles, and Enter() calls
 * OnStateEnter directly, so no animator has to reach the state first. Sounds go to PlayedSounds,
 * which records them, and the tests compare the recorded clips by pointer. The tests don't hand
 * the behaviours a character; the bolt test shows it being found through the game-mode service.
 */
#include <gtest/gtest.h>

#include "character/bolt_behaviour.h"
#include "character/play_sound_behaviour.h"
#include "character/play_sound_character_behaviour.h"
#include "kit/i_audio_manager_service.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/audio/audio_clip.h"
#include "support/first_person_doubles.h"
#include "support/game_fixture.h"

namespace {

using namespace Velmora::Brackfield;
using Sound = PlaySoundCharacterBehaviour::SoundType;
using ClipPtr = std::shared_ptr<engine::AudioClip>;

// Records requests in place of playing them. An immediate request is stored with delay 0, so a
// check for 0.25 also proves that the delayed call was used.
struct PlayedSounds : IAudioManagerService {
    struct Played {
        ClipPtr clip;
        float delay;
    };
    std::vector<Played> played;
    void PlayOneShot(const ClipPtr& clip, const AudioSettings&) override {
        played.push_back({clip, 0.0f});
    }
    void PlayOneShotDelayed(const ClipPtr& clip, const AudioSettings&, float delay) override {
        played.push_back({clip, delay});
    }
};

ClipPtr Tone(const char* name) {
    // 80 samples on one channel at 8000 Hz make 10 ms of sound. The content doesn't matter, since
    // the tests compare clip pointers.
    return engine::AudioClip::Create(name, std::vector<float>(80, 0.1f), 1, 8000);
}

// A weapon whose every clip is its own, so the test can tell which one played.
struct SoundingWeapon : nba::testing::WeaponDouble {
    ClipPtr fire = Tone("fire"), reload = Tone("reload"), holster = Tone("holster"),
            bolt = Tone("bolt");
    Clip GetAudioClipFire() const override { return fire; }
    Clip GetAudioClipReload() const override { return reload; }
    Clip GetAudioClipHolster() const override { return holster; }
    Clip GetAudioClipBoltAction() const override { return bolt; }
};

class AnimationRelaysTest : public nba::testing::GameFixture {
protected:
    nba::testing::FirstPersonDoubles fp;
    SoundingWeapon* weapon = nullptr;
    engine::Animator* arms = nullptr;
    engine::Animator* weaponAnimator = nullptr;
    PlayedSounds sounds;

    void SetUp() override {
        GameFixture::SetUp();
        // Bound before the scene is built, so the service is there for whatever asks for the
        // character.
        CharacterBehaviour::BindGameModeService();
        LoadScene([this](engine::World& w) {
            auto& player = w.CreateGameObject("Player");
            auto& gun = w.CreateGameObject("Weapon");
            fp.Build(player, gun);
            weapon = &gun.AddComponent<SoundingWeapon>();
            // The sounding weapon shares the attachments of the doubles and becomes the equipped
            // one, which is where the behaviours must get their clips from.
            weapon->attachments = fp.attachments;
            fp.inventory->equipped = weapon;
            arms = &player.AddComponent<engine::Animator>();
            weaponAnimator = &gun.AddComponent<engine::Animator>();
            // The bolt test looks for "Bolt Action" by name on layer 0, so both the name and the
            // layer have to match this setup.
            auto own = engine::AnimatorController::Create("Weapon");
            const int layer = own->AddLayer("Base");
            own->AddState(layer, "Idle");
            own->AddState(layer, "Bolt Action");
            weaponAnimator->set_runtimeAnimatorController(own);
        });
        fp.character->clips = {Tone("throw one"), Tone("throw two")};
    }
    void Enter(engine::StateMachineBehaviour& behaviour) {
        // Passes the arms' animator in every case; a behaviour that acts on the weapon has to find
        // the weapon's animator by itself.
        behaviour.OnStateEnter(*arms, engine::AnimatorStateInfo{}, 0);
    }
};

TEST_F(AnimationRelaysTest, EachSoundTypePlaysItsClip) {
    struct Case {
        Sound type;
        std::function<ClipPtr()> expected;
    };
    const Case cases[] = {
        {Sound::Fire, [&] { return weapon->fire; }},
        {Sound::Reload, [&] { return weapon->reload; }},
        {Sound::Holster, [&] { return weapon->holster; }},
        {Sound::BoltAction, [&] { return weapon->bolt; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        PlaySoundCharacterBehaviour behaviour;
        behaviour.soundType = c.type;
        behaviour.delay = 0.25f;
        behaviour.audioManagerService = &sounds;
        // The recorder is shared by the rows; without this the second row would find 2 entries
        // instead of 1.
        sounds.played.clear();
        Enter(behaviour);
        ASSERT_EQ(sounds.played.size(), 1u);
        EXPECT_EQ(sounds.played[0].clip, c.expected());
        EXPECT_FLOAT_EQ(sounds.played[0].delay, 0.25f);
    }
}

TEST_F(AnimationRelaysTest, ThrowSoundsComeFromTheCharactersClips) {
    PlaySoundCharacterBehaviour behaviour;
    behaviour.soundType = Sound::GrenadeThrow;
    behaviour.audioManagerService = &sounds;
    // Which of the two clips a throw plays is left open. Twenty throws check that the choice stays
    // inside the character's list, not that both clips turn up.
    for (int i = 0; i < 20; ++i) Enter(behaviour);
    ASSERT_EQ(sounds.played.size(), 20u);
    for (const auto& p : sounds.played)
        EXPECT_TRUE(p.clip == fp.character->clips[0] || p.clip == fp.character->clips[1]);
}

TEST_F(AnimationRelaysTest, NothingPlaysForThePhysicsGunOrWithoutAWeapon) {
    for (Sound type : {Sound::Fire, Sound::Reload, Sound::Holster}) {
        PlaySoundCharacterBehaviour behaviour;
        behaviour.soundType = type;
        behaviour.audioManagerService = &sounds;
        // Tries two silent situations in turn, the flag set and then no weapon equipped. The flag
        // is cleared before the second one, so that it can't be the cause of the silence there,
        // and the weapon is put back for the next type.
        weapon->GravityGun = true;
        Enter(behaviour);
        weapon->GravityGun = false;
        fp.inventory->equipped = nullptr;
        Enter(behaviour);
        fp.inventory->equipped = weapon;
    }
    // Covers all six calls at once: 3 types in 2 situations.
    EXPECT_TRUE(sounds.played.empty());
}

TEST_F(AnimationRelaysTest, TheBoltStatePlaysTheWeaponsBoltCycle) {
    BoltBehaviour bolt;
    Enter(bolt);
    EXPECT_EQ(bolt.playerCharacter.get(), fp.character);  // found through the game-mode service
    // Gives the animator a frame to take up the state that entering the behaviour asked for.
    step();
    EXPECT_TRUE(weaponAnimator->GetCurrentAnimatorStateInfo(0).IsName("Bolt Action"));
}

TEST_F(AnimationRelaysTest, AFixedSoundPlaysAtOnce) {
    PlaySoundBehaviour behaviour;
    behaviour.clip = Tone("click");
    behaviour.audioManagerService = &sounds;
    Enter(behaviour);
    // No frame runs in between, so the sound must be requested within OnStateEnter itself.
    ASSERT_EQ(sounds.played.size(), 1u);
    EXPECT_EQ(sounds.played[0].clip, behaviour.clip);
}

}  // namespace
