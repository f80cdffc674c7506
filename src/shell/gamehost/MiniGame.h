#pragma once
#include <string>

#include "framework/LoadingTransitionType.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class GameSequenceHandler;

// The contract between one mini-game and the sequence that runs it. The sequence calls
// InitGame once the child can see the mini-game; the mini-game's own logic calls EndGame once,
// when it is done. The logic sits beside this component and is wired to its events in content.
class MiniGame : public Component {
public:
    Ref<GameSequenceHandler> gameSequenceHandler;
    LoadingTransitionType nextGameTransitionType = LoadingTransitionType::DefaultTransition;
    bool playConfettiOnEnd = true;
    ::Event<> onGameComplete;
    ::Event<> onGameInit;
    ::Event<> onGameUnload;

    void Awake() override;

    virtual void InitGame();
    void EndGame();
    // EndGame after `delay` seconds, unless the mini-game is hidden or gone first.
    void EndGame(float delay);
    void PlaySound(const AudioClipPtr& clip);
    void ShowLoadingTransition(int transitionType);
    void StopLoadingTransition();

    static void Reflect(ClassBuilder<MiniGame>& t);

private:
    // Content names these "EndGame" (an optional delay) and "PlaySound" (a clip's content path).
    void EndGameByName(float delay);
    void PlaySoundByName(std::string clipPath);
    Routine EndGameLater(float delay);
};
