/*
 * Checks looping sounds that fade in and out, and sounds started by method name. LoopRig sets the
 * sound preference and adds a LoopingAudio with a clip; tests then play, stop or change the clip,
 * advance time in small frames, and read volume, pitch and clip from the component's own
 * AudioSource. An AudioRecorder counts the plays begun after it was created, so where it is
 * declared decides what it sees.
 */
#include <gtest/gtest.h>

#include "framework/AudioHandler.h"
#include "framework/PluginManager.h"
#include "framework/PreferencesHandler.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassDB.h"
#include "shell/blocks/LoopingAudio.h"
#include "shell/blocks/MiniGameAudioHandler.h"
#include "support/Harness.h"

namespace {
constexpr float kFrame = 0.01f;
// 44100 samples at 44100 per second make one second of steady sound, longer than either fade.
AudioClipPtr Clip(const char* name) {
    return AudioClip::FromFloats(name, std::vector<float>(44100, 0.1f), 1, 44100);
}

struct LoopRig {
    Harness h{kFrame};
    LoopingAudio* loop;
    explicit LoopRig(bool soundsOn) {
        h.DataDir();
        PreferencesHandler::SetPrefValue(PrefsAttribute::SoundsStatus, soundsOn);
        loop = SceneObject::Create("Tap")->AddComponent<LoopingAudio>();
        loop->audioClip = Clip("water");
    }
};
}  // namespace

// Both fades are pinned between two times: the volume is still below 0.8 at 0.25 s and has reached
// it by 0.55 s, and after StopSound the source still plays at 0.4 s but is silent and stopped by
// 0.55 s.
TEST(LoopingAudio, FadesInOnItsOwnLoopingSourceAndFadesOutBeforeStopping) {
    LoopRig rig(true);
    AudioRecorder sounds;
    rig.loop->PlaySound();
    AudioSource* s = rig.loop->Source();
    ASSERT_EQ(rig.loop->Owner()->GetComponent<AudioSource>(), s);
    EXPECT_TRUE(s->Loop());
    EXPECT_FALSE(s->playOnAwake);
    EXPECT_EQ(s->Clip()->Name(), "water");
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->Volume(), 0);
    EXPECT_EQ(s->Pitch(), 1);
    rig.h.Advance(0.25f);
    EXPECT_GT(s->Volume(), 0.1f);
    EXPECT_LT(s->Volume(), 0.8f);
    rig.h.Advance(0.3f);
    EXPECT_FLOAT_EQ(s->Volume(), 0.8f);
    EXPECT_EQ(sounds.Count("water"), 1);

    rig.loop->StopSound();
    rig.h.Advance(0.4f);
    EXPECT_TRUE(s->IsPlaying()) << "still fading";
    rig.h.Advance(0.15f);
    EXPECT_EQ(s->Volume(), 0);
    EXPECT_FALSE(s->IsPlaying());
}

TEST(LoopingAudio, VariesVolumeAndPitchWithinTheirRanges) {
    LoopRig rig(true);
    // The lows and the high start inside the allowed ranges, so the final checks pass only if real
    // draws moved them outwards.
    float lowVolume = 1, highPitch = 1, lowPitch = 1;
    for (int i = 0; i < 200; ++i) {
        rig.loop->PlaySoundWithVariation();
        AudioSource* s = rig.loop->Source();
        ASSERT_GE(s->Volume(), 0.65f);
        ASSERT_LE(s->Volume(), 1.f);
        ASSERT_GE(s->Pitch(), 0.65f);
        ASSERT_LE(s->Pitch(), 1.35f);
        lowVolume = std::min(lowVolume, s->Volume());
        lowPitch = std::min(lowPitch, s->Pitch());
        highPitch = std::max(highPitch, s->Pitch());
    }
    // Guards against a variation that stays within range but hardly varies. With an even spread, a
    // pitch below 0.7 comes about once in 14 draws (0.05 of 0.7), so 200 draws leave little to
    // chance.
    EXPECT_LT(lowVolume, 0.7f);
    EXPECT_LT(lowPitch, 0.7f);
    EXPECT_GT(highPitch, 1.3f);
}

TEST(LoopingAudio, WithSoundsOffNothingStartsButARunningFadeStops) {
    LoopRig rig(true);
    rig.loop->PlaySound();
    rig.h.Advance(0.6f);
    AudioSource* s = rig.loop->Source();
    rig.loop->StopSound();
    rig.h.Advance(0.2f);
    const float fading = s->Volume();
    // Makes sure the fade-out is really under way; at full volume the later comparison would prove
    // nothing.
    ASSERT_LT(fading, 0.8f);

    PreferencesHandler::SetPrefValue(PrefsAttribute::SoundsStatus, false);
    // Created after the first PlaySound, so it counts just the two attempts made with sounds off.
    AudioRecorder sounds;
    rig.loop->PlaySound();
    rig.loop->PlaySoundWithVariation();
    // One second is longer than a whole fade-out, so a fade that had gone on would have reached 0
    // by now.
    rig.h.Advance(1);
    EXPECT_EQ(sounds.Plays().size(), 0u);
    EXPECT_FLOAT_EQ(s->Volume(), fading) << "the fade was stopped where it was";
    EXPECT_TRUE(s->IsPlaying());
}

// A playing source keeps its clip until the next PlaySound, while a stopped one takes the new clip
// at once. The 0.6 s wait lets the fade-out finish, so that "wind" meets a stopped source.
TEST(LoopingAudio, ANewClipWaitsForTheNextPlay) {
    LoopRig rig(true);
    rig.loop->PlaySound();
    rig.loop->ChangeClip(Clip("engine"));
    rig.h.Step();
    AudioSource* s = rig.loop->Source();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->Clip()->Name(), "water");
    rig.loop->PlaySound();
    EXPECT_EQ(s->Clip()->Name(), "engine");
    rig.loop->StopSound();
    rig.h.Advance(0.6f);
    rig.loop->ChangeClip(Clip("wind"));
    EXPECT_EQ(s->Clip()->Name(), "wind");
}

TEST(MiniGameAudioHandler, ConfiguredEventsPlayClipsByPathThroughTheFacade) {
    Harness h(kFrame);
    h.DataDir();
    auto* handler = SceneObject::Create("Sounds")->AddComponent<MiniGameAudioHandler>();
    // The call returns true although nothing can play, so the result does not tell whether a sound
    // was heard.
    EXPECT_TRUE(ClassDB::Call(handler, "PlaySound", std::string("audio/shell/pop.wav")));  // no facade: quiet

    SceneObject* facade = SceneObject::Create("PluginManager");
    facade->AddComponent<PluginManager>();
    facade->AddComponent<AudioSource>();
    facade->AddComponent<AudioSource>();
    facade->AddComponent<AudioHandler>();
    h.Step();
    AudioRecorder sounds;
    EXPECT_TRUE(ClassDB::Call(handler, "PlaySound", std::string("audio/shell/pop.wav")));
    EXPECT_TRUE(ClassDB::Call(handler, "PlaySoundWithVariation", std::string("audio/shell/star_ding.wav")));
    EXPECT_EQ(sounds.Count("pop"), 1);
    // Stops here if the sound is missing, because the next line dereferences its record.
    ASSERT_EQ(sounds.Count("star_ding"), 1);
    EXPECT_TRUE(sounds.Last("star_ding")->oneShot);
}
