#pragma once
#include <string>
#include <vector>

#include "framework/SingletonComponent.h"
#include "platform/assets/AssetHandle.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"
#include "shell/blocks/ActivityMusic.h"

class Canvas;
class StarProgressPanel;
class Tappable;

// Find the difference: two nearly identical pictures, one above the other; the child taps the
// places where they differ, on either picture. A found difference is circled on both and earns
// a star; a tap beside the spots is answered by the game screen's wrong sound. With every
// difference found the puzzle is celebrated, a circle closes over the screen and the next
// puzzle, drawn without repeats, opens behind it. It never ends by itself.
//
// Each puzzle is a template "/<differnceObjectPath><n>.prefab" whose left picture holds the
// spots under a child "Differences"; the right picture's spots are copies made at load time.
class FindTheDifference : public SingletonComponent<FindTheDifference> {
public:
    Ref<Canvas> gameCanvas;
    Ref<Transform> image1Transform;
    Ref<Transform> image2Transform;
    Ref<Transform> differences1Parent;
    Ref<Transform> _differences2Parent;
    std::vector<Ref<Tappable>> _leftColumnTappables;
    std::vector<Ref<Tappable>> _rightColumnTappables;
    int _differencesCount = 0;
    Ref<StarProgressPanel> starProgressPanel;
    Ref<SceneObject> findTheDifferenceObject;
    Ref<Transform> parent;
    Ref<Transform> transitionImage;
    std::vector<int> objectNos;
    std::string differnceObjectPath = "FindDiffereceObj_";
    AssetHandle<Template> operationHandle;
    int totalObjects = 18;
    int differceCounter = 0;
    Color upperPanelColor = Color::White();
    Ref<SceneObject> handTutorial;
    AudioClipPtr backgroundSound;
    AudioClipPtr tapSound;
    AudioClipPtr victorySound;
    bool isFirstObject = false;
    // The current puzzle is solved and its transition runs: wrong taps are silent.
    static inline bool isCompleted = false;
    static inline const std::string canvasSortingLayer = "Front  UI Overlay";

    void Start() override;
    void OnDestroy() override;

    void PlayTapSound();
    int GetRandomIndexValue();
    void InitializeAllObjects();
    void UpdateDifferences();
    void HandTutorialVisibility(bool visible);
    // The reaction to a tap on spot i of either picture.
    void OnDifferenceFound(int i);

    // Puzzles solved in this visit (the autoplay waits for one) and the number now on screen.
    int Solved() const { return _solved; }
    int CurrentPuzzle() const { return _current; }

    static void ResetStatics() { isCompleted = false; }
    static void Reflect(ClassBuilder<FindTheDifference>& t);

private:
    Routine LoadObject();
    // Opens the circle over the puzzle on screen. A puzzle that failed to load opens it too: the
    // cycle stops there, but the child is never left under a cover.
    void Reveal();
    static void ShowCircle(Transform* circle, bool shown);
    void FitToWidth(Transform* puzzle, Transform* picture);
    Routine PuzzleSolved();

    ActivityMusic _music;
    std::vector<bool> _found;
    int _solved = 0;
    int _current = -1;
};
