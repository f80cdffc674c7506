/*
 * Puts a filter on the tracked faces and remembers it, so that the look can be given to a face
 * object created later. SwapFace is the path that records: it sets the sprite, attaches the
 * decorations and stores both choices in lastMaterial and lastSetIndex. LastAssignation replays
 * those two values, with HasLookToRestore deciding per face whether there is anything to do.
 * Enabling and disabling the component also switch the shell's screen dressing and measure the
 * visit for analytics.
 */
#include "phone/camera/FaceFilterManager.h"

#include "phone/camera/ARFace.h"
#include "phone/camera/ARFaceManager.h"
#include "platform/anim/UITweens.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/system/Analytics.h"
#include "platform/ui/RectTransform.h"
#include "shell/ShellServices.h"
#include "shell/selection/SelectionScreenHandler.h"

void FaceFilterManager::Awake() {
    // The first instance to wake keeps the slot. OnDestroy clears it only when it points to the
    // instance being destroyed, so a second one going away does not unset the first.
    if (!_instance) _instance = Ref<FaceFilterManager>(this);
}

void FaceFilterManager::OnDestroy() {
    if (_instance.Get() == this) _instance = {};
}

void FaceFilterManager::Start() {
    // The desktop has no runtime camera permission: whether the device opens is the answer.
    SwapFace(0);
    // The counter is static, so the hint hand is shown by the first Start of a run and not by
    // later ones, unless ResetStatics puts it back to 0.
    if (_counter == 0) {
        HandTutorialVisibility(true);
        ++_counter;
    }
}

void FaceFilterManager::SetCurrentHighlighetedObj(SceneObject* highlight) {
    currentHighlightedObj = highlight;
}

void FaceFilterManager::SwapFace(int materialIndex) {
    // Off before on: picking the same filter twice makes both references the same object, and this
    // order leaves it lit.
    if (SceneObject* prev = prevHighlightedObject.Get()) prev->SetActive(false);
    if (SceneObject* cur = currentHighlightedObj.Get()) {
        cur->SetActive(true);
        prevHighlightedObject = cur;
    }
    // One index picks from both lists, so it must fit the shorter one: with 5 materials and 4
    // sets, index 4 is refused.
    if (materialIndex < 0 || materialIndex >= int(faceMaterialsList.size()) ||
        materialIndex >= int(faceCorrespondingSets.size())) {
        LogSink::Error("FaceFilterManager: no filter " + std::to_string(materialIndex) + " (materials " +
                       std::to_string(faceMaterialsList.size()) + ", sets " +
                       std::to_string(faceCorrespondingSets.size()) + ")");
        return;
    }
    std::vector<ARFace*> faces = arFaceManager ? arFaceManager->Faces() : std::vector<ARFace*>{};
    // Without a face nothing is recorded: lastMaterial, lastSetIndex and isFilterApplied keep the
    // values they had.
    if (faces.empty()) return;
    for (ARFace* face : faces) {
        // The old decorations are children of the face and must go first, or the new set would be
        // added on top of them.
        face->DestroyAllChildren();
        face->SetMaterial(faceMaterialsList[materialIndex]);
        lastMaterial = faceMaterialsList[materialIndex];
        if (AttachSet(face->Owner(), materialIndex)) {
            LogSink::Info("Instantiated");
            lastSetIndex = materialIndex;
        } else {
            // A filter without decorations must stay without them when the face comes back.
            lastSetIndex = -1;
        }
    }
    isFilterApplied = true;
}

// Returns false for an index out of range, an empty path, a template that does not load or an
// instance that is not made; SwapFace then records -1 as "no decorations".
bool FaceFilterManager::AttachSet(SceneObject* face, int index) {
    if (index < 0 || index >= int(faceCorrespondingSets.size()) || faceCorrespondingSets[index].empty())
        return false;
    auto set = Template::Load(faceCorrespondingSets[index]);
    return set && Instantiate(*set, face->GetTransform()) != nullptr;
}

