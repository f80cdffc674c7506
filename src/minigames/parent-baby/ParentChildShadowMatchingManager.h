#pragma once
#include <string>
#include <vector>

#include "framework/SingletonComponent.h"
#include "minigames/parent-baby/ParentChild.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

#include "shell/blocks/ActivityMusic.h"
class Animator;
class Canvas;
class FingerDragDropTutoScript;

// The parents-and-babies wheel. A Ferris wheel turns cabin by cabin; in the front cabin sits a
// parent animal with a flower, and three babies stand below, one of them its own. The child
// drags the right baby into the cabin: both cheer, the wheel turns to the next cabin (one
// animation per step, whose events show the next babies) and three new babies come. A wrong
// baby is sad and goes back. With every cabin filled the wheel zooms in for its finale, a
// transition closes, and a new cycle begins. Cabins and babies pair by tag: the animal's number.
//
// Positions the game speaks of in world units (the baby stands a quarter of the screen out)
// are in the activity's own space, which the game screen scales into the toy phone.
class ParentChildShadowMatchingManager : public SingletonComponent<ParentChildShadowMatchingManager> {
public:
    std::vector<TemplateRef> allAnimalTemplates;
    std::vector<Ref<Transform>> animalPositions;
    Ref<Transform> animalShadowParent;
    std::vector<ParentChild> parentsChildObjects;
    Ref<Animator> feerisWheelAnimator;
    std::vector<std::string> animationNames;
    Ref<Transform> feerisWheel;
    Vector3 zoomIn{1.2f, 1.2f, 1.2f};
    Vector3 zoomOut{1, 1, 1};
    Ref<Canvas> canvas;
    Ref<Transform> transitionPanelTransform;
    Ref<FingerDragDropTutoScript> hantutorial;
    float victoryTime = 1;
    Ref<SceneObject> correctChild;
    int animalIndex = 0;
    std::vector<int> tempNos;
    std::vector<Ref<SceneObject>> allAnimals;
    std::vector<Ref<SceneObject>> allChilds;
    std::vector<Ref<SceneObject>> animalParents;
    static constexpr int CHILD_ANIMALS_NO = 3;
    static constexpr int NO_OF_Animals = 4;
    static constexpr float TIME = 0.4f;
    Vector3 CHILD_SCALE{0.37f, 0.37f, 0.37f};
    int animationCounter = 0;
    static inline const std::string finalAnimaiton = "FinalFeerisWheelAnimaiton";
    bool ifFirstTimeCreation = false;
    bool canDestroyTheChilAnimals = false;
    Ref<SceneObject> parentAnimal;
    Color upperPanelColor = Color::White();
    AudioClipPtr backgroundAudio;
    AudioClipPtr rightSelectAudio;
    AudioClipPtr victoryAudioClip;
    int parentTagToCompare = -1;

    void Start() override;
    void OnDestroy() override;

    void CreateAnimals();
    void OnCorrectPlacement(SceneObject* baby);
    void PlaySadAnimationOfParent();
    void AfterCompletetion();
    std::vector<int> RandomChildSprites();
    void ZoomInAnimation();
    void ZoomOutAnimation();
    void CreateListOfTempNoStoring();
    void ChildAnimalAnimation(Vector3 scale, float seconds);
    void ShuffleChildAnimals();
    void AfterFinalFeerisAnimaiton();
    void DestroyAllElementsOfList(std::vector<Ref<SceneObject>>& list);
    void SetHandTutorialVisiblity(bool visible);
    void PlayCorrectSound();
    void PlayVictorySound();

    // Finales so far (the autoplay waits for one).
    int Finales() const { return _finales; }

    static void Reflect(ClassBuilder<ParentChildShadowMatchingManager>& t);

private:
    Routine AfterCorrect(int step);
    Vector3 World(Vector3 local) const;
    Vector3 Local(Vector3 world) const;

    ActivityMusic _music;
    int _finales = 0;
};
