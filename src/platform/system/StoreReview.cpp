/*
 * Plays through a request-then-launch review flow whose outcome the setters decide. The calls
 * share one State object and take no lock, so they belong on one thread. A successful request
 * hands out the next flow id, and launch checks the id it gets against the last one given.
 * Callbacks go through MainThread::Post with results fixed at call time.
 */
#include "platform/system/StoreReview.h"

#include <memory>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"

namespace {
struct State {
    std::string requestError;
    std::string launchError;
    StoreReview::Presenter presenter;
    StoreReview::Recorder recorder;
    int lastFlowId = 0;
};
State& TheState() {
    static State state;
    return state;
}

void Record(const char* step) {
    if (auto& r = TheState().recorder) r(step);
}
}  // namespace

void StoreReview::RequestReviewFlow(std::function<void(Result, ReviewInfo)> done) {
    Record("request");
    State& s = TheState();
    Result result{s.requestError.empty(), s.requestError};
    ReviewInfo info{result.ok, result.ok ? ++s.lastFlowId : 0};
    MainThread::Post([done = std::move(done), result, info] {
        if (done) done(result, info);
    });
}

void StoreReview::LaunchReviewFlow(const ReviewInfo& info, std::function<void(Result)> done) {
    Record("launch");
    State& s = TheState();
    Result result{true, ""};
    // After two successful requests lastFlowId is 2, so ids 1 and 2 pass and 3 is refused; a
    // failed request gives id 0. Passing does not use an id up.
    if (!info.valid || info.flowId <= 0 || info.flowId > s.lastFlowId)
        result = {false, "no review flow was requested"};
    else if (!s.launchError.empty())
        result = {false, s.launchError};
    if (!result.ok) LogSink::Warning("StoreReview: launch failed: " + result.error);

    // Copying a std::function copies its captures, so the flag sits behind a shared_ptr and all
    // copies of finish see one value.
    auto finish = [done = std::move(done), result, fired = std::make_shared<bool>(false)] {
        if (std::exchange(*fired, true)) return;  // a presenter that closes twice answers once
        MainThread::Post([done, result] {
            if (done) done(result);
        });
    };
    if (result.ok && s.presenter)
        // The presenter may close in the same call or frames later; the answer always comes after.
        s.presenter(std::move(finish));
    else
        finish();
}

void StoreReview::SetRequestError(std::string error) {
    TheState().requestError = std::move(error);
}
void StoreReview::SetLaunchError(std::string error) {
    TheState().launchError = std::move(error);
}
void StoreReview::SetPresenter(Presenter presenter) {
    TheState().presenter = std::move(presenter);
}
void StoreReview::SetRecorder(Recorder recorder) {
    TheState().recorder = std::move(recorder);
}
void StoreReview::Reset() {
    TheState() = State{};
}
