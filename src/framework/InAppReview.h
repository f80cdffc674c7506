#pragma once
#include "framework/SingletonComponent.h"
#include "platform/core/Event.h"

// The store's in-app review flow, without leaving the app: request a flow, then launch it.
// Whatever happens (shown, nothing shown, an error), OnInAppReviewClosed is raised once at the end.
class InAppReview : public SingletonComponent<InAppReview> {
public:
    static inline Event<> OnInAppReviewClosed;

    void ShowReview();

    static void Reflect(ClassBuilder<InAppReview>& t);

private:
    Routine ReviewFlow();
    int _reviewManager = 0;  // flows started, one service client each
};
