#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// What the wheel's animations call, by animation events on the wheel's animator object.
class OnCompletion : public Component {
public:
    void OnCorrectSelection();
    void PlayZoomInAnimaiton();
    void PlayZoomOutAnimaition();

    static void Reflect(ClassBuilder<OnCompletion>& t);
};
