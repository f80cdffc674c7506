#pragma once
#include "platform/core/Component.h"

// The handshake between the overlays' close animations and the routines that wait to reveal:
// the animations' events set the shared flag once a close has finished.
class SceneTransitionEventHandler : public Component {
public:
    static bool IsLoadAnimationComplete() { return _isLoadAnimationComplete; }
    static void ResetFlag() { _isLoadAnimationComplete = false; }

    void OnLoadingAnimationStart();
    void OnLoadingAnimationComplete();

    static void Reflect(ClassBuilder<SceneTransitionEventHandler>& t);

private:
    static inline bool _isLoadAnimationComplete = false;
};
