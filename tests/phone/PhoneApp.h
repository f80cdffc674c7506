/*
 * Construction drives the app from boot to the selection grid and notes when incoming calls were
 * armed; a test then taps objects by scene path and reads the phone's managers and the recorded
 * sounds. Tab and Dial only build paths for Tap, which resolves them through Find. Objects and
 * managers are looked up afresh at each use, so no pointer is kept here across a scene change.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "autoplay/AutoplayFinger.h"
#include "phone/AnimalCalling_Manager.h"
#include "phone/ChatWithDino_SelectionScreenManager.h"
#include "phone/ReceiveCalling_Manager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/VirtualFinger.h"
#include "platform/ui/RectTransform.h"
#include "shell/ShellServices.h"
#include "shell/home/HomeSelectionToggleController.h"
#include "support/Harness.h"
#include "support/ShellSupport.h"

// The whole app from the splash to the grid with real taps, and the phone's parts by their
// places in the selection scene.
struct PhoneApp {
    static constexpr const char* Glass = "SelectionCanvas/Glass/";
    static constexpr const char* Calling = "SelectionCanvas/Glass/CallingScreen/Fit/";
    static constexpr const char* Chat = "SelectionCanvas/Glass/ChatScreen/Fit/";

    PhoneApp() {
        h.DataDir();
        h.Boot(0);
        // A tap counts only once the home screen is up and touches are no longer blocked, so both
        // are awaited before Play.
        EXPECT_TRUE(h.RunUntil(
            [] {
                auto* c = HomeSelectionToggleController::instance();
                return c && c->homeScreenObject && c->homeScreenObject->ActiveInHierarchy() &&
                       !ShellServices::IsTouchBlocked();
            },
            15));
        Tap("HomeCanvas/Phone/Play");
        // The quiet spell starts as the home screen fades away.
        EXPECT_TRUE(h.RunUntil([] { return Incoming() && Incoming()->doRecieveCall; }, 10));
        // Taken before the 3 s below, which therefore already count towards the first call: tests
        // measure from here, not from the end of construction.
        armedAt = Time::Now();
        h.Advance(3);
        EXPECT_TRUE(h.RunUntil([] { return !ShellServices::IsTouchBlocked(); }, 10));
    }

    // Returns null after recording a failure, because gtest's fatal assertions cannot be used in a
    // function that returns a value; callers check the result.
    SceneObject* Find(const std::string& path) const {
        SceneObject* o = SceneManager::ActiveScene()->FindPath(path);
        EXPECT_TRUE(o) << path;
        return o;
    }
    void Tap(const std::string& path) {
        SceneObject* o = Find(path);
        if (!o) return;
        finger.Tap(AutoplayFinger::ScreenOf(dynamic_cast<RectTransform*>(o->GetTransform())));
        h.Step(2);
    }
    void Tab(const char* name) { Tap(std::string(Glass) + "BottomBar/" + name); }
    // One tap per character, in order: "50" presses Pad/Key5, then Pad/Key0.
    void Dial(const std::string& digits) {
        for (char d : digits) Tap(std::string(Calling) + "Pad/Key" + d);
    }

    static AnimalCalling_Manager* Caller() { return AnimalCalling_Manager::instance(); }
    static ReceiveCalling_Manager* Incoming() { return ReceiveCalling_Manager::instance(); }
    ChatWithDino_SelectionScreenManager* ChatTab() const {
        SceneObject* o = Find(std::string(Glass) + "ChatScreen");
        return o ? o->GetComponent<ChatWithDino_SelectionScreenManager>() : nullptr;
    }
    static float Y(RectTransform* r) { return r->AnchoredPosition().y; }
    // The game time of the first request for `clip` at or after `from`; -1 when none.
    float PlayedAt(const std::string& clip, float from = 0) const {
        for (const AudioPlay& p : sounds.Plays())
            if (p.clip == clip && p.time >= from - 1e-4) return static_cast<float>(p.time);
        return -1;
    }
    // Gives 0 for a clip that cannot be loaded, without failing the test.
    static float Length(const std::string& clip) {
        AudioClipPtr c = AudioClips::Get("audio/phone/" + clip + ".wav");
        return c ? c->Length() : 0;
    }

    // Declared first, so it is built before the finger and the recorders and destroyed after them.
    Harness h;
    VirtualFinger finger;
    AudioRecorder sounds;
    AnalyticsEvents events;
    // When incoming calls were first armed.
    float armedAt = 0;
};
