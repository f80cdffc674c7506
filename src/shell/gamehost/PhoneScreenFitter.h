#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

class RectTransform;

// Shrinks and centres its object so that the camera's whole view, as the activities lay
// themselves out in it, fits inside the toy phone's screen drawn by the game screen's frame.
// Activities go on laying out against the full view; the phone's glass is where it shows.
class PhoneScreenFitter : public Component {
public:
    Ref<RectTransform> screenArea;  // the glass of the phone frame

    void Awake() override;
    void LateUpdate() override;

    // Places the object for the current screen; true when it could.
    bool Fit();

    static void Reflect(ClassBuilder<PhoneScreenFitter>& t);

private:
    int _fittedWidth = 0, _fittedHeight = 0;
};
