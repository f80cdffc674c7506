#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

class HomeScreenAnimController;
class VelmiSelectionScreenAnimController;

// Decides whether the selection scene opens on the home screen (the toy phone with its play
// button, over the selection screen) or directly on the selection screen, reveals the scene, and
// runs the hand-over from one to the other when play is tapped. It sits on an object that stays
// active for the scene's life, off the home layer it switches.
class HomeSelectionToggleController : public Component {
public:
    Ref<SceneObject> homeScreenObject;
    Ref<HomeScreenAnimController> homeScreenAnimControllerScript;
    Ref<VelmiSelectionScreenAnimController> selectionScreenAnimControllerScript;
    // The home screen has started fading and the selection screen is ready.
    bool initSelScreen = false;
    // The selection screen's entrance says the home screen may go.
    bool disableHomeScreen = false;

    static HomeSelectionToggleController* instance() { return _instance.Get(); }

    void SetHomeScreen(bool active);
    void SetInitSelectionScreen(bool val) { initSelScreen = val; }
    bool GetInitSelectionScreen() const { return initSelScreen; }
    void SetDisableHomeScreen(bool val) { disableHomeScreen = val; }
    bool GetDIsableHomeScreen() const { return disableHomeScreen; }
    void PerformAnimMethod();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(ClassBuilder<HomeSelectionToggleController>& t);

private:
    Routine OpenScreen();
    Routine HandOver();
    void OnSceneReveal();

    static inline Ref<HomeSelectionToggleController> _instance;
    // Which reveal this controller listens to: a reveal asked for before a deactivation no
    // longer reaches it.
    int _revealListening = 0;
    int _revealSerial = 0;
};
