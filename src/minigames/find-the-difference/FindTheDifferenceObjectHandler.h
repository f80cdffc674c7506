#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// What one puzzle template tells the activity: its two pictures, the left one's spots, the
// colour of the circle that closes over it and where its star row goes.
class FindTheDifferenceObjectHandler : public Component {
public:
    Ref<Transform> image1Transform;
    Ref<Transform> image2Transform;
    Ref<Transform> differences1Template;
    Color transitionPanelColor = Color::White();
    Ref<Transform> progressPanelPosition;

    static void Reflect(ClassBuilder<FindTheDifferenceObjectHandler>& t);
};
