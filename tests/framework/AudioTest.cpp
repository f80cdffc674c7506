/*
 * Plays short made-up clips through the two sound players, the plugin manager's own and the
 * activities' SoundManager, and checks what the recorded audio output received. The volume tests
 * look up the last play of a clip by its name, so names must differ within a test. The remaining
 * tests follow the sources themselves: pausing, the end of an effect, and a change of scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/AudioHandler.h"
#include "framework/PluginManager.h"
#include "framework/PreferencesHandler.h"
#include "framework/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneManager.h"
#include "support/FrameworkApp.h"

namespace {
// A constant signal at 8000 samples per second: 0.1 seconds gives 800 samples. The length matters,
// since the tests advance time past the end of some clips.
AudioClipPtr Clip(const std::string& name, float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * 8000), 0.1f);
    return AudioClip::FromFloats(name, samples, 1, 8000);
}

// The music source is added first, so it is already there when the manager joins the object. It
// must not start by itself, or it would play before a test asks for music.
SoundManager* MakeSoundManager(const std::string& name = "SoundManager") {
    SceneObject* o = SceneObject::Create(name);
    auto* music = o->AddComponent<AudioSource>();
    music->playOnAwake = false;
    return o->AddComponent<SoundManager>();
}
}  // namespace

TEST(Audio, BothPlayersFollowTheSwitchesAsStoredAndVoicesIgnoreTheSoundsSwitch) {
    struct Case {
        bool music, sounds;
    };
    for (const Case& c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        FrameworkApp app(1.f / 60, false);
        // The switches are stored before Boot, so the players meet them as they would be found at
        // a real start.
        PreferencesHandler::SetPrefValue(PrefsAttribute::MusicStatus, c.music);
        PreferencesHandler::SetPrefValue(PrefsAttribute::SoundsStatus, c.sounds);
        app.Boot();
        SoundManager* manager = MakeSoundManager();
        PluginManager* pm = app.pm();
        // For most sounds, off means played at volume 0, not skipped. Only the varied sound is not
        // played at all.
        float music = c.music ? 1 : 0, sounds = c.sounds ? 1 : 0;
        std::string row =
            std::string("music ") + (c.music ? "on" : "off") + ", sounds " + (c.sounds ? "on" : "off");

        pm->ChangeBgMusic(Clip("menu", 2));
        pm->PlaySound(Clip("tap", 0.1f));
        pm->PlaySoundWithVariation(Clip("varied", 0.1f));
        manager->PlayBgMusic(Clip("activity", 2));
        manager->PlaySound(Clip("effect", 0.1f), false);
        manager->PlaySound_Voice(Clip("voice", 0.1f));

        // -1 stands for never played, which keeps it apart from a muted play at volume 0.
        auto volume = [&](const char* clip) {
            return app.audio.Last(clip) ? app.audio.Last(clip)->volume : -1.f;
        };
        EXPECT_EQ(volume("menu"), music) << row;
        EXPECT_EQ(volume("tap"), sounds) << row;
        EXPECT_EQ(app.audio.Played("varied"), c.sounds) << row;
        EXPECT_EQ(volume("activity"), music) << row;
        EXPECT_EQ(volume("effect"), sounds) << row;
        EXPECT_EQ(volume("voice"), 1) << row;
    }
}

TEST(Audio, AVariedSoundLeavesItsVolumeAndPitchForTheNextPlainOne) {
    FrameworkApp app;
    PluginManager* pm = app.pm();
    // The values differ from play to play, so one round could stay within the limits by luck.
    for (int i = 0; i < 20; ++i) {
        pm->PlaySoundWithVariation(Clip("varied", 0.05f));
        ASSERT_TRUE(app.audio.Last("varied"));
        // A copy, since the plain sound played next adds to the same record.
        const AudioPlay v = *app.audio.Last("varied");
        EXPECT_GE(v.volume, 0.65f);
        EXPECT_LE(v.volume, 1.f);
        EXPECT_GE(v.pitch, 0.65f);
        EXPECT_LE(v.pitch, 1.35f);
        pm->PlaySound(Clip("plain", 0.05f));
        EXPECT_EQ(app.audio.Last("plain")->volume, v.volume);
        EXPECT_EQ(app.audio.Last("plain")->pitch, v.pitch);
    }
}

// Both music players: the facade's menu music and the activities' SoundManager.
TEST(Audio, MusicPausesAndGoesOnWhereItWas) {
    for (bool activity : {false, true}) {
        FrameworkApp app;
        PluginManager* pm = app.pm();
        SoundManager* manager = MakeSoundManager();
        if (activity)
            manager->PlayBgMusic(Clip("activity", 5));
        else
            pm->ChangeBgMusic(Clip("menu", 5));
        AudioSource* music =
            activity ? manager->GetComponent<AudioSource>() : pm->_audioHandler->MusicSource();
        app.h.Advance(1);
        activity ? manager->PauseBgMusic() : pm->PauseBgMusic();
        // Read after the pause, at about 1 second. A restart would give about 0 and music that ran
        // on silently about 2, so the narrow tolerance below tells all three apart.
        float at = music->Time();
        EXPECT_GT(at, 0.9f);
        EXPECT_FALSE(music->IsPlaying());
        app.h.Advance(1);
        activity ? manager->ResumeBgMusic() : pm->ResumeBgMusic();
        EXPECT_TRUE(music->IsPlaying()) << activity;
        EXPECT_NEAR(music->Time(), at, 0.02f) << activity;
    }
}

TEST(SoundManager, AnEffectsSourceGoesWhenItsClipEndsAndALoopStays) {
    FrameworkApp app;
    SoundManager* manager = MakeSoundManager();
    // Counted before any effect, so the sources the manager starts with do not matter.
    size_t base = manager->Owner()->GetComponents<AudioSource>().size();
    Ref<AudioSource> effect = manager->PlaySound(Clip("effect", 0.3f), false);
    // Five seconds long despite its name: within this test only Stop can end it. A stopped source
    // must be removed just like one that ran out.
    Ref<AudioSource> stopped = manager->PlaySound(Clip("short", 5), false);
    Ref<AudioSource> loop = manager->PlaySound(Clip("loop", 0.2f), true);
    app.h.Advance(0.2f);
    EXPECT_TRUE(effect);
    stopped->Stop();
    // At 0.4 the effect of 0.3 seconds is over. The loop of 0.2 seconds has passed its end too and
    // must survive that.
    app.h.Advance(0.2f);
    EXPECT_FALSE(effect);
    EXPECT_FALSE(stopped);
    app.h.Advance(1);
    ASSERT_TRUE(loop);
    EXPECT_TRUE(loop->IsPlaying());
    // Of the three sources added, only the loop is left.
    EXPECT_EQ(manager->Owner()->GetComponents<AudioSource>().size(), base + 1);
}

TEST(SoundManager, TheFirstStaysAcrossScenesWithItsMusicAndALaterOneRemovesItself) {
    FrameworkApp app;
    // The new scene brings its own manager, as an activity scene would, and so sets up the
    // conflict with the first.
    SceneManager::RegisterBuilder(90, "A", [] { MakeSoundManager("SecondSoundManager"); });
    SoundManager* first = MakeSoundManager();
    first->PlayBgMusic(Clip("activity", 10));
    SceneManager::LoadScene(90);
    // The later manager gets two frames to remove its object before the scene is searched for it.
    app.h.Step(2);
    EXPECT_EQ(SoundManager::Instance(), first);
    EXPECT_TRUE(first->MusicSource()->IsPlaying());
    EXPECT_EQ(SceneManager::ActiveScene()->FindRoot("SecondSoundManager"), nullptr);
}
