#include <gtest/gtest.h>

#include "framework/InAppReview.h"
#include "platform/system/StoreReview.h"
#include "support/Harness.h"

TEST(InAppReview, TheClosedEventIsRaisedOnceWhetherTheRequestFailsOrTheFlowRuns) {
    struct Case {
        const char* requestError;
        std::vector<std::string> steps;
    };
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
        StoreReview::Reset();
    }
}
