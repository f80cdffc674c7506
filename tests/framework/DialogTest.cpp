/*
 * Opens the shared dialogs and links through the plugin manager and works them by tapping buttons
 * at their paths in the canvas. Panels slide in and out, so the tests settle the app before they
 * read or tap what should be there. Links that leave the app go through the parental gate, where
 * the entered year of birth decides; opened addresses are recorded in a list. Each case starts a
 * new app, which keeps clicks, links and stored ratings of one row out of the next.
 */
#include <gtest/gtest.h>

#include "framework/PluginManager.h"
#include "framework/PreferenceKeys.h"
#include "platform/system/Preferences.h"
#include "platform/ui/UIText.h"
#include "support/FrameworkApp.h"

namespace {
const char* kPositive = "CommonCanvas/PopUp/Box/Buttons/Positive";
const char* kNegative = "CommonCanvas/PopUp/Box/Buttons/Negative";
std::string Text(FrameworkApp& app, const std::string& path) {
    return app.Get<UIText>(path)->GetText();
}
// Reads the object's own switch, so a button can count as active while a parent is hidden. The
// path must exist, as the result of Find is used unchecked.
bool Active(FrameworkApp& app, const std::string& path) {
    return app.Find(path)->ActiveSelf();
}
}  // namespace

TEST(PopUpDialog, ShowsItsTextsAndOnlyTheButtonsAskedForAndAPressActsOnceAndCloses) {
    // A null button means that the row closes the dialog from code. The calls are a list and not a
    // flag, so a callback that ran twice would show.
    struct Case {
        int buttons;
        const char* pressed;
        std::vector<std::string> calls;
    };
    for (const Case& c : {Case{0, nullptr, {}}, Case{1, kPositive, {"yes"}}, Case{2, kPositive, {"yes"}},
                          Case{2, kNegative, {"no"}}}) {
        FrameworkApp app;
        app.RevealFirstScene();
        std::vector<std::string> calls;
        if (c.buttons == 0) app.pm()->ShowPopUpWithNoButton("Wait", "Loading");
        if (c.buttons == 1)
            app.pm()->ShowPopUpWithSingleButton("Wait", "Loading", "Yes", [&] { calls.push_back("yes"); });
        if (c.buttons == 2)
            app.pm()->ShowPopUpWithDoubleButton(
                "Wait", "Loading", "Yes", [&] { calls.push_back("yes"); }, "No",
                [&] { calls.push_back("no"); });
        // The slide has to finish first: buttons do not act while the dialog is moving.
        app.Settle();
        EXPECT_TRUE(app.IsShown(Panels::PopUp));
        EXPECT_EQ(Text(app, "CommonCanvas/PopUp/Box/Title/Text"), "Wait");
        EXPECT_EQ(Text(app, "CommonCanvas/PopUp/Box/Message"), "Loading");
        EXPECT_EQ(Active(app, kPositive), c.buttons >= 1);
        EXPECT_EQ(Active(app, kNegative), c.buttons == 2);
        if (c.buttons >= 1) {
            EXPECT_EQ(Text(app, std::string(kPositive) + "/Label"), "Yes");
        }
        if (c.pressed) {
            app.Tap(c.pressed);
            app.Tap(c.pressed);  // the dialog is sliding out: nothing more happens
            app.Settle();
            EXPECT_FALSE(Active(app, Panels::PopUp));
        } else {
            app.pm()->HidePopUpDialog();
            app.Settle();
            EXPECT_FALSE(Active(app, Panels::PopUp));
        }
        EXPECT_EQ(calls, c.calls) << c.buttons;
    }
}

TEST(PopUpDialog, ASecondDialogReplacesTheFirstWithoutSlidingInAgain) {
    FrameworkApp app;
    app.RevealFirstScene();
    // Counts both buttons of the first dialog, so any callback left over after the replacement
    // shows up.
    int first = 0;
    app.pm()->ShowPopUpWithDoubleButton(
        "A", "a", "Yes", [&] { ++first; }, "No", [&] { ++first; });
    app.Settle();
    app.pm()->ShowInternalIssuePopUp();
    EXPECT_FALSE(app.IsBlocked());  // already there: no slide, no block
    EXPECT_EQ(Text(app, "CommonCanvas/PopUp/Box/Title/Text"), "Error");
    EXPECT_EQ(Text(app, "CommonCanvas/PopUp/Box/Message"),
              "Oops! An internal error has occurred. Please try again.");
    EXPECT_EQ(Text(app, std::string(kPositive) + "/Label"), "OK");
    EXPECT_FALSE(Active(app, kNegative));
    app.h.Step();  // the row centres the one button left
    app.Tap(kPositive);
    app.Settle();
    // The OK button sits where the first dialog's Yes was; pressing it must not run the replaced
    // action.
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(Active(app, Panels::PopUp));
}

