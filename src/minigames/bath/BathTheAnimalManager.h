#pragma once
#include <string>

#include "framework/SingletonComponent.h"
#include "minigames/bath/ObjectPositions.h"
#include "platform/assets/AssetHandle.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"
#include "shell/blocks/ActivityMusic.h"

class AudioSource;
class Canvas;
class FingerDragDropTutoScript;
class RectTransform;

// Bathing an animal. The child picks an animal from the picker at the bottom; it drops into the
// tub and is bathed in three stages, each with its own bathroom object sliding in: the soap
// (rubbed over the animal until every soap point foams), the shower (held and swished until the
// foam is washed away) and the towel (rubbed over the animal until every wet region is dry).
// The animal celebrates, leaves, and the picker comes back for the next one; there is no end.
//
// The stage state lives here and the parts on the animal (soap points, dirty regions) and the
// bathroom objects report to it. Every step of the bath is guarded to run once per bath: a
// toddler taps everything again while it moves.
class BathTheAnimalManager : public SingletonComponent<BathTheAnimalManager> {
public:
    // The foam, dirt and wet patches fade a step every few hundredths of a second, each step
    // tuned as one frame at 60 per second, three frames apart. A step is measured by the time
    // since the previous one (`last`, updated), so a fade lasts as long on a 120 Hz screen or a
    // slow one as at 60 frames per second. A routine starts with `last` = FirstFadeStep().
    static float FadeStepSince(float& last);
    static float FirstFadeStep();

    TemplateRef foamTemplate;
    TemplateRef waterEffect;
    Ref<Transform> soap, shower, towel, bathTub;
    Ref<Canvas> gameCanvas;
    Ref<Transform> animalParent;
    Color upperPanelColor = Color::White();
    int currentObjectPoints = 0;
    int currentWaterObjects = 0;
    ObjectPositions soapPositions, towelPositions, showerPositions, bathTubPositions;
    bool isObjectDragging = false;
    bool foamActionDone = false;
    bool showerDone = false;
    bool wippingDone = false;
    Ref<RectTransform> scrollView;
    Ref<Transform> contentParent;
    AssetHandle<Template> operationHandle;
    std::string animalObjectPath = "Animal_";
    Ref<SceneObject> currentAnimalObject;
    float scrollViewStartMovement = 0;
    float scrollViewEndMovement = 350;
    static inline ::Event<> AfterBathCompletion;
    static constexpr float TIME_FOR_MOVEMENTS = 0.5f;
    Ref<SceneObject> handTapTutorial;
    Ref<FingerDragDropTutoScript> fingerDragDropTutorial;
    Ref<Transform> animalSelectionPosition;
    Ref<Transform> showerSelectionPosition;
    RoutineHandle draggingTuto, tappingTuto;
    bool isFirstTime = true;
    AudioClipPtr backgroundSound, bathWater, characterIn, objectAppear, firstVictorySound, secondVictorySound;
    Ref<AudioSource> audioSource;
    bool isDragHandTutoOn = false;
    bool isTapHandTutoOn = false;
    bool isShowTuto = false;

    void Start() override;
    void OnDestroy() override;

    Transform* SelectRandomAnimal();
    void AddAnimalLoadingListener();
    void NewAnimal(const std::string& name);
    SceneObject* SpawnBubbles(Vector3 position, Transform* parent);
    void OnBathDone();
    void RestartTheGame();
    void BathRoomObjectsMovement(Transform* bathRoomObject, Vector2 pos, float time, bool isPlaySound);
    void MoveSoapToInitialPosition();
    void MoveSoapToFinalPosition();
    void MoveTowelToInitialPosition();
    void MoveTowelToFinalPosition();
    void MoveShowerToInitialPosition();
    void MoveShowerToFinalPosition();
    void MoveBathTubToInitialPosition();
    void MoveBathTubToFinalPosition();
    void HandTapTutorialVisibility(bool visible);
    void HandDragDropTutorialVisibility(bool visible);
    void ResetAndStartTheTapTuto(Transform* parent);
    void ResetAndStartTheDragTuto(Transform* start);
    void StopTheTappingTutorial();
    void StopTheDraggingTutorial();
    void PlaySound(const AudioClipPtr& clip);
    void StopSound();
    void InstantiateWaterEffect(Vector3 position);
    Vector2 GetSoapInitialPosition() const { return soapPositions.initialPosition; }
    Vector2 GetTowelInitialPosition() const { return towelPositions.initialPosition; }
    // Content's way to hold back a hint once the child has started (the soap's and towel's press).
    void SetDragHandTutoOn(bool on) { isDragHandTutoOn = on; }
    void SetTapHandTutoOn(bool on) { isTapHandTutoOn = on; }

    // A soap point foamed, a region dried: the stage ends when the last one does.
    void OnPointFoamed();
    void OnRegionDried();
    // The towel let go: the bath is done once every region is dry.
    void OnTowelReleased();

    // Whether a picker tap would choose an animal now (none is on its way or in the bath).
    bool IsChoosing() const { return !_busy; }
    // Baths finished so far (the autoplay and tests wait for one).
    int Baths() const { return _baths; }

    static void Reflect(ClassBuilder<BathTheAnimalManager>& t);

private:
    Routine LoadAnimal(std::string name);
    Routine BathDone();
    Routine ShowTapHintOnShower();
    Routine DelayedDragHint(Ref<Transform> from);
    Routine DelayedTapHint(Ref<Transform> at);
    void BringPickerBack();
    Vector3 InAnimalParent(Vector3 activityPoint) const;

    ActivityMusic _music;
    bool _istutoOn = false;
    bool _tappingStarted = false, _draggingStarted = false;
    bool _busy = false;
    bool _bathDoneStarted = false;
    bool _restarting = false;
    int _baths = 0;
};
