/*
 * A tap reaches OnTouch through the base class's OnClick, which is hooked only between OnEnable
 * and OnDisable. Playing a sound clears canClick and starts a countdown of the clip's length,
 * which Update runs down before it lets taps through again.
 */
#include "interaction/SoundOnTouch.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "shell/ShellServices.h"

void SoundOnTouch::Reflect(ClassBuilder<SoundOnTouch>& t) {
    t.Base<PointerClickHandler>().Field("toPlaySound", &SoundOnTouch::toPlaySound);
}

void SoundOnTouch::OnEnable() {
    OnClick = [this](SceneObject*, Vector3) { OnTouch(); };
}

void SoundOnTouch::OnDisable() {
    OnClick = nullptr;
}

void SoundOnTouch::OnTouch() {
    if (!canClick || toPlaySound.empty()) return;
    const int count = static_cast<int>(toPlaySound.size());
    int index = 0;
    // With a single sound the loop would never end after the first play, since index 0 would keep
    // matching lastSoundIndex.
    if (count > 1) {
        do index = Random::Range(0, count);
        while (index == lastSoundIndex);
    }
    // Recorded even when the clip turns out to be missing, so the next tap moves on to another
    // entry if there is one.
    lastSoundIndex = index;
    const AudioClipPtr& clip = toPlaySound[static_cast<size_t>(index)];
    // A missing clip in the list still answers: it costs the child a sound, not the toy.
    if (!clip) return;
    ShellServices::PlayActivitySound(clip);
    canClick = false;
    doReset = true;
    resetTime = clip->Length();
}

void SoundOnTouch::Update() {
    if (!doReset) return;
    resetTime -= Time::DeltaTime();
    if (resetTime <= 0) {
        canClick = true;
        doReset = false;
    }
}
