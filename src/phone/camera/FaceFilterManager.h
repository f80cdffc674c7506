#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderAssets.h"

class ARFace;
class ARFaceManager;
class RectTransform;
class SceneObject;
class Sprite;

// The camera screen's filters: a look ("material") per filter for the face itself and a set of
// decorations (a template of hats, ears, glasses... laid out for a face 100 units wide) that is
// attached to every tracked face. A face found again after it was lost gets the last look back.
class FaceFilterManager : public Component {
public:
    static constexpr const char* GAME_NAME = "FaceFilterGame";

    Ref<ARFaceManager> arFaceManager;
    Ref<SceneObject> handTutorial;
    std::vector<std::shared_ptr<Sprite>> faceMaterialsList;
    // Template paths by filter; "" where a filter has no decorations.
    std::vector<std::string> faceCorrespondingSets;
    Ref<RectTransform> faceFilterPanel;
    Color notificationPanelColor = Color::Hex(0x2B2D42);

    std::shared_ptr<Sprite> lastMaterial;
    int lastSetIndex = -1;
    bool isFilterApplied = false;
    bool isFilterScreenOpen = false;
    Ref<SceneObject> currentHighlightedObj;
    Ref<SceneObject> prevHighlightedObject;

    static FaceFilterManager* Instance() { return _instance.Get(); }
    static int& Counter() { return _counter; }  // hint hand shows this run
    static void ResetStatics() { _counter = 0; }

    void SwapFace(int materialIndex);
    void SetCurrentHighlighetedObj(SceneObject* highlight);
    void LastAssignation();
    // Whether LastAssignation would change this face (a set to attach, or a look to put back).
    bool HasLookToRestore(const ARFace& face) const;
    void OnClickFaceFilterButton();
    void OnSelfieCameraBackButtonClick();
    void PlayButtonClickSound();
    void HandTutorialVisibility(bool visible);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(ClassBuilder<FaceFilterManager>& t);

private:
    bool AttachSet(SceneObject* face, int index);

    static inline Ref<FaceFilterManager> _instance;
    static inline int _counter = 0;
    double _sessionStart = 0;
};
