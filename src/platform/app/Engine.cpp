/*
 * Ties the engine's modules together at three moments: start-up, a full reset, and the clean-up
 * after a scene change. Each function is a fixed list of calls into the modules, and the one piece
 * of state held here is the flag that makes registration run once. A reset leaves that flag set
 * and registers nothing again, so a module that drops its registrations when reset would not get
 * them back. FrameLoop::Step calls the clean-up at the end of a frame that processed a scene load.
 */
#include "platform/app/Engine.h"

#include <malloc.h>

#include "platform/ads/AdCallbacks.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/PlaceholderAdViews.h"
#include "platform/anim/AnimTypes.h"
#include "platform/anim/AnimationBindings.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tweens.h"
#include "platform/app/FrameLoop.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/assets/AssetLoaders.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/CoreTypes.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/media/MediaTypes.h"
#include "platform/paint/PaintTypes.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/AmbientMotion.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/ui/BaseRaycaster.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UITypes.h"

void RegisterEngineTypes() {
    // Set before the calls below, so the overlay pass and the loaders are not added twice when a
    // second caller asks.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterCoreTypes();
    RegisterRenderTypes();
    RegisterUITypes();
    RegisterAnimTypes();
    RegisterPhysicsTypes();
    RegisterAudioTypes();
    RegisterPaintTypes();
    RegisterMediaTypes();
    RegisterBuiltinAnimationProperties();
    RegisterRenderAnimationProperties();
    RegisterUIAnimationProperties();
    RegisterAnimationValidation();
    RegisterAudioClipLoader();
    RegisterSpriteLoaders();
    Renderer::AddOverlayPass(0, Canvas::DrawAll);
}

void ReleaseUnusedAssets() {
    RenderAssets::ReleaseUnused();
    AudioClips::ReleaseUnused();
    // Comes last because glibc can give back to the system just what is already free, which
    // includes what the two calls above let go.
    malloc_trim(0);
}

void ResetEngine() {
    World::Reset();
    FrameLoop::Reset();
    Input::Reset();
    EventSystem::ResetAll();
    Canvas::ForgetAll();
    BaseRaycaster::ForgetAll();
    UILayout::Reset();
    Camera::ForgetAll();
    SortingLayers::Reset();
    Tweens::Reset();
    Animator::ForgetAll();
    AmbientMotion::Reset();
    AnimationLibrary::ClearCache();
    Physics2D::ResetSettings();
    PhysicsWorld::Reset();
    AudioMixer::Reset();
    AudioClips::Clear();
    AudioListener::ResetVolume();
    // Drops the loaded catalogue; the file is read again when AssetCatalogue::Shared is next
    // called.
    AssetCatalogue::Reload();
    AdCallbacks::Clear();
    PlaceholderAdViews::Reset();
    AdSdk::Reset();
}
