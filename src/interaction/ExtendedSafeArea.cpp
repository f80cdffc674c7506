/*
 * Limits safe-area anchoring to the axes chosen by safeAreaType. Awake reports a missing
 * RectTransform and still hands on to the base class, while Apply turns the choice into two flags
 * for SetAnchorsFrom.
 */
#include "interaction/ExtendedSafeArea.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

ENUM_NAMES(ExtendedSafeArea::SafeAreaType, {"FullScreen", ExtendedSafeArea::SafeAreaType::FullScreen},
           {"Width", ExtendedSafeArea::SafeAreaType::Width},
           {"Height", ExtendedSafeArea::SafeAreaType::Height})

void ExtendedSafeArea::Reflect(ClassBuilder<ExtendedSafeArea>& t) {
    t.Base<SafeAreaPanel>().Field("safeAreaType", &ExtendedSafeArea::safeAreaType);
}

void ExtendedSafeArea::Awake() {
    // Logged once; without a rectangle every later refresh does nothing.
    if (!dynamic_cast<RectTransform*>(GetTransform()))
        LogSink::Error("ExtendedSafeArea on '" + Owner()->Name() +
                       "': the RectTransform component is missing");
    SafeAreaPanel::Awake();
}

void ExtendedSafeArea::Apply(Rect r) {
    // The flags are horizontal, then vertical: FullScreen gives true and true, Width true and
    // false, Height false and true.
    SetAnchorsFrom(r, safeAreaType != SafeAreaType::Height, safeAreaType != SafeAreaType::Width);
    LogApplied(r);
}
