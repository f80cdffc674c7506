#include <gtest/gtest.h>

#include "PhoneApp.h"
#include "framework/ParentalGateHandler.h"
#include "framework/PluginManager.h"
#include "framework/PreferencesHandler.h"
#include "platform/system/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIText.h"
#include "shell/gamehost/GameScreenHandler.h"
#include "shell/selection/SelectionScreenHandler.h"

namespace {
constexpr float Frame = 1.f / 60.f;

// Seconds from now until an animal rings (at most `limit`); -1 when none does.
float UntilRing(PhoneApp& app, float limit) {
    float from = Time::Now();
    if (!app.h.RunUntil([] { return PhoneApp::Incoming() && PhoneApp::Incoming()->IsRinging(); }, limit))
        return -1;
    return Time::Now() - from;
}
}  // namespace

// The first call comes 30 s after the grid is shown, on whatever tab; the calling tab's pad
// restarts the wait, the chat tab stops it where it stands.
TEST(IncomingCall, RingsAfterTheQuietSpellAcrossTheTabs) {
    struct Row {
        const char* what;
        std::function<void(PhoneApp&)> at10s;  // done 10 s into the wait
        float ringsAfter;                      // seconds after the start of the wait
    };
    std::vector<Row> rows = {
        {"left alone", [](PhoneApp&) {}, 30},
        {"on the calling tab", [](PhoneApp& a) { a.Tab("CallTab"); }, 30},
        {"a tap on the pad", [](PhoneApp& a) { a.Tab("CallTab"), a.Dial("5"); }, 40},
        {"the chat tab for 20 s",
         [](PhoneApp& a) {
             a.Tab("ChatTab");
             EXPECT_FALSE(PhoneApp::Incoming()->doRecieveCall);
             a.h.Advance(20);
             a.Tap("SelectionCanvas/Glass/TopBar/FeatureBack");
         },
         50},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PhoneApp app;
        ASSERT_TRUE(PhoneApp::Incoming());
        EXPECT_TRUE(PhoneApp::Incoming()->doRecieveCall);
        float waitStart = app.armedAt;
        app.h.Advance(10 - (Time::Now() - waitStart));
        row.at10s(app);
        float rang = UntilRing(app, 70);
        ASSERT_GE(rang, 0);
        EXPECT_NEAR(Time::Now() - waitStart, row.ringsAfter, 0.2f);
    }
}

// A ring never interrupts a grown-up at the gate or in the settings, nor an activity: the
// countdown stands still meanwhile, and the selection screen comes back armed afresh.
TEST(IncomingCall, WaitsWhileTheGateTheSettingsOrAnActivityIsUp) {
    for (const char* hold : {"gate", "settings"}) {
        SCOPED_TRACE(hold);
        PhoneApp app;
        app.h.Advance(10 - (Time::Now() - app.armedAt));
        PluginManager* pm = PluginManager::Instance();
        ASSERT_TRUE(pm);
        if (std::string(hold) == "gate")
            pm->ShowParentalGate([] {});
        else
            pm->ShowSettings();
        app.h.Advance(40);
        EXPECT_FALSE(PhoneApp::Incoming()->IsRinging());
        if (std::string(hold) == "gate")
            pm->_parentalGateHandler->HideParentalGate();
        else
            pm->HideSettings();
        app.h.Advance(1);
        // Twenty seconds were left; the panel takes about half a second to slide away.
        EXPECT_NEAR(UntilRing(app, 30), 19.5f, 0.2f);
    }
    PhoneApp app;
    app.h.Advance(5);
    Button* maze = SelectionScreenHandler::instance()->ButtonFor("Maze");
    ASSERT_TRUE(maze);
    app.finger.Tap(AutoplayFinger::ScreenOf(dynamic_cast<RectTransform*>(maze->GetTransform())));
    ASSERT_TRUE(
        app.h.RunUntil([] { return GameScreenHandler::Instance() && !ShellServices::IsSwitching(); }, 10));
    app.h.Advance(60);
    EXPECT_FALSE(app.h.Logged("is calling"));
    GameScreenHandler::Instance()->backButton->GetComponent<Button>()->onClick.Invoke();
    ASSERT_TRUE(app.h.RunUntil([] { return PhoneApp::Incoming() && !ShellServices::IsSwitching(); }, 10));
    EXPECT_NEAR(UntilRing(app, 40), 30, 1.5f);
}

