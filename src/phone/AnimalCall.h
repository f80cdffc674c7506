#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/ui/UIImage.h"

class AudioSource;
class Sprite;
class SpriteAtlas;
class UIImage;

// What an outgoing and an incoming call share once an animal is on the line: its face from the
// faces atlas ("Animal_1", "Animal_2", ...), its greeting, then its animal sound over and over
// until the talking time is up. The animal on the face is the one that talks: with one greeting
// and one sound per face, the N-th face says the N-th clips; shorter lists fall back to a random
// clip of the list.
class AnimalCall : public Component {
public:
    std::vector<AudioClipPtr> animalSounds;
    std::vector<AudioClipPtr> helloSounds;
    // The faces atlas, by its content path ("art/phone/faces").
    std::string animalsFaces;

    // The animal on the line (1-based, as in "Animal_{0}"); 0 before the first call.
    int CurrentAnimal() const { return _animal; }
    // Number of faces the atlas holds (0 without an atlas).
    int FaceCount() const;
    AudioSource* CurrentSource() const { return _audioSource.Get(); }

    static void Reflect(ClassBuilder<AnimalCall>& t);

protected:
    void LoadFaces();
    // Picks animal `n` and shows its face on `face`, if the face image already shows a sprite.
    void ShowAnimal(UIImage* face, int n);
    int RandomAnimal() const;

    AudioSource* PlaySound(const AudioClipPtr& clip, bool loop = false);
    AudioSource* PlayVoice(const AudioClipPtr& clip);
    // Starts the greeting, which goes on into the animal sounds.
    void StartTalking();
    // Stops the greeting and the animal sounds, and silences what is playing (a loop too).
    void StopTalking();

    Routine PlayHelloSound();
    Routine PlayAnimalSound();

    Ref<AudioSource> _audioSource;
    bool _endCall = false;
    RoutineHandle _helloSoundRoutine;
    RoutineHandle _animalSoundRoutine;
    int _animal = 0;

private:
    const AudioClipPtr& ClipFor(const std::vector<AudioClipPtr>& clips) const;
    std::shared_ptr<SpriteAtlas> _faces;
};
