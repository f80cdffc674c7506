/*
 * Registers component classes with ClassDB, each under a string equal to its class name. Content
 * refers to a type by that string, so a renamed class needs its old string kept or the content
 * changed with it. The includes give the Define template the full class definitions, and some of
 * them bring in more than one registered type.
 */
#include "interaction/InteractionTypes.h"

#include "interaction/AnchorToSide.h"
#include "interaction/AutoScale.h"
#include "interaction/CameraLockAtPosition.h"
#include "interaction/ClickHandler.h"
#include "interaction/ComponentLogger.h"
#include "interaction/Container.h"
#include "interaction/Counter.h"
#include "interaction/DirectionalSafeArea.h"
#include "interaction/DragDropHandler.h"
#include "interaction/Draggable.h"
#include "interaction/Entity.h"
#include "interaction/ExtendedSafeArea.h"
#include "interaction/FloatingEffect.h"
#include "interaction/ParticleColorHandler.h"
#include "interaction/ParticleEffectOnEnable.h"
#include "interaction/PointerClickHandler.h"
#include "interaction/PosAccToSceneSize.h"
#include "interaction/PosShifterBasedOnScreen.h"
#include "interaction/RestrictMovement.h"
#include "interaction/Rope.h"
#include "interaction/SafeAreaPanel.h"
#include "interaction/SafeHeightArea.h"
#include "interaction/ScaleControllerResolutionBased.h"
#include "interaction/ScreenScaler.h"
#include "interaction/SoundOnTouch.h"
#include "interaction/SpriteMaskManager.h"
#include "interaction/SpriteRendererGroup.h"
#include "interaction/SwipeDetection.h"
#include "interaction/Tappable.h"
#include "interaction/VirtualCamera.h"
#include "interaction/WorldSpaceLayoutGroup.h"
#include "platform/core/ClassDB.h"

// Has to run before content that names these types is loaded. A new component needs its header
// above and a Define line here. The order does not follow inheritance: Draggable comes before its
// base Entity, and DirectionalSafeArea before SafeAreaPanel.
void RegisterInteractionTypes() {
    ClassDB::Define<ComponentLogger>("ComponentLogger");
    ClassDB::Define<AnchorToSide>("AnchorToSide");
    ClassDB::Define<AutoScale>("AutoScale");
    ClassDB::Define<CameraLockAtPosition>("CameraLockAtPosition");
    ClassDB::Define<ClickHandler>("ClickHandler");
    ClassDB::Define<Container>("Container");
    ClassDB::Define<Counter>("Counter");
    ClassDB::Define<DirectionalSafeArea>("DirectionalSafeArea");
    ClassDB::Define<DragDropHandler>("DragDropHandler");
    ClassDB::Define<Draggable>("Draggable");
    ClassDB::Define<Entity>("Entity");
    ClassDB::Define<ExtendedSafeArea>("ExtendedSafeArea");
    // This class is abstract, as Place is pure virtual, so no object of exactly this type can
    // exist; the three entries after it are the concrete forms.
    ClassDB::Define<FloatingEffect>("FloatingEffect");
    ClassDB::Define<FloatingEffect2D>("FloatingEffect2D");
    // Adds no behaviour of its own: Awake and Place come from FloatingEffect2D, and the entry
    // gives content a separate name for it.
    ClassDB::Define<FloatingEffect3D>("FloatingEffect3D");
    ClassDB::Define<FloatingEffectUI>("FloatingEffectUI");
    ClassDB::Define<ParticleColorHandler>("ParticleColorHandler");
    ClassDB::Define<ParticleEffectOnEnable>("ParticleEffectOnEnable");
    ClassDB::Define<PointerClickHandler>("PointerClickHandler");
    ClassDB::Define<PosAccToSceneSize>("PosAccToSceneSize");
    ClassDB::Define<PosShifterBasedOnScreen>("PosShifterBasedOnScreen");
    ClassDB::Define<RestrictMovement>("RestrictMovement");
    ClassDB::Define<Rope>("Rope");
    ClassDB::Define<SafeAreaPanel>("SafeAreaPanel");
    ClassDB::Define<SafeHeightArea>("SafeHeightArea");
    // No include is named after this class; it arrives through one of the other headers.
    ClassDB::Define<SafeWidthArea>("SafeWidthArea");
    ClassDB::Define<ScaleControllerResolutionBased>("ScaleControllerResolutionBased");
    ClassDB::Define<ScreenScaler>("ScreenScaler");
    ClassDB::Define<SoundOnTouch>("SoundOnTouch");
    ClassDB::Define<SpriteMaskManager>("SpriteMaskManager");
    ClassDB::Define<SpriteRendererGroup>("SpriteRendererGroup");
    ClassDB::Define<SwipeDetection>("SwipeDetection");
    ClassDB::Define<Tappable>("Tappable");
    ClassDB::Define<VirtualCamera>("VirtualCamera");
    ClassDB::Define<VirtualCameraExtension>("VirtualCameraExtension");
    ClassDB::Define<WorldSpaceLayoutGroup>("WorldSpaceLayoutGroup");
    ClassDB::Define<WorldSpaceHorizontalLayoutGroup>("WorldSpaceHorizontalLayoutGroup");
    ClassDB::Define<WorldSpaceVerticalLayoutGroup>("WorldSpaceVerticalLayoutGroup");
}
