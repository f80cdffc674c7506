#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/SingletonComponent.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

#include "shell/blocks/ActivityMusic.h"
class FingerDragDropTutoScript;
class Sprite;
class SpriteAtlas;
class SpriteRenderer;

// The alphabet-shadow activity. A letter's shadow waits on the board at the top and a row of
// letters stands in slots below; the child drags the matching letter onto the shadow. Then the
// row slides out, the letter flies off, the next shadow comes down and the row, with a new letter
// in the freed slot, comes back shuffled. After the last letter an animal drops in to celebrate
// and the alphabet starts again. Letters and the shadow pair by tag: the letter's number.
//
// Positions the game speaks of in world units (the letter flying to x = 10, the board resting at
// y = 2.27) are in the activity's own space: the game screen scales the whole activity into
// the toy phone's screen.
class AlphabetShadowMatchManager : public SingletonComponent<AlphabetShadowMatchManager> {
public:
    Ref<SceneObject> shadowObject;
    Ref<SpriteRenderer> shadowSprite;
    Ref<SceneObject> victoryAnimal;
    std::vector<TemplateRef> animatedAlphabets;
    std::vector<Ref<Transform>> positions;
    std::vector<Ref<SceneObject>> alphabetObjects;
    Ref<SceneObject> endParticleEffect;
    float timeForCompletion = 1;
    Color upperPanelColor = Color::White();
    std::string shadowSprites;  // the atlas of "Shadow_<n>" pictures, by content path
    Ref<FingerDragDropTutoScript> handTutorial;
    AudioClipPtr backgroundSound;
    AudioClipPtr OnRightSelect;
    AudioClipPtr victorySound;
    std::vector<Ref<SceneObject>> victoryAnimals;
    Ref<Transform> shadowBg;
    int startIndex = 0;
    int endIndex = 25;
    int counter = 0;
    int alphabetCounter = 0;
    static constexpr float yDefaultValue = 0.0f;
    static constexpr float yAfterValue = 5.0f;
    static constexpr float TIME_FOR_MOVEMENT = 0.4f;
    static inline const std::string ALPHABRT_PTREFIX = "Alphabet_";
    static inline const std::string SHADOW_PREFIX = "Shadow_";
    bool isFirstTime = false;

    void Start() override;
    void OnDestroy() override;

    void CreateObject();
    void CreateNewObject(Vector2 position);
    // A correct drop of `letter`, first seen at `position`.
    void OnEnd(SceneObject* letter, Vector2 position);
    void RestartTheGame();
    void InitializeShadowObject();
    void MoveAllOut();
    void MoveAllIn();
    void ShuffleAllAlphabets();
    void MoveShadowImgae(float y, float seconds);
    void HandTutorialVisiblity(bool visible);
    void OnRightPick();
    // What the game screen's reveal starts: the row shuffled and sliding in.
    void OnSceneRevealed();

    // Celebrations held so far, and whether one is on screen now.
    int Celebrations() const { return _celebrations; }
    bool IsCelebrating() const { return _celebrating; }

    static void Reflect(ClassBuilder<AlphabetShadowMatchManager>& t);

private:
    Routine CorrectDrop(Ref<SceneObject> letter, Vector2 position);
    Routine Celebration();
    Routine ShowTutorialSoon();
    SceneObject* MakeLetter(int number, Vector3 activityPosition);
    std::shared_ptr<Sprite> ShadowPicture(int number);
    void TagShadow(int number);
    // A point of the activity's space in world units.
    Vector3 World(Vector3 local) const;

    std::shared_ptr<SpriteAtlas> _atlas;
    ActivityMusic _music;
    bool _celebrating = false;
    int _celebrations = 0;
};
