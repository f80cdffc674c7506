/*
 * Brings the chosen activity on screen and ends the visit. Awake publishes the instance that the
 * static methods work on; Start registers the back key and runs LoadAndReveal, which loads the
 * template, measures the view, starts the clock and reveals the scene. Victory bursts pass through
 * Celebrated, which may play the sounds and arm a timed exit. The button, the back key and that
 * timer all end in OnBackButtonClick, where _leaving lets the exit run once. Without a live
 * instance the static effects do nothing.
 */
#include "shell/gamehost/GameScreenHandler.h"

#include "framework/GameConstants.h"
#include "interaction/ScreenBoundsManager.h"
#include "platform/anim/Tweens.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIImage.h"
#include "shell/ShellServices.h"
#include "shell/gamehost/GameAnalytics.h"
#include "shell/selection/CategoryManager.h"
#include "shell/selection/SelectionScreenHandler.h"

namespace {
constexpr float kEffectDepth = -2;
constexpr int kVictoryStars = 12;

// A template that isn't set costs a log line naming it and gives null, so a caller that goes on to
// use the result must check it.
SceneObject* Spawn(const TemplateRef& templ, Vector3 at, const char* what) {
    if (!templ) {
        LogSink::Error(std::string("GameScreenHandler: no ") + what + " template");
        return nullptr;
    }
    return Instantiate(*templ.Get(), at, glm::identity<Quaternion>());
}
}  // namespace

void GameScreenHandler::Reflect(ClassBuilder<GameScreenHandler>& t) {
    t.Field("starTemplate", &GameScreenHandler::starTemplate)
        .Field("confettiTemplate", &GameScreenHandler::confettiTemplate)
        .Field("completionEffectTemplate", &GameScreenHandler::completionEffectTemplate)
        .Field("_upperPanelImage", &GameScreenHandler::_upperPanelImage)
        .Field("babyPhoneTransform", &GameScreenHandler::babyPhoneTransform)
        .Field("backButton", &GameScreenHandler::backButton)
        .Field("toDisableWhileScreenshot", &GameScreenHandler::toDisableWhileScreenshot)
        .Field("wrongSelect", &GameScreenHandler::wrongSelect)
        .Field("pickSound", &GameScreenHandler::pickSound)
        .Field("victoryJingle", &GameScreenHandler::victoryJingle)
        .Field("victoryVoice", &GameScreenHandler::victoryVoice)
        .Field("victoryVoiceDelay", &GameScreenHandler::victoryVoiceDelay)
        .Field("leaveAfterVictory", &GameScreenHandler::leaveAfterVictory)
        .Method("Enable_UI", &GameScreenHandler::Enable_UI)
        .Method("EnableMultiTouch", &GameScreenHandler::EnableMultiTouch)
        .Method("PlayVictoryAnimation", &GameScreenHandler::PlayVictoryAnimation)
        .Method("PlayWrongSound", &GameScreenHandler::PlayWrongSound)
        .Method("PlayPickSound", &GameScreenHandler::PlayPickSound)
        .Method("OnBackButtonClick", &GameScreenHandler::OnBackButtonClick);
}

void GameScreenHandler::Awake() {
    _instance = this;
    // A static flag, so it is not lost when this scene goes.
    SelectionScreenHandler::LoadingFromGameScreen = true;
}

void GameScreenHandler::OnDestroy() {
    // A callback that outlives the game scene must find no game screen rather than a dead one.
    if (_instance.Get() == this) _instance = nullptr;
    // The registered action captures this object, so it has to be withdrawn before the object
    // dies.
    ShellServices::RemoveBackButtonAction(this);
    // The handle is kept for the whole visit and released here, not as soon as the activity has
    // been instantiated.
    if (_operationHandle.IsValid()) _operationHandle.Release();
}

void GameScreenHandler::Start() {
    // The back key does what the back button does, while the child can see it.
    ShellServices::SetBackButtonAction(this, [this] {
        // With no button configured the key still works; with a hidden button it does nothing.
        if (!backButton || backButton->ActiveInHierarchy()) OnBackButtonClick();
    });
    StartRoutine(LoadAndReveal());
}

