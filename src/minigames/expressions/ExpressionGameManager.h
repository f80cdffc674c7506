#pragma once
#include <set>
#include <string>
#include <vector>

#include "framework/SingletonComponent.h"
#include "platform/assets/AssetHandle.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"
#include "shell/blocks/ActivityMusic.h"

class AnimalExpresssionHandler;
class Canvas;

// Expressions: an animal of the cast and a row of buttons, one per expression (happy, sad,
// surprised, laughing, sleepy). A button makes the animal show that face; the expression's
// sound comes from the animation, at the moment the face changes. Arrows slide to the previous
// or next of five animals, in a ring. Once an animal has shown every face it gets stars.
//
// Animal positions are in the activity's own space, which the game screen scales into the phone.
class ExpressionGameManager : public SingletonComponent<ExpressionGameManager> {
public:
    Ref<Canvas> gameCanvas;
    std::vector<std::string> animalAnimationNames;
    std::vector<AudioClipPtr> expressionSounds;
    Ref<Transform> contentPanel;
    Ref<SceneObject> currentAnimal;
    Ref<Transform> animalParent;
    Ref<Transform> handTutorial, handTutorialPosition;
    AudioClipPtr backgroundSound;
    Ref<AnimalExpresssionHandler> currentAnimalExpresssionHandler;
    Vector2 initialAnimalPosition{0, 0.9f};
    int animalCounter = 0;
    int posDifferce = 10;
    static constexpr float TIME_FOR_MOVEMENT = 0.5f;
    bool isLoadingAnimal = false;
    static inline const std::string IDLE_ANIMATION = "Idle_Expression";
    AssetHandle<Template> operationHandle;
    static constexpr int ALL_ANIMAL_COUNTER = 5;
    static inline int expIndex = 0;
    static inline const std::string AnimalAddress = "/ExpressionGameAnimal_{0}.prefab";

    void Start() override;
    void OnDestroy() override;

    void AddListenterOnButtons();
    void PlayAnimalExpressionAnimation(int i);
    void PlayExpressionSound();
    void ChangeTheAnimal(int n);
    void HandTutorialVisiblity(bool visible);
    void DisableAllAnimals() {}

    // Animals shown so far (the first counts once it stands in its place) and celebrations.
    int AnimalsShown() const { return _shown; }
    int Celebrations() const { return _celebrations; }

    static void ResetStatics() { expIndex = 0; }
    static void Reflect(ClassBuilder<ExpressionGameManager>& t);

private:
    Routine ShowAnimal(int k, float offset);
    Routine ShowHandTutorial();

    ActivityMusic _music;
    std::set<int> _seen;  // expressions the current animal has shown
    int _shown = 0, _celebrations = 0;
    bool _faceShown = false;
};
