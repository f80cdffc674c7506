#pragma once
#include <vector>

#include "platform/assets/AssetHandle.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Template.h"

class Camera;
class UIImage;

// The game screen: it loads the activity the child chose (CategoryManager) inside the toy
// phone's screen, reveals the scene, measures the visit on unscaled time and takes the child back
// to the selection screen from its back button. While it exists it offers every activity a few
// shared services: star bursts and other celebrations, the visible world bounds, the colour of
// the top bar, hiding the interface for a screenshot, and two shared sounds.
class GameScreenHandler : public Component {
public:
    TemplateRef starTemplate;
    TemplateRef confettiTemplate;
    TemplateRef completionEffectTemplate;
    // Raised once the game scene's reveal has finished. Subscribe with an owner, so a listener
    // goes with the activity that added it.
    static inline ::Event<> OnSceneReveal;
    static void ResetStatics();
    static inline ::Event<> GameScreenBackButtonClick;
    Ref<UIImage> _upperPanelImage;
    Ref<Transform> babyPhoneTransform;
    Ref<SceneObject> backButton;
    static GameScreenHandler* Instance() { return _instance.Get(); }
    Ref<Camera> _mainCam;
    float _xMin = 0, _xMax = 0, _yMin = 0, _yMax = 0;
    float _sessionStart = 0;
    AssetHandle<Template> _operationHandle;
    std::vector<Ref<SceneObject>> toDisableWhileScreenshot;
    AudioClipPtr wrongSelect;
    AudioClipPtr pickSound;
    // The whole activity's celebration is heard as well as seen: a jingle at once and a voice
    // `victoryVoiceDelay` later. With `leaveAfterVictory` above 0 the child is then taken back
    // to the grid that many seconds after the last burst, as the back button would.
    AudioClipPtr victoryJingle;
    AudioClipPtr victoryVoice;
    float victoryVoiceDelay = 0.8f;
    float leaveAfterVictory = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Bound to the back button.
    void OnBackButtonClick();

    // A star at (x, y) in front of the activity (z = -2); its own content removes it.
    static void SpawnStar(Vector3 starPos);
    // Twelve stars at random points of the visible screen.
    static void VictoryAnim();
    // A confetti burst from the top edge, gone after 10 seconds.
    static void VictoryConfetti();
    static void CompletionEffect(Vector3 pos, float selfDestroyTime);
    static void ShowBackButton();
    static void HideBackButton();
    static void ChangeUpperPanelColor(Color colour);
    // For an activity that goes on by itself after each celebration (the next puzzle, the next
    // animal, a new grid): the child stays on the game screen and leaves by the back button.
    static void StayAfterVictory();
    // How many victory bursts (stars or confetti) the activities have raised in this run; the
    // autoplayer waits for one.
    static int CelebrationCount() { return _celebrations; }
    // The activity instantiated under the phone, if its template loaded.
    SceneObject* Activity() const { return _activity.Get(); }
    // Whether the screen is on its way back to the selection screen.
    bool IsLeaving() const { return _leaving; }

    void SetUpperPanelColor(Color colour);
    void Enable_UI(bool val);
    // Once on, multi-touch stays on for the rest of the run.
    void EnableMultiTouch();
    void PlayVictoryAnimation() { VictoryAnim(); }
    void PlayWrongSound();
    void PlayPickSound();

    // The visible world, from the main camera (or the screen bounds when there is none).
    void ComputeBounds();

    static void Reflect(ClassBuilder<GameScreenHandler>& t);

private:
    Routine LoadAndReveal();
    void Celebrated();
    Routine VictoryVoice();
    Routine LeaveAfterVictory();

    static inline Ref<GameScreenHandler> _instance;
    static inline int _celebrations = 0;
    Ref<SceneObject> _activity;
    bool _boundsKnown = false;
    bool _leaving = false;
    RoutineHandle _leave;
    double _lastVictorySound = -1e9;
};