Routine GameScreenHandler::LoadAndReveal() {
    ShellServices::PauseBgMusic();
    if (_operationHandle.IsValid()) _operationHandle.Release();
    // The name keeps its blanks here: the template is named exactly as the catalogue entry.
    _operationHandle =
        ShellServices::LoadAsset<Template>("/" + CategoryManager::SelectedCategory + ".prefab");
    co_await _operationHandle.Wait();
    // Success alone is not enough: the result is dereferenced below, so it must be non-null too.
    if (_operationHandle.Status() == AsyncOperationStatus::Succeeded && _operationHandle.Result()) {
        _activity = Instantiate(*_operationHandle.Result(), babyPhoneTransform.Get());
    } else {
        // The child still gets a revealed screen whose back button works.
        LogSink::Error("GameScreenHandler: no activity \"" + CategoryManager::SelectedCategory +
                       "\"; the phone's screen stays empty");
    }
    // Both outcomes continue here, so a failed load still gets bounds, a click event, a running
    // clock and the reveal. Measuring after the activity exists lets a camera it brings be found.
    ComputeBounds();
    GameAnalytics::GamesClicked(CategoryManager::SelectedCategory);
    // The clock starts after the load, so a slow load does not lengthen the reported visit.
    _sessionStart = Time::UnscaledTime();
    ShellServices::RevealScene([] { OnSceneReveal.Invoke(); });
}

void GameScreenHandler::OnBackButtonClick() {
    // Touches are blocked once the switch starts; this also holds for a second press in the same
    // frame, which would otherwise report the visit twice.
    if (_leaving) return;
    _leaving = true;
    // Listeners are told before the routines stop and the scene switch is requested.
    GameScreenBackButtonClick.Invoke();
    // Drops whatever is still waiting: the load, the victory voice or the timed exit.
    StopAllRoutines();
    // Not limited to this screen's own tweens, since no owner is passed.
    Tweens::KillAll();
    ShellServices::PlaySound(CommonSound::ButtonClick);
    ShellServices::SwitchSceneAndWait(GameScenes::SelectionScene);
    GameConstants::isShowHomeScreen = false;
    ShellServices::SetIsShowAd(true);
    // A clock started at 100 and read at 145.5 gives 45.5 seconds, reported as "sec_30_60".
    GameAnalytics::GameLength(Time::UnscaledTimeD() - _sessionStart, CategoryManager::SelectedCategory);
}

void GameScreenHandler::ComputeBounds() {
    Camera* cam = Camera::Main();
    if (!cam && !Camera::AllCameras().empty()) cam = Camera::AllCameras().front();
    _mainCam = cam;
    if (cam) {
        // Each edge needs one axis of a corner: left and bottom come from pixel (0, 0), right from
        // (width, 0), top from (0, height).
        Vector3 bottomLeft = cam->ScreenToWorldPoint({0, 0, 0});
        _xMin = bottomLeft.x;
        _xMax = cam->ScreenToWorldPoint({static_cast<float>(Screen::Width()), 0, 0}).x;
        _yMin = bottomLeft.y;
        _yMax = cam->ScreenToWorldPoint({0, static_cast<float>(Screen::Height()), 0}).y;
    } else {
        // Without a camera the view is taken as centred on the world origin: a half width of 5
        // gives -5 to 5.
        _xMax = ScreenBoundsManager::GetScreenHalfWidth();
        _xMin = -_xMax;
        _yMax = ScreenBoundsManager::GetScreenHalfHeight();
        _yMin = -_yMax;
    }
    _boundsKnown = true;
}

void GameScreenHandler::SpawnStar(Vector3 starPos) {
    if (GameScreenHandler* g = Instance())
        Spawn(g->starTemplate, {starPos.x, starPos.y, kEffectDepth}, "star");
}

void GameScreenHandler::VictoryAnim() {
    GameScreenHandler* g = Instance();
    if (!g) return;
    // Measured now: an activity's camera may have followed something since the load.
    g->ComputeBounds();
    // Counts bursts, not celebrations: RoundsActivity::Celebrate raises stars and confetti and so
    // adds 2.
    ++_celebrations;
    for (int i = 0; i < kVictoryStars; ++i)
        SpawnStar({Random::Range(g->_xMin, g->_xMax), Random::Range(g->_yMin, g->_yMax), 0});
    g->Celebrated();
}

