/*
 * Keeps the list of claims and turns it into one on/off state for the panel and for Input. Claim,
 * Release and the scene-unload listener edit the list and then call Apply, which drops claims of
 * destroyed owners and pushes the result out. Update and LateUpdate call Apply again, so an owner
 * that dies without calling Release stops blocking at the next of these calls. Update then runs
 * Watch, which times the claims and lifts those held too long while nothing moves.
 */
#include "framework/TouchBlockHandler.h"

#include <algorithm>

#include "framework/CommonCanvasHandler.h"
#include "framework/LoadingSceneHandler.h"
#include "framework/PluginManager.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

void TouchBlockHandler::Reflect(ClassBuilder<TouchBlockHandler>& t) {
    t.Field("touchBlockPanel", &TouchBlockHandler::touchBlockPanel)
        .Method("BlockTouch", &TouchBlockHandler::BlockTouch);
}

void TouchBlockHandler::Start() {
    SceneManager::sceneUnloaded.AddListener(this, [this](Scene*) { ReleaseScreenClaims(); });
    Apply();
}

void TouchBlockHandler::OnDestroy() {
    _claims.clear();
    // Input is global, so a block left on here would stay after the handler is gone. The claims
    // are dropped without their forced-release callbacks.
    if (_blocked) Input::SetTouchBlocked(false);
    _blocked = false;
}

void TouchBlockHandler::Claim(Component* owner, TouchClaimKind kind, std::function<void()> onForcedRelease,
                              float movingSeconds) {
    if (!owner) return;
    for (Claimed& c : _claims)
        if (c.owner.Get() == owner) {
            // A repeated claim restarts the idle time, while the kind and name stay those of the
            // first call.
            c.onForcedRelease = std::move(onForcedRelease);
            c.idleSeconds = 0;
            c.movingSeconds = std::max(0.f, movingSeconds);
            return;
        }
    std::string name = std::string(TouchClaimKindName(kind)) + " (" + owner->TypeName() + " on '" +
                       owner->Owner()->Name() + "')";
    _claims.push_back(
        {owner, kind, std::move(name), std::move(onForcedRelease), 0, std::max(0.f, movingSeconds)});
    Apply();
}

void TouchBlockHandler::Release(Component* owner) {
    std::erase_if(_claims, [owner](const Claimed& c) { return !c.owner || c.owner.Get() == owner; });
    Apply();
}

bool TouchBlockHandler::Holds(const Component* owner) const {
    return std::any_of(_claims.begin(), _claims.end(),
                       [owner](const Claimed& c) { return c.owner && c.owner.Get() == owner; });
}

void TouchBlockHandler::ReleaseScreenClaims() {
    std::erase_if(_claims,
                  [](const Claimed& c) { return !c.owner || c.kind != TouchClaimKind::SceneSwitch; });
    Apply();
}

void TouchBlockHandler::BlockTouch(bool value) {
    // The handler owns this claim itself, so repeated true calls make one claim and a single false
    // lifts it.
    if (value)
        Claim(this, TouchClaimKind::Facade);
    else
        Release(this);
}

bool TouchBlockHandler::IsTouchEnabled() const {
    return std::any_of(_claims.begin(), _claims.end(), [](const Claimed& c) { return c.owner; });
}

std::vector<std::string> TouchBlockHandler::ClaimNames() const {
    std::vector<std::string> out;
    for (const Claimed& c : _claims)
        if (c.owner) out.push_back(c.name);
    return out;
}

void TouchBlockHandler::Prune() {
    std::erase_if(_claims, [](const Claimed& c) { return !c.owner; });
}

void TouchBlockHandler::Apply() {
    Prune();
    bool blocked = !_claims.empty();
    _blocked = blocked;
    if (touchBlockPanel && touchBlockPanel->ActiveSelf() != blocked) touchBlockPanel->SetActive(blocked);
    Input::SetTouchBlocked(blocked);
}

bool TouchBlockHandler::SomethingRuns() {
    PluginManager* pm = PluginManager::Instance();
    if (pm && pm->_sceneHandler && pm->_sceneHandler->IsBusy()) return true;
    if (CommonCanvasHandler* c = CommonCanvasHandler::Instance(); c && c->IsAnimating()) return true;
    if (LoadingSceneHandler* l = LoadingSceneHandler::Instance(); l && l->IsRevealing()) return true;
    return false;
}

void TouchBlockHandler::Watch() {
    if (_claims.empty()) return;
    if (SomethingRuns()) {
        // A running animation sets every claim's idle time back to 0, so only an unbroken still
        // stretch counts.
        for (Claimed& c : _claims) c.idleSeconds = 0;
        return;
    }
    std::vector<Claimed> overdue;
    for (Claimed& c : _claims) {
        // Unscaled time keeps counting when game time is slowed or stopped. A claim made with
        // movingSeconds 3 is overdue once it has been idle for more than 5 + 3 = 8 s.
        c.idleSeconds += Time::UnscaledDeltaTime();
        if (c.idleSeconds > WatchdogSeconds + c.movingSeconds) overdue.push_back(c);
    }
    if (overdue.empty()) return;
    std::erase_if(_claims,
                  [](const Claimed& c) { return c.idleSeconds > WatchdogSeconds + c.movingSeconds; });
    Apply();
    // Callbacks run from copies, after the list is cut and the state applied: a callback may call
    // Claim or Release, which would invalidate a loop over _claims.
    for (Claimed& c : overdue) {
        LogSink::Error("touch blocker: the " + c.name + " held touches off for " +
                       std::to_string(static_cast<int>(WatchdogSeconds)) +
                       " s with nothing moving; released");
        if (c.onForcedRelease && c.owner) c.onForcedRelease();
    }
}

void TouchBlockHandler::Update() {
    Apply();
    Watch();
}

void TouchBlockHandler::LateUpdate() {
    Apply();
}
