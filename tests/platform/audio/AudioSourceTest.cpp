/*
 * Checks playback timing, source state and mixing without a sound card. Sources start voices in
 * the shared AudioMixer, and each harness step moves those voices on by the frame's unscaled time;
 * a source counts as playing while one of its voices is still running. Most tests therefore count
 * frames until silence or read the playback time. The AudioMixer tests take no steps and call Mix
 * themselves, which both produces samples and moves the voices on.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "support/Harness.h"

// Headless, so the null device plays: every voice moves on by each frame's unscaled time.
namespace {
// Makes a clip whose samples all have the same value. The cast rounds down to whole frames before
// multiplying by the channels, so a stereo clip never ends in half a frame.
AudioClipPtr Constant(const char* name, float seconds, float value = 0.5f, int rate = 8000,
                      int channels = 1) {
    return AudioClip::FromFloats(
        name, std::vector<float>(static_cast<size_t>(seconds * rate) * channels, value), channels, rate);
}

// With playOnAwake off, a sound starts when the test asks for it and not when the source is
// enabled.
AudioSource* NewSource(const char* name = "Speaker") {
    auto* s = SceneObject::Create(name)->AddComponent<AudioSource>();
    s->playOnAwake = false;
    return s;
}

// Frames stepped until the source stops playing (capped).
int FramesUntilSilent(Harness& h, AudioSource* s, int cap = 1000) {
    // The cap ends the loop for a source that never falls silent, such as a looping one; the count
    // returned is then the cap itself.
    int frames = 0;
    while (s->IsPlaying() && frames < cap) h.Step(), ++frames;
    return frames;
}

// Holds a routine while the source plays. The Ref turns false when the source is destroyed, which
// ends the wait instead of leaving it on a dead pointer.
class WaitForSource : public CustomWait {
public:
    explicit WaitForSource(AudioSource* s) : _s(s) {}
    bool KeepWaiting() override { return _s && _s->IsPlaying(); }

private:
    Ref<AudioSource> _s;
};
}  // namespace

TEST(AudioSource, AClipEndsInTheFrameItsLengthIsReached) {
    // A 0.49 s clip: its end falls inside a frame, never on a boundary that rounding could move.
    struct Row {
        float pitch, frameTime, timeScale;
        int frames;
    };
    // The frame count is the clip length divided by pitch times frame time, rounded up: 0.49 s at
    // 60 frames a second is 29.4, so 30, and at half pitch 58.8, so 59. The time scale changes
    // nothing.
    const Row rows[] = {
        {1, 1 / 60.f, 1, 30}, {2, 1 / 60.f, 1, 15},    {0.5f, 1 / 60.f, 1, 59},
        {1, 1 / 30.f, 1, 15}, {1, 0.1f, 1, 5},         {1, 1 / 60.f, 0, 30},  // a stopped game still sounds
        {3, 1 / 60.f, 1, 10}, {1, 1 / 60.f, 0.5f, 30},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << "pitch " << r.pitch << ", frame " << r.frameTime << ", scale " << r.timeScale);
        Harness h(r.frameTime);
        Time::SetTimeScale(r.timeScale);
        AudioSource* s = NewSource();
        s->SetClip(Constant("blip", 0.49f));
        s->SetPitch(r.pitch);
        s->Play();
        EXPECT_TRUE(s->IsPlaying());
        EXPECT_EQ(FramesUntilSilent(h, s), r.frames);
        EXPECT_EQ(s->Time(), 0.f);
        // The time scale is global, so it is put back before the next row or test.
        Time::SetTimeScale(1);
    }
}

TEST(AudioSource, PitchChangesApplyToWhatIsPlaying) {
    Harness h;
    AudioSource* s = NewSource();
    s->SetClip(Constant("blip", 0.49f));
    s->Play();
    h.Step(15);
    EXPECT_NEAR(s->Time(), 0.25f, 1e-3);
    s->SetPitch(2);  // 0.24 s of clip left, at double speed: 0.12 s
    // 0.12 s is 7.2 frames, and the clip ends within the eighth.
    EXPECT_EQ(FramesUntilSilent(h, s), 8);
}

TEST(AudioSource, ARoutineWaitingForTheSoundResumesInItsLastFrame) {
    Harness h;
    AudioSource* s = NewSource();
    s->SetClip(Constant("voice", 0.49f));
    uint64_t resumedAt = 0;
    const uint64_t start = Time::FrameCount();
    s->Play();
    RoutineScheduler::Start(s, [s, &resumedAt]() -> Routine {
        co_await std::make_shared<WaitForSource>(s);
        resumedAt = Time::FrameCount();
    });
    h.Step(40);
    // The clip ends in the 30th frame and the routine must see it in that same frame. This holds
    // only if voices move on before waiting routines are asked; the other order would give 31.
    EXPECT_EQ(resumedAt - start, 30u);
}

TEST(AudioSource, LoopsUntilStopped) {
    Harness h;
    AudioSource* s = NewSource();
    s->SetClip(Constant("music", 0.49f));
    s->SetLoop(true);
    s->Play();
    h.Step(90);  // 1.5 s: three times round and a bit
    EXPECT_TRUE(s->IsPlaying());
    // Three rounds take 1.47 s, so the fourth is 0.03 s in. The position carries over at the loop
    // point instead of restarting at a frame boundary.
    EXPECT_NEAR(s->Time(), 1.5f - 3 * 0.49f, 1e-3);
    s->SetLoop(false);  // plays out from where it is
    // 0.46 s of the round is left, which is 27.6 frames.
    EXPECT_EQ(FramesUntilSilent(h, s), 28);
}

TEST(AudioSource, OneShotsOverlapAndStopWithTheSource) {
    Harness h;
    AudioSource* s = NewSource();
    s->SetClip(Constant("music", 0.49f));
    s->Play();
    s->PlayOneShot(Constant("long", 0.99f));
    s->PlayOneShot(Constant("short", 0.09f));
    EXPECT_EQ(AudioMixer::VoiceCount(), 3);
    // Half a second outlasts the 0.49 s clip and the 0.09 s shot. The long shot has 0.49 s to go,
    // hence the 30 frames counted below.
    h.Step(30);
    EXPECT_EQ(AudioMixer::VoiceCount(), 1) << "the clip and the short one-shot have played out";
    EXPECT_TRUE(s->IsPlaying()) << "a one-shot alone keeps the source playing";
    // Time follows the source's own clip, so it reads 0 although a one-shot is still sounding.
    EXPECT_EQ(s->Time(), 0.f);
    EXPECT_EQ(FramesUntilSilent(h, s), 30);

    s->Play();
    s->PlayOneShot(Constant("long", 0.99f));
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(AudioMixer::VoiceCount(), 0);

    // A source that never played its own clip still plays one-shots.
    AudioSource* fx = NewSource("Effects");
    fx->PlayOneShot(Constant("pop", 0.09f));
    EXPECT_EQ(FramesUntilSilent(h, fx), 6);
}

TEST(AudioSource, PauseHoldsThePlaceAndPlayStartsOver) {
    Harness h;
    AudioSource* s = NewSource();
    s->SetClip(Constant("song", 0.99f));
    s->Play();
    h.Step(30);
    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    h.Step(60);
    EXPECT_NEAR(s->Time(), 0.5f, 1e-3) << "paused, the clip stays where it was";
    s->UnPause();
    EXPECT_TRUE(s->IsPlaying());
    h.Step(15);
    EXPECT_NEAR(s->Time(), 0.75f, 1e-3);
    s->Pause();
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->Time(), 0.f) << "Play on a paused source starts from the beginning";
    s->SetTime(0.9f);
    // From 0.9 s there is 0.09 s left, or 5.4 frames, which makes six.
    EXPECT_EQ(FramesUntilSilent(h, s), 6);
}

TEST(AudioSource, AddedAndRemovedAtRunTime) {
    Harness h;
    SceneObject* o = SceneObject::Create("Speaker");
    auto* s = o->AddComponent<AudioSource>();
    s->SetClip(Constant("a", 0.99f));
    s->Play();
    Ref<AudioSource> ref(s);
    // The removal shows after the next step, when the Ref must be empty and the voice gone.
    Destroy(s);
    h.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(AudioMixer::VoiceCount(), 0) << "a removed source is silent";

    s = o->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->SetClip(Constant("b", 0.99f));
    s->Play();
    o->SetActive(false);
    EXPECT_EQ(AudioMixer::VoiceCount(), 0) << "deactivating silences";
    o->SetActive(true);
    EXPECT_FALSE(s->IsPlaying()) << "playOnAwake is off";
    s->playOnAwake = true;
    // Switching off and on again is enough to start the clip, with no call to Play.
    s->SetEnabled(false);
    s->SetEnabled(true);
    EXPECT_TRUE(s->IsPlaying()) << "playOnAwake plays whenever the source is enabled";

    s->SetClip(Constant("c", 0.5f));
    EXPECT_FALSE(s->IsPlaying()) << "a new clip stops the old one";

    // A copy plays on its own.
    SceneObject* copy = Instantiate(o);
    auto* cs = copy->GetComponent<AudioSource>();
    s->Stop();
    cs->Play();
    EXPECT_TRUE(cs->IsPlaying());
    EXPECT_FALSE(s->IsPlaying());
    // Destroying the copy at once must silence it without waiting for a step.
    DestroyImmediate(copy);
    EXPECT_EQ(AudioMixer::VoiceCount(), 0);
}

TEST(AudioSource, TheRecorderHearsEveryRequest) {
    Harness h;
    // The recorder has to exist before the first request, since it collects plays as they are
    // made.
    AudioRecorder rec;
    AudioSource* s = NewSource("Effects");
    auto click = Constant("click", 0.09f);
    s->SetVolume(0.5f);
    s->SetPitch(1.25f);
    s->PlayOneShot(click, 0.8f);
    s->SetMute(true);
    s->SetClip(Constant("music", 1));
    s->SetLoop(true);
    s->Play();
    s->SetVolume(2);  // clamped

    ASSERT_EQ(rec.Plays().size(), 2u);
    const AudioPlay* c = rec.Last("click");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->source, "Effects");
    // The recorded volume is the source's times the one-shot's: 0.5 * 0.8 = 0.4. Each entry keeps
    // the settings of its own moment, so the click is not muted although the source is muted
    // later.
    EXPECT_FLOAT_EQ(c->volume, 0.4f);
    EXPECT_FLOAT_EQ(c->pitch, 1.25f);
    EXPECT_TRUE(c->oneShot);
    EXPECT_FALSE(c->mute);
    const AudioPlay* m = rec.Last("music");
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->mute);
    EXPECT_TRUE(m->loop);
    EXPECT_FALSE(m->oneShot);
    EXPECT_FLOAT_EQ(s->Volume(), 1.f);

    // Nothing is played (or heard) on a source that is switched off.
    s->SetEnabled(false);
    h.ClearLogs();
    s->PlayOneShot(click);
    s->Play();
    EXPECT_EQ(rec.Plays().size(), 2u);
    EXPECT_TRUE(
        h.Logged("AudioSource on 'Effects': PlayOneShot ignored, the source is disabled or inactive"));
}

TEST(AudioMixer, MixesLiveSettingsIntoStereo) {
    Harness h;
    const int rate = 8000;
    float out[2 * 64];
    // Mixes a few frames and returns the first left and right sample. The buffer is shared, so
    // out[1] read after a call belongs to that call. Each call also moves the voices on, which
    // does not disturb the constant clips.
    auto mix = [&](int frames = 4) {
        AudioMixer::Mix(out, frames, rate);
        return std::make_pair(out[0], out[1]);
    };
    AudioSource* a = NewSource("A");
    AudioSource* b = NewSource("B");
    a->SetClip(Constant("a", 1, 0.25f));
    b->SetClip(AudioClip::FromFloats("stereo", std::vector<float>(2 * rate, 0.f), 2, rate));
    a->Play();
    EXPECT_FLOAT_EQ(mix().first, 0.25f);
    EXPECT_FLOAT_EQ(out[1], 0.25f) << "mono plays on both sides";

    a->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(mix().first, 0.125f) << "volume reaches the playing clip at once";
    a->PlayOneShot(Constant("shot", 1, 0.5f), 0.5f);
    // The clip gives 0.25 * 0.5 and the shot 0.5 * 0.5 * 0.5, so each adds 0.125. At full source
    // volume each gives 0.25, and the listener then halves the sum.
    EXPECT_FLOAT_EQ(mix().first, 0.125f + 0.125f);
    a->SetVolume(1);
    EXPECT_FLOAT_EQ(mix().first, 0.25f + 0.25f) << "and to one-shots";
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(mix().first, 0.25f);
    AudioListener::SetVolume(1);
    a->SetMute(true);
    EXPECT_FLOAT_EQ(mix().first, 0.f);
    a->SetMute(false);
    a->Stop();

    // Left and right keep their sides; the sum is clipped, not wrapped.
    std::vector<float> lr;
    for (int i = 0; i < rate; ++i) lr.push_back(0.75f), lr.push_back(-0.5f);
    b->SetClip(AudioClip::FromFloats("stereo", lr, 2, rate));
    b->Play();
    b->PlayOneShot(AudioClip::FromFloats("stereo", lr, 2, rate));
    auto [l, r] = mix();
    // The left side adds up to 1.5 and is held at 1, while the right reaches exactly -1.
    EXPECT_FLOAT_EQ(l, 1.f);
    EXPECT_NEAR(r, -1.f, 1e-4);
}

TEST(AudioMixer, PitchResamplesAndShortensTheClip) {
    Harness h;
    const int rate = 8000;
    std::vector<float> ramp;
    // Each sample's value tells its position, so the output shows which clip frame was read.
    for (int i = 0; i < 40; ++i) ramp.push_back(i / 64.f);
    AudioSource* s = NewSource();
    s->SetClip(AudioClip::FromFloats("ramp", ramp, 1, rate));
    s->SetPitch(2);
    s->Play();
    float out[2 * 32];
    // At double speed 19 output frames use 38 of the 40 clip frames, so the voice is still alive.
    // Two more would need 42, and it ends.
    AudioMixer::Mix(out, 19, rate);
    for (int i = 0; i < 19; ++i) EXPECT_NEAR(out[2 * i], 2 * i / 64.f, 1e-3) << "frame " << i;
    EXPECT_TRUE(s->IsPlaying());
    AudioMixer::Mix(out, 2, rate);
    EXPECT_FALSE(s->IsPlaying()) << "40 frames at double speed last 20 output frames";

    s->SetPitch(0.5f);  // half speed: halfway values come from interpolation
    s->Play();
    AudioMixer::Mix(out, 4, rate);
    // Output frame 1 lies at clip position 0.5 and frame 3 at 1.5. Their left samples are at
    // indexes 2 and 6 because the output is interleaved stereo.
    EXPECT_NEAR(out[2], 0.5f / 64.f, 1e-3);
    EXPECT_NEAR(out[6], 1.5f / 64.f, 1e-3);
}
