#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/SingletonComponent.h"
#include "minigames/spinner/SpinnerObjectPositions.h"
#include "platform/anim/TweenHandle.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"
#include "shell/blocks/ActivityMusic.h"

class Canvas;
class Collider2D;
class RotateObject;
class Sprite;
class SpriteAtlas;
class TextRenderer;

// The spinner: a carousel of pictures turns around an animal, passing in front of it and behind
// it. Two bowls each show a picture and how many of it ride the carousel; the child taps those
// pictures and they fly into their bowl, counting down. With both bowls full the bowls slide
// away, the carousel drops out and the animal jumps for joy; its victory clip restarts the game
// with the next animal and new pictures, endlessly.
//
// Positions the game speaks of in world units (the bowls leave to x = -9 and 7, the animal
// jumps to y = 5) are in the activity's own space, which the game screen scales into the toy
// phone.
class SpinnerWheelManager : public SingletonComponent<SpinnerWheelManager> {
public:
    static constexpr int PicturesPerGame = 9;

    Ref<Transform> fruitParent;
    TemplateRef FruitTemplate;
    std::vector<Ref<SceneObject>> animalOjbects;
    std::vector<Ref<SceneObject>> fruits_Object;
    std::vector<Ref<Transform>> fruitsPositions;
    Ref<SceneObject> panel_01;
    Ref<SceneObject> panel_02;
    static inline int fruit_01 = -1;
    static inline int fruit_02 = -1;
    Ref<Collider2D> bowlArea_01;
    Ref<Collider2D> bowlArea_02;
    std::map<int, std::vector<Ref<RotateObject>>> spriteAssignmentCount;
    std::vector<int> fruitsIndex;
    Ref<Transform> bowl_01;
    Ref<Transform> bowl_02;
    Ref<TextRenderer> spriteCountText_01;
    Ref<TextRenderer> spriteCountText_02;
    Ref<Canvas> gamecanvas;
    // The atlas of pictures, by path under the content folder ("art/spinner/objects").
    std::string objectAtlas;
    Color upperPanelColor = Color::White();
    TemplateRef handTutorial;
    Ref<SceneObject> currentTuto;
    std::string objectPrefaix = "Obj_";
    std::string objectSuffix = "_0";
    int noOfFruit_1 = 0;
    int noOfFruit_2 = 0;
    std::vector<int> indexList;
    Ref<SceneObject> currentSelectedAnimal;
    int currentAnimalIndex = 0;
    SpinnerObjectPositions wheelPosition;
    SpinnerObjectPositions animalPosition;
    Vector3 animalInitialScale{0.6f, 0.6f, 0.6f};
    Vector3 animalFinalScale{0.8f, 0.8f, 0.8f};
    std::vector<int> animalIndexes;
    static inline const std::string DEFALUT_LAYER = "Default";
    static inline const std::string SELECTION_LAYER = "Selection";
    AudioClipPtr backgroundMusic;
    AudioClipPtr inOutSound;
    AudioClipPtr victorySound;
    AudioClipPtr selectSound;
    Ref<SceneObject> colliderForChangingObjectMaking;
    bool firstObjectInPanel1 = true;
    bool firstObjectInPanel2 = true;
    int panel1ObjOrder = 1;
    int panel2ObjOrder = 1;

    void Start() override;
    void OnDestroy() override;

    void DOMoveObjectTOPanel1(Transform* picture);
    void DOMoveObjectToPanel2(Transform* picture);
    void EndTheGame();
    void HandTutorialVisibility(bool visible);
    void SetHandTutorialParent(Transform* parent);
    void MoveBowlOut_1();
    void MoveBowlOut_2();
    void AssignRandomImages();
    void AssignRandomFruitsInSelection();
    void RefereshAllImages();
    void EnableTheAnimal();
    std::vector<int> RandomIndexes();
    int SelectRandomAnimalIndex();
    void SetIndexes();

    // How many games have reached their victory, and how many were started (the autoplay and
    // the tests follow them).
    int Victories() const { return _victories; }
    int Games() const { return _games; }
    // The pictures' sprite by number, null (after a log line) when the atlas has none.
    std::shared_ptr<Sprite> PictureSprite(int number) const;

    static void ResetStatics();
    static void Reflect(ClassBuilder<SpinnerWheelManager>& t);

private:
    void OnSceneRevealed();
    void DealPicture(RotateObject* picture, size_t slot);
    bool CarouselHasTwoKinds() const;
    void SendToBowl(Transform* picture, int bowl);
    void Landed(Transform* picture, int bowl);
    void StopVictory();
    Routine Victory();
    // A move along one axis of the activity's own space, the other two kept.
    TweenHandle MoveAlong(Transform* t, int axis, float value, float seconds) const;
    void PlayInOut() const;

    ActivityMusic _music;
    std::shared_ptr<SpriteAtlas> _atlas;
    int _pictureCount = 0;
    RoutineHandle _victory;
    TweenSequence _victorySequence;
    int _victories = 0;
    int _games = 0;
    int _revealListener = -1;
};
