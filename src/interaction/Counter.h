#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

// Counts successes for every counter of an activity together and reports when the target is
// reached (and at every increase after it). The count is shared by the counters of one
// activity; the next activity starts again from 0 (see IncreaseValueBy).
class Counter : public Component {
public:
    static inline int currValue = 0;
    int targetValue = 3;
    ::Event<int> onValueIncreased;
    float targetReachedDelay = 0;
    ::Event<int> onTargetReached;

    void IncreaseValueBy(int value);
    void PlayVictoryAnimation();
    // Back to 0; the next increase counts for a new activity.
    static void ResetSharedCount();

    static void Reflect(ClassBuilder<Counter>& t);

private:
    Routine ReportLater();
    Routine Victory();

    // The top of the tree the shared count was made in. Once it is gone (the activity's scene
    // has been left), the count belongs to an activity that no longer exists and starts again.
    static inline Ref<Transform> _countedUnder;
};
