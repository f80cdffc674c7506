/*
 * Gives a call its animal: the face, the greeting and the repeating sound. ShowAnimal sets
 * _animal, which ClipFor uses to match voice to face, so it belongs before StartTalking.
 * PlayHelloSound hands over to PlayAnimalSound, and both keep their source in _audioSource for
 * StopTalking to silence.
 */
#include "phone/AnimalCall.h"

#include "framework/SoundManager.h"
#include "framework/WaitForAudioSource.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/UIImage.h"

void AnimalCall::Reflect(ClassBuilder<AnimalCall>& t) {
    t.Field("animalSounds", &AnimalCall::animalSounds)
        .Field("helloSounds", &AnimalCall::helloSounds)
        .Field("animalsFaces", &AnimalCall::animalsFaces);
}

void AnimalCall::LoadFaces() {
    // Loads once; later calls do nothing while an atlas is held.
    if (!_faces && !animalsFaces.empty()) _faces = SpriteAtlas::Load(animalsFaces);
}

int AnimalCall::FaceCount() const {
    return _faces ? static_cast<int>(_faces->SpriteCount()) : 0;
}

int AnimalCall::RandomAnimal() const {
    // The upper bound is excluded, hence the + 1: eight faces give 1 to 8.
    return Random::Range(1, FaceCount() + 1);
}

void AnimalCall::ShowAnimal(UIImage* face, int n) {
    // Set before the checks, so the voice follows the chosen animal even when no face can be
    // shown.
    _animal = n;
    if (!face || !face->sprite || !_faces) return;
    // A face the atlas lacks keeps the one shown rather than leaving an empty circle.
    if (auto sprite = _faces->GetSprite("Animal_" + std::to_string(n)))
        face->sprite = sprite;
    else
        LogSink::Error(Owner()->Name() + ": the faces atlas " + animalsFaces + " has no Animal_" +
                       std::to_string(n));
}

const AudioClipPtr& AnimalCall::ClipFor(const std::vector<AudioClipPtr>& clips) const {
    // Static because the function returns a reference, which must outlive the call.
    static const AudioClipPtr none;
    if (clips.empty()) return none;
    // The match holds only if the list covers every face. With 6 faces and 6 clips, animal 3 gets
    // clips[2]; with 4 clips even animal 3 gets a random one.
    if (_animal >= 1 && _animal <= static_cast<int>(clips.size()) &&
        FaceCount() <= static_cast<int>(clips.size()))
        return clips[static_cast<size_t>(_animal - 1)];
    return clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
}

AudioSource* AnimalCall::PlaySound(const AudioClipPtr& clip, bool loop) {
    SoundManager* sm = SoundManager::Instance();
    return sm && clip ? sm->PlaySound(clip, loop) : nullptr;
}

AudioSource* AnimalCall::PlayVoice(const AudioClipPtr& clip) {
    SoundManager* sm = SoundManager::Instance();
    return sm && clip ? sm->PlaySound_Voice(clip) : nullptr;
}

void AnimalCall::StartTalking() {
    StopRoutine(_helloSoundRoutine);
    _helloSoundRoutine = StartRoutine(PlayHelloSound());
}

void AnimalCall::StopTalking() {
    // Both routines are stopped before the source, so neither can answer the silence by starting
    // the next sound.
    StopRoutine(_animalSoundRoutine);
    StopRoutine(_helloSoundRoutine);
    if (AudioSource* s = _audioSource.Get()) {
        s->SetLoop(false);
        if (s->IsPlaying()) s->Stop();
    }
}

Routine AnimalCall::PlayHelloSound() {
    _audioSource = PlayVoice(ClipFor(helloSounds));
    co_await std::make_shared<WaitForAudioSource>(_audioSource.Get());
    StopRoutine(_animalSoundRoutine);
    _animalSoundRoutine = StartRoutine(PlayAnimalSound());
}

// Plays one round and then starts itself as a new routine, so _animalSoundRoutine refers to the
// current round. The clip is chosen afresh each time, so a random choice can vary.
Routine AnimalCall::PlayAnimalSound() {
    AudioSource* s = PlayVoice(ClipFor(animalSounds));
    _audioSource = s;
    // Without a sound there is nothing to wait for, and looping would spin.
    if (!s) co_return;
    co_await std::make_shared<WaitForAudioSource>(s);
    // Looked at only once the clip has ended: setting _endCall lets the current sound finish,
    // whereas StopTalking cuts it off.
    if (_endCall) co_return;
    StopRoutine(_animalSoundRoutine);
    _animalSoundRoutine = StartRoutine(PlayAnimalSound());
}
