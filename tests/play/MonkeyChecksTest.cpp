/*
 * Tests the monkey itself: each case gives it a one-button scene with a known fault and looks for
 * that fault among the failures it lists. A table pairs what the button and the scene load do with
 * the text expected in the report. For every case the fixture is registered anew, loaded, and
 * played by a monkey that has no other scene to visit. The first case has no fault and must yield
 * no failure, which catches a monkey that complains about everything.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "support/Harness.h"
#include "support/Monkey.h"

namespace {
constexpr int FixtureScene = 40;

// One screen with a button over its middle third, which does `onClick`; `onLoad` runs as the
// scene is built. The monkey must find what the button does wrong.
void RegisterFixture(std::function<void()> onClick, std::function<void()> onLoad) {
    // The builder holds its own copies of both callbacks, because it runs at a scene load, after
    // this function has returned.
    SceneManager::RegisterBuilder(FixtureScene, "MonkeyFixture", [onClick, onLoad] {
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        SceneObject* canvas = SceneObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<Canvas>()->UpdateRectTransform();
        SceneObject* b = SceneObject::CreateWith<RectTransform>("Button", canvas->GetTransform());
        auto* rt = dynamic_cast<RectTransform*>(b->GetTransform());
        rt->SetAnchorMin({0.f, 1.f / 3});
        rt->SetAnchorMax({1.f, 2.f / 3});
        // With no size delta the rect is exactly the band between the anchors: on a canvas 1200
        // high, full width and from 400 to 800.
        rt->SetSizeDelta({0, 0});
        b->AddComponent<UIImage>();
        // An empty callback adds no Button, so the leak case shows a bare image.
        if (onClick) b->AddComponent<Button>()->onClick.AddListener(onClick);
        if (onLoad) onLoad();
    });
}
}  // namespace

TEST(MonkeyChecks, EachFaultOfTheAppIsReportedAndACleanScreenIsNot) {
    struct Case {
        const char* name;
        std::function<void()> onClick, onLoad;
        bool everythingHeldOff;  // a probe that says no touch may begin at all
        const char* expected;    // nullptr: no failure
    };
    const Case cases[] = {
        {"a clean screen", [] {}, nullptr, false, nullptr},
        {"an error line", [] { LogSink::Error("button: broken"); }, nullptr, false,
         "error logged: button: broken"},
        {"a link out", [] { UrlOpener::Open("https://example.com/store"); }, nullptr, false,
         "a URL was opened: https://example.com/store"},
        {"a cover that never lifts", [] { Input::SetTouchBlocked(true); }, nullptr, false,
         "has been covered"},
        {"objects left behind by every load", nullptr,
         [] {
             for (int i = 0; i < 100; ++i) DontDestroyOnLoad(SceneObject::Create("Leak"));
         },
         false, "keep growing"},
        {"a touch through the cover", [] {}, nullptr, true, "a touch began"},
    };
    for (const Case& c : cases) {
        Harness h;
        RegisterFixture(c.onClick, c.onLoad);
        SceneManager::LoadScene(FixtureScene);
        Monkey::Probes probes;
        // Nothing really blocks touches in this case; only the probe says so, and the first touch
        // the monkey begins contradicts it.
        if (c.everythingHeldOff) probes.pressesHeldOff = [] { return true; };
        Monkey m(h, 1, probes, Monkey::Limits());
        m.Run(30, {FixtureScene}, 2);
        std::string failures;
        for (const Monkey::Failure& f : m.Failures()) failures += f.what + "\n";
        if (!c.expected)
            EXPECT_FALSE(m.Failed()) << c.name << ":\n" << m.Report();
        else
            EXPECT_NE(failures.find(c.expected), std::string::npos) << c.name << ":\n" << m.Report();
        // The block is static state of Input and the cover case leaves it on; cleared here, it
        // cannot reach a later case.
        Input::SetTouchBlocked(false);
    }
}
