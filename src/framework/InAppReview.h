#pragma once
#include "framework/SingletonComponent.h"
#include "platform/core/Event.h"

// The store's in-app review flow, without leaving the app: request a flow, then launch it.
// Whatever happens (shown, nothing shown, an error), OnInAppReviewClosed is raised once at the end.
//
// The desktop's store shows nothing of its own, so the stand-in's launch shows a small "Thanks!"
// card on the shared pop-up for ThanksSeconds, then the flow ends.
class InAppReview : public SingletonComponent<InAppReview> {
public:
    static inline Event<> OnInAppReviewClosed;
    static constexpr const char* ThanksTitle = "Thanks!";
    static constexpr float ThanksSeconds = 1.5f;

    void Start() override;
    void OnDestroy() override;
    void ShowReview();

    static void Reflect(ClassBuilder<InAppReview>& t);

private:
    Routine ReviewFlow();
    void ShowThanks(std::function<void()> done);
    int _reviewManager = 0;  // flows started, one service client each
};
