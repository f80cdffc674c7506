/*
 * Drives a review flow of two asynchronous steps, request and then launch, whose answers arrive
 * when MainThread::Drain runs. The recorder fills steps as calls are made, while the callbacks
 * fill events as answers arrive, so the tests can compare what was asked with what was answered.
 * TearDown resets the shared state, because the recorder points into the fixture.
 */
#include "platform/system/StoreReview.h"

#include <gtest/gtest.h>

#include "platform/core/MainThread.h"

class StoreReviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops anything an earlier test left queued, which would otherwise run in this test's
        // first frame.
        MainThread::Clear();
        StoreReview::SetRecorder([this](const std::string& step) { steps.push_back(step); });
    }
    void TearDown() override { StoreReview::Reset(); }

    // The request, then the launch with what it returned; each answer needs a frame.
    std::vector<std::string> RunFlow(int frames) {
        events.clear();
        StoreReview::RequestReviewFlow([this](StoreReview::Result r, StoreReview::ReviewInfo info) {
            events.push_back(r.ok ? "requested" : "request failed: " + r.error);
            if (!r.ok) return;
            StoreReview::LaunchReviewFlow(info, [this](StoreReview::Result l) {
                events.push_back(l.ok ? "launched" : "launch failed: " + l.error);
            });
        });
        EXPECT_TRUE(events.empty()) << "answers never come in the calling frame";
        for (int i = 0; i < frames; ++i) MainThread::Drain();
        return events;
    }
    std::vector<std::string> steps, events;
};

TEST_F(StoreReviewTest, FlowAnswersOnLaterFrames) {
    // One frame delivers the request's answer, and that callback calls the launch; the launch's
    // own answer has to wait for another frame.
    EXPECT_EQ(RunFlow(1), std::vector<std::string>{"requested"});
    MainThread::Drain();
    EXPECT_EQ(steps, (std::vector<std::string>{"request", "launch"}));
}

TEST_F(StoreReviewTest, OutcomesOfTheStandIn) {
    struct Case {
        std::string requestError, launchError;
        std::vector<std::string> events, steps;
    } cases[] = {
        {"", "", {"requested", "launched"}, {"request", "launch"}},
        {"no store", "", {"request failed: no store"}, {"request"}},
        {"", "quota", {"requested", "launch failed: quota"}, {"request", "launch"}},
    };
    for (auto& c : cases) {
        // RunFlow clears events itself but not steps, so each case starts them afresh here.
        steps.clear();
        StoreReview::SetRequestError(c.requestError);
        StoreReview::SetLaunchError(c.launchError);
        EXPECT_EQ(RunFlow(3), c.events);
        EXPECT_EQ(steps, c.steps);
    }
}

TEST_F(StoreReviewTest, LaunchWithoutARequestFails) {
    std::string error;
    // The empty info stands for a launch that no request came before.
    StoreReview::LaunchReviewFlow({}, [&](StoreReview::Result r) { error = r.error; });
    MainThread::Drain();
    EXPECT_FALSE(error.empty());
}

TEST_F(StoreReviewTest, PresenterDecidesWhenTheLaunchEnds) {
    std::function<void()> close;
    // The presenter is handed a callback to call when its display ends. Keeping it in close lets
    // the test choose that moment.
    StoreReview::SetPresenter([&](std::function<void()> done) { close = std::move(done); });
    EXPECT_EQ(RunFlow(5), std::vector<std::string>{"requested"}) << "still showing";
    ASSERT_TRUE(close);
    close();
    EXPECT_EQ(events, std::vector<std::string>{"requested"}) << "the answer waits for a frame";
    close();
    // Two frames, so that a second answer queued by the second close would have shown up.
    MainThread::Drain();
    MainThread::Drain();
    EXPECT_EQ(events, (std::vector<std::string>{"requested", "launched"})) << "closing twice answers once";
}
