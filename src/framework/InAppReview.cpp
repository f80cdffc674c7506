/*
 * Runs the store's review flow as a routine and supplies the card that the store shows during it.
 * ShowReview starts ReviewFlow, which requests a flow, launches it if the request succeeded, and
 * raises OnInAppReviewClosed. Start hands StoreReview a presenter that leads to ShowThanks, and
 * OnDestroy takes it back. Callbacks only set flags; the routine polls them and does the rest.
 */
#include "framework/InAppReview.h"

#include <memory>

#include "framework/Log.h"
#include "framework/PluginManager.h"
#include "framework/PopUpDialogHandler.h"
#include "platform/core/ClassDB.h"
#include "platform/core/World.h"
#include "platform/system/StoreReview.h"

void InAppReview::Reflect(ClassBuilder<InAppReview>& t) {
    t.Method("ShowReview", &InAppReview::ShowReview);
}

void InAppReview::Start() {
    Ref<InAppReview> self(this);
    // With the component gone, the presenter calls done at once, so whoever waits for the card is
    // still answered.
    StoreReview::SetPresenter([self](std::function<void()> done) {
        if (self)
            self->ShowThanks(std::move(done));
        else if (done)
            done();
    });
}

void InAppReview::OnDestroy() {
    StoreReview::SetPresenter(nullptr);
    SingletonComponent::OnDestroy();
}

void InAppReview::ShowThanks(std::function<void()> done) {
    PluginManager* pm = PluginManager::Instance();
    // Without a pop-up there is nothing to show, yet done must still be called or its caller would
    // wait for good.
    if (!pm || !pm->_popUpDialogHandler) {
        if (done) done();
        return;
    }
    pm->ShowPopUpWithNoButton(ThanksTitle, "Thank you for your rating!");
    StartRoutine([done = std::move(done)]() -> Routine {
        co_await Wait::Seconds(ThanksSeconds);
        // The card may have been closed already (the back key), or replaced by another dialog.
        PluginManager* p = PluginManager::Instance();
        // The title identifies the card: only a dialog still titled ThanksTitle is hidden, and
        // done follows in either case.
        if (p && p->_popUpDialogHandler && p->_popUpDialogHandler->ShownTitle() == ThanksTitle)
            p->HidePopUpDialog();
        if (done) done();
    });
}

void InAppReview::ShowReview() {
    StartRoutine(ReviewFlow());
}

Routine InAppReview::ReviewFlow() {
    ++_reviewManager;
    // The answers arrive on a later frame; they write here even if this component went meanwhile.
    struct Flow {
        bool requested = false, launched = false, ok = false;
        StoreReview::ReviewInfo info;
    };
    auto shared = std::make_shared<Flow>();
    Flow* flow = shared.get();  // alive with this frame; the callbacks hold their own share
    StoreReview::RequestReviewFlow([flow = shared](StoreReview::Result r, StoreReview::ReviewInfo info) {
        flow->requested = true;
        flow->ok = r.ok;
        flow->info = info;
        if (!r.ok) Log::PrintError("In-app review request failed: " + r.error);
    });
    co_await Wait::Until([flow] { return flow->requested; });
    // A failed request skips the launch and goes straight to the event. The launch result is
    // ignored, so listeners learn that the flow ended, not whether a review was given.
    if (flow->ok) {
        StoreReview::LaunchReviewFlow(flow->info,
                                      [flow = shared](StoreReview::Result) { flow->launched = true; });
        co_await Wait::Until([flow] { return flow->launched; });
    }
    OnInAppReviewClosed.Invoke();
}
