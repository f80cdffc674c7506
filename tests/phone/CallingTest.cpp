/*
 * Plays calls on the toy phone through taps on its real controls and checks them against the log
 * of sounds and the simulated clock. A call starts from dialled digits or from a contact, passes
 * through connecting, greeting and talking, and ends by itself, by the End button or by a change
 * of tab. Whichever way it ends, the digits, the call panel, the background music and the arming
 * of incoming calls have to return to their resting state, and the tests check these between them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhoneApp.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace {
// Gives null both for a missing object and for one whose transform is not a RectTransform.
RectTransform* RectOf(SceneObject* o) {
    return o ? dynamic_cast<RectTransform*>(o->GetTransform()) : nullptr;
}
// The unit for timing tolerances: events are seen only at frame boundaries, so a moment can be a
// few frames off.
constexpr float Frame = 1.f / 60.f;
}  // namespace

// The strip of dialled digits widens by 30 a digit up to seven; later digits still show.
TEST(DialPad, TheDigitStripGrowsUpToSevenDigitsAndEndingTheCallClearsIt) {
    PhoneApp app;
    app.Tab("CallTab");
    AnimalCalling_Manager* caller = PhoneApp::Caller();
    ASSERT_TRUE(caller);
    RectTransform* strip = RectOf(app.Find(std::string(PhoneApp::Calling) + "Display/Strip"));
    struct Row {
        std::string digits;
        // Distance of the strip's right edge from its anchor: 230 - 30 * min(digits, 7), so one
        // digit gives 200 and seven give 230 - 210 = 20, where it stays. OffsetMax holds it as a
        // negative number.
        float inset;
    };
    for (const Row& row :
         {Row{"", 230}, Row{"1", 200}, Row{"1234567", 20}, Row{"12345678", 20}, Row{"123456789", 20}}) {
        SCOPED_TRACE("digits \"" + row.digits + "\"");
        app.sounds.Clear();
        // Each row counts on an empty strip. The previous row left it so, either by dialling
        // nothing or by ending its call.
        app.Dial(row.digits);
        EXPECT_EQ(caller->dialledNumberCounter, static_cast<int>(row.digits.size()));
        EXPECT_EQ(caller->numberDialledParent->ChildCount(), static_cast<int>(row.digits.size()));
        EXPECT_FLOAT_EQ(strip->OffsetMax().x, -row.inset);
        app.Tap(std::string(PhoneApp::Calling) + "Pad/Call");
        app.h.Advance(0.5f);
        // Call with nothing dialled must do nothing, so there is no call to end and the row stops
        // here.
        if (row.digits.empty()) {
            EXPECT_FALSE(app.sounds.Played("call_start"));
            EXPECT_FALSE(caller->InCall());
            EXPECT_FLOAT_EQ(PhoneApp::Y(caller->content.Get()), AnimalCalling_Manager::HiddenY);
            continue;
        }
        ASSERT_TRUE(caller->InCall());
        app.Tap(std::string(PhoneApp::Calling) + "CallPanel/End");
        app.h.Advance(0.5f);
        EXPECT_EQ(caller->dialledNumberCounter, 0);
        EXPECT_EQ(caller->numberDialledParent->ChildCount(), 0);
        EXPECT_FLOAT_EQ(strip->OffsetMax().x, -230);
    }
}

TEST(DialPad, EachKeyPlaysItsOwnToneAndShowsItsDigit) {
    PhoneApp app;
    app.Tab("CallTab");
    auto digits = SpriteAtlas::Load("art/phone/digits");
    ASSERT_TRUE(digits);
    for (char d : std::string("0123456789")) {
        // Cleared for each key, so that the single play counted below can only come from this one.
        app.sounds.Clear();
        app.Dial(std::string(1, d));
        EXPECT_EQ(app.sounds.Plays().size(), 1u) << d;
        EXPECT_TRUE(app.sounds.Played(std::string("dtmf_") + d)) << d;
        Transform* strip = PhoneApp::Caller()->numberDialledParent.Get();
        // The digits pile up during this test since no call clears them, so the newest is the last
        // child.
        auto* image = strip->GetChild(strip->ChildCount() - 1)->Owner()->GetComponentInChildren<UIImage>();
        EXPECT_EQ(image->sprite, digits->GetSprite(std::string(1, d))) << d;
    }
}

// Start sound, half a second, the connecting tone looped for the drawn connecting time and
// heard to the end of its cycle, the animal's hello, its sound again and again, and once the
// talking time (counted from the end of the tone) is over, the sound in progress finishes and
// the end sound plays.
TEST(Call, PlaysOutFromConnectingToItsEndByTheClipLengths) {
    PhoneApp app;
    app.Tab("CallTab");
    AnimalCalling_Manager* caller = PhoneApp::Caller();
    app.Dial("42");
    EXPECT_TRUE(PhoneApp::Incoming()->doRecieveCall);
    // Drops the tones of the two dialled keys, so that the log starts with the call itself.
    app.sounds.Clear();
    ASSERT_TRUE(ShellServices::IsBgMusicPlaying());
    app.Tap(std::string(PhoneApp::Calling) + "Pad/Call");
    float start = app.PlayedAt("call_start");
    ASSERT_GE(start, 0);
    EXPECT_FALSE(ShellServices::IsBgMusicPlaying());
    EXPECT_FALSE(PhoneApp::Incoming()->doRecieveCall);
    const int animal = caller->CurrentAnimal();
    const std::string hello = "hello_" + std::to_string(animal), sound = "animal_" + std::to_string(animal);
    // Both times are drawn anew for a call, so they are read while it runs, and the expected
    // moments below are worked out from them.
    const float connect = caller->_callConnectTime, active = caller->_callActiveTime;
    EXPECT_GE(connect, 1.f);
    EXPECT_LE(connect, 3.f);
    EXPECT_GE(active, 30.f);
    EXPECT_LE(active, 45.f);
    EXPECT_EQ(caller->animalFace->sprite,
              SpriteAtlas::Load("art/phone/faces")->GetSprite("Animal_" + std::to_string(animal)));

    // The limit has to cover the half second, up to 3 seconds of connecting, the greeting and up
    // to 45 seconds of talking, with the tone and the last sound rounded up to whole clips.
    ASSERT_TRUE(app.h.RunUntil([&] { return !caller->InCall(); }, 60));
    float tone = app.PlayedAt("connecting");
    EXPECT_NEAR(tone, start + 0.5f, 2 * Frame);
    const float toneLength = PhoneApp::Length("connecting");
    // The tone stops only at the end of a cycle, so the drawn time is rounded up to whole clips.
    // With a clip of 1.5 seconds and a drawn time of 2.2, ceil(1.47) = 2 cycles make 3 seconds.
    const float toneEnd = tone + std::ceil(connect / toneLength) * toneLength;
    float greeting = app.PlayedAt(hello);
    EXPECT_NEAR(greeting, toneEnd, 3 * Frame);
    // Each animal sound follows the one before it; the last one began before the talking time
    // was up and was heard to its end.
    float at = greeting + PhoneApp::Length(hello), last = -1;
    int sounds = 0;
    // Walks the plays one by one: each search begins just before the previous clip's end, early
    // enough to allow for frame rounding yet past that clip's own start. A negative time means
    // there are no more plays.
    for (float t; (t = app.PlayedAt(sound, at - 3 * Frame)) >= 0; at = t + PhoneApp::Length(sound)) {
        EXPECT_NEAR(t, at, 3 * Frame) << "animal sound " << sounds;
        last = t, ++sounds;
    }
    EXPECT_GE(sounds, 1);
    EXPECT_LT(last, toneEnd + active + 2 * Frame);
    // Together with the check above, this puts the end of the talking time inside the last sound.
    // If that time were up at 40 and a sound of 2 seconds began at 39.2, it would run to 41.2, and
    // the end sound would be due then.
    EXPECT_GE(last + PhoneApp::Length(sound), toneEnd + active - 2 * Frame);
    EXPECT_NEAR(app.PlayedAt("call_end"), last + PhoneApp::Length(sound), 3 * Frame);
    EXPECT_TRUE(ShellServices::IsBgMusicPlaying());
    EXPECT_TRUE(PhoneApp::Incoming()->doRecieveCall);
    EXPECT_EQ(caller->dialledNumberCounter, 0);
    // Gives the panel time to slide away before its resting place is compared.
    app.h.Advance(0.4f);
    EXPECT_FLOAT_EQ(PhoneApp::Y(caller->content.Get()), AnimalCalling_Manager::HiddenY);
}

TEST(Call, EndedDuringTheConnectingToneLeavesNothingPlaying) {
    PhoneApp app;
    app.Tab("CallTab");
    AnimalCalling_Manager* caller = PhoneApp::Caller();
    app.Dial("7");
    app.Tap(std::string(PhoneApp::Calling) + "Pad/Call");
    // Lands inside the tone: it begins after half a second and lasts at least one more, so 0.8 is
    // past its start and well before its end.
    app.h.Advance(0.8f);
    AudioSource* tone = caller->CurrentSource();
    ASSERT_TRUE(tone && tone->IsPlaying() && tone->Loop());
    // The source may be destroyed when the call ends. Holding a Ref and testing it before use lets
    // the check pass for a source that is gone as well as for one that has stopped.
    Ref<AudioSource> toneRef(tone);
    app.sounds.Clear();
    app.Tap(std::string(PhoneApp::Calling) + "CallPanel/End");
    EXPECT_TRUE(app.sounds.Played("call_end"));
    EXPECT_FALSE(toneRef && toneRef->IsPlaying());
    EXPECT_TRUE(ShellServices::IsBgMusicPlaying());
    EXPECT_EQ(caller->dialledNumberCounter, 0);
    // Longer than the drawn talking time can be, so that a step of the ended call still waiting to
    // run would show up as a sound.
    app.h.Advance(60);
    EXPECT_FALSE(app.sounds.Played("connecting"));
    EXPECT_FALSE(app.sounds.Played("hello_" + std::to_string(caller->CurrentAnimal())));
    EXPECT_FLOAT_EQ(PhoneApp::Y(caller->content.Get()), AnimalCalling_Manager::HiddenY);
}

// A contact rings its own animal: its face, a six-digit number, its own hello.
TEST(Call, AContactCallsItsOwnAnimal) {
    PhoneApp app;
    app.Tab("CallTab");
    AnimalCalling_Manager* caller = PhoneApp::Caller();
    app.Tap(std::string(PhoneApp::Calling) + "Pad/Contacts");
    app.h.Advance(0.4f);
    EXPECT_TRUE(AnimalCalling_Manager::isContactListOpen);
    EXPECT_FLOAT_EQ(PhoneApp::Y(caller->content_Holder_ContactList.Get()), 0);
    app.Tap(std::string(PhoneApp::Calling) + "ContactList/Panel/List/Viewport/Content/Contact3");
    EXPECT_EQ(caller->CurrentAnimal(), 3);
    EXPECT_EQ(caller->animalFace->sprite, SpriteAtlas::Load("art/phone/faces")->GetSprite("Animal_3"));
    EXPECT_TRUE(caller->callScreenNoPanel->ActiveSelf());
    int number = std::stoi(caller->callScreenText->GetText());
    // The text is parsed as a number, so the lower bound also rules out fewer than six digits.
    EXPECT_GE(number, 100000);
    EXPECT_LT(number, 999999);
    // The hello comes only after the half second and the connecting tone, hence the wait. With
    // hello_3 heard, the next check makes sure no neighbouring animal answered too.
    ASSERT_TRUE(app.h.RunUntil([&] { return app.sounds.Played("hello_3"); }, 5));
    EXPECT_EQ(app.sounds.Count("hello_1") + app.sounds.Count("hello_2"), 0);
    app.Tap(std::string(PhoneApp::Calling) + "CallPanel/End");
    app.Tap(std::string(PhoneApp::Calling) + "ContactList/Panel/Close");
    app.h.Advance(0.4f);
    EXPECT_FALSE(AnimalCalling_Manager::isContactListOpen);
    EXPECT_FLOAT_EQ(PhoneApp::Y(caller->content_Holder_ContactList.Get()), AnimalCalling_Manager::HiddenY);
}

// Another tab in mid-call: the call is over at once and leaves nothing behind, quietly.
TEST(Call, ASwitchToAnotherTabEndsItQuietly) {
    for (const char* tab : {"GamesTab", "ChatTab"}) {
        SCOPED_TRACE(tab);
        // A new app for each tab, so that nothing from the first switch can hide a fault in the
        // second.
        PhoneApp app;
        app.Tab("CallTab");
        AnimalCalling_Manager* caller = PhoneApp::Caller();
        app.Dial("123");
        app.Tap(std::string(PhoneApp::Calling) + "Pad/Call");
        // Waits for the talking state, so that the switch cuts off an animal's voice and not the
        // connecting tone.
        ASSERT_TRUE(app.h.RunUntil([&] { return std::string(caller->CallState()) == "talking"; }, 5));
        app.h.Advance(1);
        Ref<AudioSource> voice(caller->CurrentSource());
        app.sounds.Clear();
        app.Tab(tab);
        // Checked without advancing the clock: the switch itself must end the call, with the panel
        // already at its hidden place and not still sliding.
        EXPECT_FALSE(caller->InCall());
        EXPECT_FLOAT_EQ(PhoneApp::Y(caller->content.Get()), AnimalCalling_Manager::HiddenY);
        EXPECT_TRUE(ShellServices::IsBgMusicPlaying());
        EXPECT_EQ(caller->dialledNumberCounter, 0);
        EXPECT_FALSE(voice && voice->IsPlaying());
        app.h.Advance(5);
        EXPECT_FALSE(app.sounds.Played("call_end"));
        // rfind with position 0 can match only at the start of the name, so this is a prefix test:
        // no animal sound may begin after the switch.
        for (const AudioPlay& p : app.sounds.Plays())
            EXPECT_EQ(p.clip.rfind("animal_", 0), std::string::npos) << p.clip;
        // Incoming calls are armed again (the chat tab holds them while it is shown).
        ReceiveCalling_Manager* incoming = PhoneApp::Incoming();
        EXPECT_EQ(incoming->doRecieveCall, std::string(tab) != "ChatTab");
        // Five seconds have passed since the switch, so a timer set back to its default then has
        // lost about five at most; the bound of six leaves a second to spare.
        EXPECT_GT(incoming->currentRecieveCallTimer, incoming->defaultRecieveCallTimer - 6);
    }
}
