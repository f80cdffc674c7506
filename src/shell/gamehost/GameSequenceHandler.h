#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/SingletonComponent.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Event.h"
#include "shell/gamehost/MiniGameGroupAddress.h"
#include "shell/gamehost/TransitionType.h"

class Animator;
class MiniGame;
class SceneObjectPool;
class Template;

// Plays an activity's mini-games one after another inside the game scene. It loads one
// mini-game template at a time; when the mini-game ends it celebrates, covers the screen with
// the in-scene overlay, unloads it, loads the next and uncovers again. A mini-game's logic starts
// only once the child can see it. After the last one it raises onSequenceComplete and leaves
// that mini-game on screen.
class GameSequenceHandler : public SingletonComponent<GameSequenceHandler> {
public:
    bool haveRandomGame = false;
    std::string VictoryTemplateName = "Confetti_1";
    Ref<Animator> victoryAnimator;
    AudioClipPtr victorySoundClip;
    // How long each mini-game's victory holds the screen before the next one comes; a short one
    // keeps a child who is on a roll going.
    float victorySeconds = 5;
    // Heard as the screen covers between two mini-games, so the wait is never silent.
    AudioClipPtr coverSoundClip;
    ::Event<> onSequenceComplete;
    // Its length is the number of mini-games, in both modes.
    std::vector<std::string> miniGameTemplateAddresses;
    std::vector<MiniGameGroupAddress> _miniGameGroupTemplateAddresses;
    Ref<SceneObjectPool> sceneObjectPool;
    Ref<MiniGame> _currentGame;
    bool _toShowConfetti = false;
    int _currentTemplateIndex = 0;
    Wait::Seconds _halfSecond{0.5f};
    Wait::Seconds _twoSeconds{2};
    static inline const std::string VictoryTrigger = "victory";

    void Awake() override;
    void Start() override;

    // The current mini-game has ended (or, before the first, start it all).
    void _LoadNextMiniGame();
    // From a mini-game's end (its celebration) until the next one has arrived.
    bool IsEnding() const { return _ending; }

    static void Reflect(ClassBuilder<GameSequenceHandler>& t);

private:
    Routine StartSequence();
    Routine EndOfMiniGame();
    void OnVictoryLoaded(const std::shared_ptr<Template>& victory);
    void LoadMiniGame();
    void OnMiniGameLoaded(int position, const std::string& name, const std::shared_ptr<Template>& templ);
    void SkipPosition(int position, const std::string& name, const std::string& why);
    std::string ChooseName(int position) const;
    void Transition(TransitionType type);
    void InitCurrentGame();
    void Finish();

    bool _ending = false;   // between a mini-game's end and the next one's arrival
    bool _covered = false;  // the overlay covers the screen (set by Transition In)
    int _loadSerial = 0;    // the load that is awaited; older arrivals are dropped
};
