#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class ARFace;

// On the face template: a face that comes back without its decorations (a new face object after
// the old one was lost) gets the last filter back from the filter manager.
class TrackedFaceScript : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<TrackedFaceScript>&) {}

private:
    void OnUpdated();
    Ref<ARFace> _face;
    int _listener = -1;
};
