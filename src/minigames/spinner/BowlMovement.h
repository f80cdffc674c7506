#pragma once
#include <vector>

#include "framework/SingletonComponent.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Math.h"

// The two bowls' entry: they slide in from the sides on the activity's first frame and at every
// restart, then wobble as they land.
class BowlMovement : public SingletonComponent<BowlMovement> {
public:
    Ref<Transform> bowl_01;
    Ref<Transform> bowl_02;
    Vector3 rot{0, 0, 10};
    std::vector<Ref<Transform>> bowlInScene;
    Vector2 bowl1endPos{-1.3f, -1.9f};
    Vector2 bowl2endPos{1.3f, -1.9f};

    void Start() override;
    void MoveBowlToOriginalPos();

    static void Reflect(ClassBuilder<BowlMovement>& t);

private:
    Routine Enter();
    Routine Wobble();
    RoutineHandle _entry;
};