void FaceFilterManager::LastAssignation() {
    if (!arFaceManager) return;
    for (ARFace* face : arFaceManager->Faces()) {
        // Nothing to put back: leave the face alone (and the log quiet) on every update.
        if (!HasLookToRestore(*face)) continue;
        face->DestroyAllChildren();
        // A null lastMaterial means no look has been recorded, so the face keeps the sprite it
        // has.
        if (lastMaterial) face->SetMaterial(lastMaterial);
        if (lastSetIndex != -1 && AttachSet(face->Owner(), lastSetIndex)) LogSink::Info("Instantiated Again");
    }
}

// With a recorded set this is true whatever the face wears, so it does not tell whether the
// decorations are already attached. TrackedFaceScript::OnUpdated therefore checks for children
// before it asks.
bool FaceFilterManager::HasLookToRestore(const ARFace& face) const {
    return lastSetIndex != -1 || face.Material() != lastMaterial;
}

void FaceFilterManager::OnClickFaceFilterButton() {
    if (RectTransform* panel = faceFilterPanel.Get()) {
        // The flag still holds the state before this press, so an open panel slides out to -190
        // and a closed one slides in to 70; the flip comes after.
        const float y = isFilterScreenOpen ? -190.f : 70.f;
        Tween::AnchorMoveY(panel, y, 0.5f);
    }
    isFilterScreenOpen = !isFilterScreenOpen;
    HandTutorialVisibility(false);
}

void FaceFilterManager::OnSelfieCameraBackButtonClick() {
    PlayButtonClickSound();
    if (SelectionScreenHandler* s = SelectionScreenHandler::instance()) s->SelectOptionInBottomPanel(0);
}

void FaceFilterManager::PlayButtonClickSound() {
    ShellServices::PlaySound(CommonSound::ButtonClick);
}

void FaceFilterManager::HandTutorialVisibility(bool visible) {
    if (handTutorial) handTutorial->SetActive(visible);
}

void FaceFilterManager::OnEnable() {
    if (SelectionScreenHandler* s = SelectionScreenHandler::instance()) {
        s->ChangesForDifferentScreens(true);
        s->ChangeNotificationPanelColor(notificationPanelColor);
    }
    Analytics::LogEvent("games_clicked", "game_name", GAME_NAME);
    _sessionStart = Time::UnscaledTimeD();
}

void FaceFilterManager::OnDisable() {
    if (SelectionScreenHandler* s = SelectionScreenHandler::instance()) {
        s->ChangesForDifferentScreens(false);
        s->ChangeNotificationPanelToOriginal();
    }
    const double shown = Time::UnscaledTimeD() - _sessionStart;
    // The bounds are strict, so a visit of exactly 60 seconds fails the test for 60_120 and is
    // logged as sec_30_60, while 61 seconds gives sec_60_120.
    const char* bucket = shown > 120 ? "120_above" : shown > 60 ? "60_120" : shown > 30 ? "30_60" : "0_30";
    Analytics::LogEvent("game_length", std::string("sec_") + bucket, GAME_NAME);
}

void FaceFilterManager::Reflect(ClassBuilder<FaceFilterManager>& t) {
    t.Field("arFaceManager", &FaceFilterManager::arFaceManager)
        .Field("handTutorial", &FaceFilterManager::handTutorial)
        .Field("faceMaterialsList", &FaceFilterManager::faceMaterialsList)
        .Field("faceCorrespondingSets", &FaceFilterManager::faceCorrespondingSets)
        .Field("faceFilterPanel", &FaceFilterManager::faceFilterPanel)
        .Field("notificationPanelColor", &FaceFilterManager::notificationPanelColor)
        .Method("SwapFace", &FaceFilterManager::SwapFace)
        .Method("SetCurrentHighlighetedObj", &FaceFilterManager::SetCurrentHighlighetedObj)
        .Method("LastAssignation", &FaceFilterManager::LastAssignation)
        .Method("OnClickFaceFilterButton", &FaceFilterManager::OnClickFaceFilterButton)
        .Method("OnSelfieCameraBackButtonClick", &FaceFilterManager::OnSelfieCameraBackButtonClick)
        .Method("PlayButtonClickSound", &FaceFilterManager::PlayButtonClickSound)
        .Method("HandTutorialVisibility", &FaceFilterManager::HandTutorialVisibility);
}
