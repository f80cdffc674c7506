#pragma once
#include <functional>
#include <string>

// The store's in-app review service, as a desktop stand-in with the same two steps: request a
// review flow, then launch it with what the request returned. Both answer on a later frame
// (through MainThread), as the real service answers asynchronously. What the launch shows is up
// to a presenter the app may install (a stand-in dialog that calls `done` when it closes);
// without one the flow completes at once, as a store that decides to show nothing.
class StoreReview {
public:
    struct ReviewInfo {
        bool valid = false;
        int flowId = 0;
    };
    struct Result {
        bool ok = false;
        std::string error;  // empty when ok
    };
    using Presenter = std::function<void(std::function<void()> done)>;
    using Recorder = std::function<void(const std::string& step)>;  // "request", "launch"

    static void RequestReviewFlow(std::function<void(Result, ReviewInfo)> done);
    static void LaunchReviewFlow(const ReviewInfo& info, std::function<void(Result)> done);

    // Stand-in behaviour: make the request or the launch fail with `error` (empty: succeed).
    static void SetRequestError(std::string error);
    static void SetLaunchError(std::string error);
    static void SetPresenter(Presenter presenter);
    static void SetRecorder(Recorder recorder);
    static void Reset();
};
