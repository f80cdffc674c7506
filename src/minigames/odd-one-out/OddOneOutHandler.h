#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/SingletonComponent.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Math.h"
#include "shell/blocks/ActivityMusic.h"

class Canvas;
class SpriteAtlas;

// Odd one out: a grid of one picture with a single different one among them. Tapping the odd
// picture rings it with a circle and a celebration; tapping another shakes it with a gentle
// "uh-oh". Then a circle closes over the screen, the rows jump out of view and a new grid (two
// new pictures, a new odd place) slides in, even rows from the right and odd rows from the left.
// Pictures come round without repeats: each grid takes two numbers from those not yet shown.
//
// Row positions are in the activity's own space, which the game screen scales into the phone.
class OddOneOutHandler : public SingletonComponent<OddOneOutHandler> {
public:
    std::string oddObjectAtlas;  // the atlas of "Odd_One_Out_<n>" pictures
    std::vector<Ref<Transform>> oddObjects;
    Ref<SceneObject> correctSelectionObject;
    std::vector<Ref<Transform>> animationTransforms;
    Ref<Transform> uiCircle;
    Ref<Canvas> canvas;
    Color upperPanelColor = Color::White();
    AudioClipPtr bgSound, correctSound, victorySound;
    Ref<SceneObject> handTutorial;
    std::vector<int> spriteIndexes;
    bool canClickTheObject = true;
    bool isTutoOn = true;
    static inline const std::string ODD_OBJ_Prefix = "Odd_One_Out_";
    static constexpr float TIME_FOR_MOVEMENT = 0.5f;
    static constexpr float PauseAfterFound = 2.5f;
    static constexpr float OutOfView = 8.f;
    static constexpr float CircleCover = 30.f;
    // A card's width in its own units, and how much of the screen's width the grid may take.
    static constexpr float CellWidth = 1.76f;
    static constexpr float ScreenShare = 0.8f;

    void Start() override;
    void OnDestroy() override;

    void ChangeSpirtes();
    void HideHandTutorial();
    void ShowCorrectObject(Transform* cell);
    void StartAnimation(float evenObjPos, float oddObjPos, float time);

    // The grid shown now: its common and odd picture numbers and the odd cell (-1 before the first).
    int CommonPicture() const { return _common; }
    int OddPicture() const { return _odd; }
    int OddCell() const { return _oddCell; }
    // Grids set up so far, and odd pictures found.
    int Grids() const { return _grids; }
    int Found() const { return _found; }

    static void Reflect(ClassBuilder<OddOneOutHandler>& t);

private:
    void FitGridToScreen();
    void RefillSpriteIndexes();
    int DrawSpriteIndex();
    Routine NextGrid();

    ActivityMusic _music;
    std::shared_ptr<SpriteAtlas> _atlas;
    int _pictures = 0;
    int _common = -1, _odd = -1, _oddCell = -1;
    int _grids = 0, _found = 0;
};
