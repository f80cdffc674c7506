#pragma once
#include <functional>
#include <string>
#include <vector>

#include "framework/TouchClaimKind.h"
#include "platform/core/Component.h"

// The full-screen blocker: while it is on, no touch reaches the app, neither the event system
// nor code that polls touches.
//
// It is on while anyone holds a claim. A claim belongs to one owner component (one claim per
// owner); only that owner lifts it, and it goes by itself when the owner is destroyed, so a
// screen that unloads halfway through an animation cannot leave the child under a block, and an
// entrance that ends cannot lift the block of a panel still sliding. A scene switch drops every
// claim but its own once the scene it leaves has gone.
//
// The watchdog: a claim held for WatchdogSeconds while no scene switch and no panel or overlay
// animation runs is a fault. It is lifted, its owner is told (to open what it covers) and an
// error is logged.
class TouchBlockHandler : public Component {
public:
    Ref<SceneObject> touchBlockPanel;
    static constexpr float WatchdogSeconds = 5;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Takes the owner's claim, or keeps it (a second call replaces `onForcedRelease` and the time
    // asked for). An owner that knows how long its cover moves (a long entrance scroll) asks for
    // `movingSeconds`: the watchdog waits that much longer before it calls the claim stuck.
    void Claim(Component* owner, TouchClaimKind kind, std::function<void()> onForcedRelease = nullptr,
               float movingSeconds = 0);
    void Release(Component* owner);
    bool Holds(const Component* owner) const;
    // Every claim but the scene switch's: the screen they were taken for is gone.
    void ReleaseScreenClaims();

    // The facade's own claim, for callers without an owner of their own.
    void BlockTouch(bool value);
    // True while touches are blocked (the name is the facade's).
    bool IsTouchEnabled() const;
    // "scene switch (SceneHandler on 'PluginManager')", one per claim, for logs and tests.
    std::vector<std::string> ClaimNames() const;

    static void Reflect(ClassBuilder<TouchBlockHandler>& t);

private:
    struct Claimed {
        Ref<Component> owner;
        TouchClaimKind kind;
        std::string name;
        std::function<void()> onForcedRelease;
        float idleSeconds = 0;
        float movingSeconds = 0;
    };
    void Prune();
    void Apply();
    void Watch();
    static bool SomethingRuns();

    std::vector<Claimed> _claims;
    bool _blocked = false;
};