// Answer: the ring stops, the end button moves to the middle, the animal says hello (after
// 0.7 s, or at once with the sounds off) and then makes its sound; the end button ends it and
// the music comes back. Nobody answering: 30 s of ringing, then the ring in progress ends.
TEST(IncomingCall, AnsweredDeclinedOrLeftToRing) {
    for (bool soundsOn : {true, false}) {
        SCOPED_TRACE(soundsOn ? "sounds on" : "sounds off");
        PhoneApp app;
        PreferencesHandler::SetPrefValue(PrefsAttribute::SoundsStatus, soundsOn);
        ASSERT_GE(UntilRing(app, 40), 0);
        ReceiveCalling_Manager* incoming = PhoneApp::Incoming();
        EXPECT_FALSE(ShellServices::IsBgMusicPlaying());
        const int animal = incoming->CurrentAnimal();
        EXPECT_GE(std::stoi(incoming->receiveScreenText->GetText()), 100000);
        app.h.Advance(0.5f);
        EXPECT_FLOAT_EQ(PhoneApp::Y(incoming->content_receivedCall.Get()), 0);
        Ref<AudioSource> ring(incoming->CurrentSource());
        app.Tap("IncomingCall/Panel/Answer");
        float answered = Time::Now();
        EXPECT_TRUE(incoming->IsTalking());
        EXPECT_FALSE(ring && ring->IsPlaying());
        EXPECT_FALSE(incoming->receiveCallRecieverTransform->Owner()->ActiveSelf());
        ASSERT_TRUE(app.h.RunUntil([&] { return app.sounds.Played("hello_" + std::to_string(animal)); }, 3));
        EXPECT_NEAR(app.PlayedAt("hello_" + std::to_string(animal)) - answered, soundsOn ? 0.7f : 0.f,
                    3 * Frame);
        ASSERT_TRUE(app.h.RunUntil([&] { return app.sounds.Played("animal_" + std::to_string(animal)); }, 5));
        EXPECT_FLOAT_EQ(
            dynamic_cast<RectTransform*>(incoming->endCallRecieverTransform.Get())->AnchoredPosition().x, 0);
        app.Tap("IncomingCall/Panel/Decline");
        EXPECT_FALSE(incoming->IsTalking());
        EXPECT_TRUE(ShellServices::IsBgMusicPlaying());
        EXPECT_TRUE(incoming->doRecieveCall);
        EXPECT_NEAR(incoming->currentRecieveCallTimer, incoming->defaultRecieveCallTimer, 0.1f);
        app.h.Advance(0.5f);
        EXPECT_FLOAT_EQ(PhoneApp::Y(incoming->content_receivedCall.Get()), AnimalCalling_Manager::HiddenY);
        EXPECT_TRUE(incoming->receiveCallRecieverTransform->Owner()->ActiveSelf());
        // The next caller after another quiet spell.
        EXPECT_NEAR(UntilRing(app, 40), 30 - 0.5f, 0.2f);
    }
    PhoneApp app;
    ASSERT_GE(UntilRing(app, 40), 0);
    float rang = Time::Now();
    ReceiveCalling_Manager* incoming = PhoneApp::Incoming();
    ASSERT_TRUE(app.h.RunUntil([&] { return !incoming->IsRinging(); }, 40));
    const float ring = PhoneApp::Length("ring");
    // Ringing stops being looped after 30 s; the cycle in progress then is heard to its end.
    EXPECT_NEAR(Time::Now() - rang, (std::floor(30 / ring) + 1) * ring, 3 * Frame);
    EXPECT_TRUE(app.sounds.Played("call_end"));
    EXPECT_FALSE(app.sounds.Played("call_start"));
    EXPECT_TRUE(ShellServices::IsBgMusicPlaying());
}

// Declining while the animal says hello: nothing of the call is heard afterwards.
TEST(IncomingCall, DeclinedDuringTheGreetingStaysSilent) {
    PhoneApp app;
    ASSERT_GE(UntilRing(app, 40), 0);
    ReceiveCalling_Manager* incoming = PhoneApp::Incoming();
    app.Tap("IncomingCall/Panel/Answer");
    const std::string hello = "hello_" + std::to_string(incoming->CurrentAnimal());
    ASSERT_TRUE(app.h.RunUntil([&] { return app.sounds.Played(hello); }, 3));
    app.h.Advance(0.3f);
    app.Tap("IncomingCall/Panel/Decline");
    app.sounds.Clear();
    app.h.Advance(25);
    for (const AudioPlay& p : app.sounds.Plays())
        EXPECT_TRUE(p.clip.rfind("animal_", 0) == std::string::npos &&
                    p.clip.rfind("hello_", 0) == std::string::npos)
            << p.clip;
}
