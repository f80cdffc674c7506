/*
 * Checks that a review request ends in one closed event by three routes: a store that refuses the
 * request, a store flow that launches, and the desktop's thanks card. The first test drives the
 * component on a bare harness and records the store's steps. The second goes through the facade in
 * the full app.
 */
#include <gtest/gtest.h>

#include "framework/InAppReview.h"
#include "framework/PluginManager.h"
#include "framework/PopUpDialogHandler.h"
#include "platform/system/StoreReview.h"
#include "support/FrameworkApp.h"
#include "support/Harness.h"

TEST(InAppReview, TheClosedEventIsRaisedOnceWhetherTheRequestFailsOrTheFlowRuns) {
    struct Case {
        const char* requestError;
        std::vector<std::string> steps;
    };
    // A request error has to stop the flow before launch and still raise the event, so a caller
    // waiting for it is never left hanging.
    for (const Case& c : {Case{"", {"request", "launch"}}, Case{"no store", {"request"}}}) {
        Harness h;
        StoreReview::Reset();
        std::vector<std::string> steps;
        StoreReview::SetRecorder([&](const std::string& s) { steps.push_back(s); });
        StoreReview::SetRequestError(c.requestError);
        auto* review = SceneObject::Create("Review")->AddComponent<InAppReview>();
        int closed = 0;
        InAppReview::OnInAppReviewClosed.AddListener([&] { ++closed; });
        review->ShowReview();
        EXPECT_EQ(closed, 0);  // the store answers on a later frame
        h.Step(5);
        EXPECT_EQ(closed, 1) << c.requestError;
        EXPECT_EQ(steps, c.steps);
        // The recorder captures this turn's steps by reference, so the shared store is reset
        // before that vector goes away.
        StoreReview::Reset();
    }
}

// The desktop's store shows nothing, so the stand-in says thanks on the shared pop-up, for a
// moment, and the flow ends when the card has gone.
TEST(InAppReview, TheStandInShowsAThanksCardThenEndsTheFlow) {
    FrameworkApp app;
    app.RevealFirstScene();
    int closed = 0;
    InAppReview::OnInAppReviewClosed.AddListener([&] { ++closed; });
    app.pm()->OpenNativeRateUs();
    ASSERT_TRUE(app.h.RunUntil([&] { return app.IsShown(Panels::PopUp); }, 1));
    EXPECT_EQ(app.pm()->_popUpDialogHandler->ShownTitle(), InAppReview::ThanksTitle);
    EXPECT_EQ(closed, 0);
    app.h.Advance(InAppReview::ThanksSeconds + 0.1f);
    EXPECT_EQ(closed, 1);
    ASSERT_TRUE(app.Settle());
    EXPECT_FALSE(app.Find(Panels::PopUp)->ActiveSelf());
}
