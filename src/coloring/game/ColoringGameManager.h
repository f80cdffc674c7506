#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"

class Button;
class ColoringMultipleSprites;
class RectTransform;

// The colouring activity: one picture at a time out of `totalTemplates`, chosen at random
// without repeats, beside a palette, an eraser, a clear button and Done. Done celebrates,
// saves the picture, shrinks it away and brings the next one. The activity has no end of its
// own; the child leaves with the back button.
//
// Palette buttons are the children of `_colorPalette`: a Button whose image colour is its
// paint and whose first child is its highlight.
class ColoringGameManager : public Component {
public:
    std::vector<AudioClipPtr> bgMusic;
    AudioClipPtr victorySound;
    AudioClipPtr selectSound;
    // Played when a finger lands on a part of the picture.
    AudioClipPtr fillSound;
    Ref<Transform> _colorPalette;
    Ref<SceneObject> eraserHighlighter;
    Ref<Transform> contentParent;
    int totalTemplates = 26;
    // The address of picture k: "{0}" is replaced by k.
    std::string templateAddress = "SimpleColoring_{0}";
    float scrollSpeed = 0.5f;
    Ref<RectTransform> colorContent;
    Ref<RectTransform> colorViewPort;
    Ref<SceneObject> colorBlockPanel;
    int lastElementsRelaxation = 3;

    void OnClick_DoneButton();
    void SelectEraser();
    void OnDeleteButtonClick();

    // The picture on show, once it has been brought.
    ColoringMultipleSprites* CurrentPicture() const { return _coloringManger.Get(); }
    SceneObject* CurrentSceneObject() const { return currentSceneObject.Get(); }
    int ChosenGameIndex() const { return choosenGameIndex; }
    const std::vector<int>& UsedGameIndexes() const { return usedGameIndexesHashSet; }
    bool CanClickOnDone() const { return canClickOnDone; }
    Color SelectedColor() const { return selectedColor; }
    int PicturesCompleted() const { return _completed; }
    // Seconds the palette takes back to rest from anchored y `p`.
    float ScrollDuration(float p) const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateCanClick();
    static void Reflect(ClassBuilder<ColoringGameManager>& t);

private:
    Routine GenerateGameData(bool isScroll);
    Routine GameCompleteMethod();
    void HighlighterMethod(Button* button);
    void ScrollContentToZero(float currentAnchorPos);
    void SetColorBlockPanel(bool on);
    void ReleaseMemory();
    void PlaySound(const AudioClipPtr& clip);
    void WirePalette();

    Ref<ColoringMultipleSprites> _coloringManger;
    Ref<SceneObject> currentSceneObject;
    std::shared_ptr<Template> _loadedTemplate;
    int choosenGameIndex = -1;
    std::vector<int> usedGameIndexesHashSet;
    bool canClickOnDone = true;
    Color selectedColor = Color::White();
    float endScrollVal = 0;
    bool _paletteWired = false;
    bool _completing = false;
    int _completed = 0;
    int _revealListener = -1;
};