void GameScreenHandler::VictoryConfetti() {
    GameScreenHandler* g = Instance();
    if (!g) return;
    ++_celebrations;
    // Uses the camera found by the last ComputeBounds, as this method does not measure again;
    // without one the burst is centred on x = 0.
    const float x = g->_mainCam ? g->_mainCam->GetTransform()->Position().x : 0;
    if (SceneObject* c = Spawn(g->confettiTemplate,
                               {x, ScreenBoundsManager::GetScreenHalfHeight(), kEffectDepth}, "confetti"))
        Destroy(c, 10);
    g->Celebrated();
}

// Activities raise the stars and the confetti together; the pair is one celebration, heard once.
void GameScreenHandler::Celebrated() {
    if (_leaving) return;
    // The time is stored only when the sounds play. Bursts at 20.0, 20.6 and 21.2 are heard at
    // 20.0 and 21.2, the last being 1.2 after the stored time. The very low initial value lets the
    // first burst through.
    if (Time::TimeD() - _lastVictorySound > 1.0) {
        _lastVictorySound = Time::TimeD();
        ShellServices::PlaySound(victoryJingle);
        StartRoutine(VictoryVoice());
    }
    if (leaveAfterVictory <= 0) return;
    // Each burst restarts the countdown, even one that made no sound: with a delay of 4, bursts at
    // 10 and 12 lead to an exit at 16.
    StopRoutine(_leave);
    _leave = StartRoutine(LeaveAfterVictory());
}

void GameScreenHandler::StayAfterVictory() {
    GameScreenHandler* g = Instance();
    if (!g) return;
    // Both steps are needed: the zero keeps later bursts from arming the exit, and the stop
    // cancels one already counting down.
    g->leaveAfterVictory = 0;
    g->StopRoutine(g->_leave);
}

Routine GameScreenHandler::VictoryVoice() {
    co_await Wait::Seconds(victoryVoiceDelay);
    ShellServices::PlaySound(victoryVoice);
}

Routine GameScreenHandler::LeaveAfterVictory() {
    co_await Wait::Seconds(leaveAfterVictory);
    LogSink::Info("GameScreenHandler: the celebration is over; back to the grid");
    // Taking the button's path means the timed exit is reported in the same way and falls under
    // the same _leaving check.
    OnBackButtonClick();
}

void GameScreenHandler::CompletionEffect(Vector3 pos, float selfDestroyTime) {
    GameScreenHandler* g = Instance();
    if (!g) return;
    // Unlike stars and confetti, the effect keeps the caller's z, and the caller also sets its
    // lifetime.
    if (SceneObject* e = Spawn(g->completionEffectTemplate, pos, "completion effect"))
        Destroy(e, selfDestroyTime);
}

void GameScreenHandler::ShowBackButton() {
    if (GameScreenHandler* g = Instance(); g && g->backButton) g->backButton->SetActive(true);
}

// Hiding the button also disables the back key, whose action checks that the button is active; the
// timed exit is not affected.
void GameScreenHandler::HideBackButton() {
    if (GameScreenHandler* g = Instance(); g && g->backButton) g->backButton->SetActive(false);
}

void GameScreenHandler::ChangeUpperPanelColor(Color colour) {
    if (GameScreenHandler* g = Instance()) g->SetUpperPanelColor(colour);
}

void GameScreenHandler::SetUpperPanelColor(Color colour) {
    if (UIImage* image = _upperPanelImage.Get()) image->color = colour;
}

void GameScreenHandler::Enable_UI(bool val) {
    // The value is the wanted visibility: false hides the listed objects, true shows them,
    // including those that were already hidden before.
    for (auto& o : toDisableWhileScreenshot)
        if (o) o->SetActive(val);
}

void GameScreenHandler::EnableMultiTouch() {
    Input::SetMultiTouchEnabled(true);
}

void GameScreenHandler::PlayWrongSound() {
    ShellServices::PlaySound(wrongSelect);
}

void GameScreenHandler::PlayPickSound() {
    ShellServices::PlaySound(pickSound);
}

// Both events are static and outlive a single game screen, so their listeners have to be cleared
// explicitly. The celebration count and the instance are left as they are.
void GameScreenHandler::ResetStatics() {
    OnSceneReveal.RemoveAllListeners();
    GameScreenBackButtonClick.RemoveAllListeners();
}