// The dialog comes up by itself after activities, in front of the child: both ways out of the app
// wait for a grown-up, and only a grown-up's rating stops the prompts.
TEST(RateUsDialog, RatingAndFeedbackLeaveOnlyThroughTheGate) {
    // The rating counts as given only in the row where the rate button was pressed and the gate
    // passed. Feedback leaves it at 0 even when the mail opens.
    struct Case {
        const char* button;
        int year;
        const char* url;  // the start of what is opened (as the desktop resolves it), or nothing
        int rated;
    };
    for (const Case& c :
         {Case{"RateButton", 1980, "https://play.google.com/store/apps/details?id=com.toyphone.", 1},
          Case{"RateButton", 2015, nullptr, 0}, Case{"FeedbackButton", 1980, "mailto:", 0},
          Case{"FeedbackButton", 2015, nullptr, 0}}) {
        FrameworkApp app;
        app.RevealFirstScene();
        app.pm()->OpenRateUsDialog();
        app.Settle();
        ASSERT_TRUE(app.IsShown(Panels::RateUs));
        app.Tap(std::string("CommonCanvas/RateUs/Box/") + c.button);
        // Checked right after the tap: neither the link nor the stored rating may run ahead of the
        // gate.
        EXPECT_TRUE(app.urls.empty());
        EXPECT_EQ(Preferences::Shared().GetInt(PreferenceKeys::Rated, 0), 0);
        // The rating dialog leaves before the gate is usable, so both slides have to end before a
        // year can be entered.
        ASSERT_TRUE(app.Settle());
        EXPECT_FALSE(Active(app, Panels::RateUs));
        ASSERT_TRUE(app.IsShown(Panels::Gate)) << c.button;
        app.EnterYear(c.year);
        // Gives the app time to act on the year. In the failing rows it also shows that nothing
        // opens late.
        app.h.Advance(1);
        if (c.url) {
            ASSERT_EQ(app.urls.size(), 1u) << c.button;
            // Searching backwards from position 0 can only match at the very start, so this is a
            // test for the prefix. The rest of the address depends on the app.
            EXPECT_EQ(app.urls[0].rfind(c.url, 0), 0u) << app.urls[0];
        } else {
            EXPECT_TRUE(app.urls.empty()) << c.button;
        }
        EXPECT_EQ(Preferences::Shared().GetInt(PreferenceKeys::Rated, 0), c.rated) << c.button;
    }
}

TEST(LegalLinks, EveryPageOpensOnlyAfterAPassingGateWhateverTheCallerAsks) {
    struct Case {
        bool gate, sound;
        int year;  // 0: the close button
        bool opened;
    };
    // The second row asks for no gate and still gets one, so the first flag changes nothing here.
    // The second flag only decides about the click sound.
    for (const Case& c : {Case{true, true, 1980, true}, Case{false, false, 1980, true},
                          Case{true, true, 2015, false}, Case{false, true, 0, false}}) {
        FrameworkApp app;
        app.RevealFirstScene();
        // Drops the sounds of the start, so a click counted below comes from this call.
        app.audio.Clear();
        app.pm()->OpenPrivacyPolicy(c.gate, c.sound);
        EXPECT_EQ(app.audio.Count("click"), c.sound ? 1 : 0);
        EXPECT_TRUE(app.urls.empty());  // never at once, also when no gate was asked for
        app.Settle();
        ASSERT_TRUE(app.IsShown(Panels::Gate));
        // Closing the gate counts as a refusal: the link is dropped and not kept for later.
        if (c.year)
            app.EnterYear(c.year);
        else
            app.Tap("CommonCanvas/ParentalGate/CloseButton");
        app.h.Advance(1);
        EXPECT_EQ(app.urls, c.opened ? std::vector<std::string>{"https://toyphone.example/privacypolicy.php"}
                                     : std::vector<std::string>{});
    }
    // The terms use a call of their own, so they get a separate pass with both flags off.
    FrameworkApp app;
    app.RevealFirstScene();
    app.pm()->OpenTermsOfService(false, false);
    app.Settle();
    app.EnterYear(1970);
    app.h.Advance(1);
    EXPECT_EQ(app.urls, std::vector<std::string>{"https://toyphone.example/terms_of_service.php"});
}

TEST(SettingsLinks, RateAndMailFromTheSettingsPassTheGateOnceMore) {
    struct Case {
        const char* button;
        const char* url;
    };
    for (const Case& c :
         {Case{"RateButton", "https://play.google.com/store/apps/details?id="},
          Case{"MailButton", "mailto:support@toyphone.example?subject=FeedBack%20-%20Pemko%20Zubble&body="},
          Case{"PrivacyButton", "https://toyphone.example/privacypolicy.php"}}) {
        // The settings are opened directly by code here, and each link still brings up its own
        // gate.
        FrameworkApp app;
        app.RevealFirstScene();
        app.pm()->ShowSettings();
        app.Settle();
        app.Tap(std::string("CommonCanvas/Settings/Box/") + c.button);
        app.Settle();
        EXPECT_TRUE(app.urls.empty());
        ASSERT_TRUE(app.IsShown(Panels::Gate)) << c.button;
        app.EnterYear(1975);
        app.h.Advance(1);
        ASSERT_EQ(app.urls.size(), 1u) << c.button;
        // Only the start is compared, because the mail address goes on with device details and the
        // store address with the app's id.
        EXPECT_EQ(app.urls[0].rfind(c.url, 0), 0u) << app.urls[0];
        EXPECT_TRUE(app.IsShown(Panels::Settings));  // still there under the gate, for the next change
    }
}
