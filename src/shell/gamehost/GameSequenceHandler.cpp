/*
 * Steps through the mini-game positions. StartSequence waits for the address helper, requests the
 * victory template and starts the first load; the arriving mini-game is instantiated, the screen
 * uncovered and InitGame called. Its onGameComplete leads back to _LoadNextMiniGame, and
 * EndOfMiniGame then celebrates, covers, unloads and loads again. Positions that cannot be shown
 * are skipped, and Finish runs when none are left. _currentTemplateIndex, _ending and _loadSerial
 * keep late or repeated calls from disturbing this order.
 */
#include "shell/gamehost/GameSequenceHandler.h"

#include "framework/AssetAddressHelper.h"
#include "framework/LoadingSceneHandler.h"
#include "framework/PluginManager.h"
#include "platform/anim/Animator.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "shell/blocks/SceneObjectPool.h"
#include "shell/gamehost/MiniGame.h"

void GameSequenceHandler::Reflect(ClassBuilder<GameSequenceHandler>& t) {
    t.Field("haveRandomGame", &GameSequenceHandler::haveRandomGame)
        .Field("VictoryTemplateName", &GameSequenceHandler::VictoryTemplateName)
        .Field("victorySoundClip", &GameSequenceHandler::victorySoundClip)
        .Field("victorySeconds", &GameSequenceHandler::victorySeconds)
        .Field("coverSoundClip", &GameSequenceHandler::coverSoundClip)
        .Field("onSequenceComplete", &GameSequenceHandler::onSequenceComplete)
        .Field("miniGameTemplateAddresses", &GameSequenceHandler::miniGameTemplateAddresses)
        .Field("_miniGameGroupTemplateAddresses", &GameSequenceHandler::_miniGameGroupTemplateAddresses)
        .Method("_LoadNextMiniGame", &GameSequenceHandler::_LoadNextMiniGame);
}

void GameSequenceHandler::Awake() {
    SingletonComponent::Awake();
    GetTransform()->SetPosition(Vector3(0));
    _currentTemplateIndex = 0;
    // The pool hangs under the sequence rather than under a mini-game, so unloading a mini-game
    // leaves the parked objects in place.
    SceneObject* pool = SceneObject::Create("Game Object Pool", GetTransform());
    sceneObjectPool = pool->AddComponent<SceneObjectPool>();
}

void GameSequenceHandler::Start() {
    StartRoutine(StartSequence());
}

Routine GameSequenceHandler::StartSequence() {
    AssetAddressHelper::Instance();
    co_await AssetAddressHelper::WaitForInit();
    // The load may finish after this component is gone; the callback then finds an empty reference
    // instead of a dangling pointer.
    Ref<GameSequenceHandler> self(this);
    AssetAddressHelper::Instance()->LoadAsset<Template>(
        VictoryTemplateName,
        [self](std::shared_ptr<Template> victory) {
            if (self) self->OnVictoryLoaded(victory);
        },
        false);
    // Does not wait for the victory template, so a mini-game can end before the animator exists;
    // EndOfMiniGame checks for that.
    _LoadNextMiniGame();
}

void GameSequenceHandler::OnVictoryLoaded(const std::shared_ptr<Template>& victory) {
    if (!victory) {
        LogSink::Error("GameSequenceHandler on '" + Name() + "': victory template '" + VictoryTemplateName +
                       "' did not load; mini-games end without it");
        return;
    }
    SceneObject* v = Instantiate(*victory);
    if (!v) return;
    // Parented to the camera so that the effect moves with the view.
    if (Camera* cam = Camera::Main()) v->GetTransform()->SetParent(cam->GetTransform(), true);
    victoryAnimator = v->GetComponentInChildren<Animator>(true);
}

void GameSequenceHandler::_LoadNextMiniGame() {
    // The index stays 0 until the first position has loaded or been skipped. A repeated call in
    // that time starts a new load, and the serial drops the older one.
    if (_currentTemplateIndex == 0) {
        LoadMiniGame();
        return;
    }
    // One end per mini-game: a second EndGame would unload the next one before it was played.
    if (_ending || !_currentGame) return;
    _ending = true;
    StartRoutine(EndOfMiniGame());
}

Routine GameSequenceHandler::EndOfMiniGame() {
    // The flag governs animation, sound and waiting time together. If only the animator is
    // missing, the sound and the wait still happen.
    if (_toShowConfetti) {
        if (Animator* a = victoryAnimator.Get()) a->SetTrigger(VictoryTrigger);
        if (PluginManager* pm = PluginManager::Instance()) pm->PlaySound(victorySoundClip);
        co_await Wait::Seconds(victorySeconds);
    }
    // The index already points past the current mini-game: with 3 addresses it is 3 once the third
    // has arrived, so the sequence finishes. _ending stays true, and further calls return early.
    if (_currentTemplateIndex >= static_cast<int>(miniGameTemplateAddresses.size())) {
        Finish();
        co_return;
    }
    Transition(TransitionType::In);
    if (PluginManager* pm = PluginManager::Instance(); pm && coverSoundClip) pm->PlaySound(coverSoundClip);
    // Gives the overlay half a second before the old mini-game is removed.
    co_await _halfSecond;
    if (MiniGame* g = _currentGame.Get()) {
        // Raised before the destruction, while listeners can still rescue objects, for instance
        // into the pool.
        g->onGameUnload.Invoke();
        Destroy(g->Owner());
    }
    _currentGame = nullptr;
    LoadMiniGame();
}

std::string GameSequenceHandler::ChooseName(int position) const {
    auto at = static_cast<size_t>(position);
    // In list mode the position names the template directly; in random mode it picks a group, and
    // one address is drawn from it. An empty result means there is nothing to load here.
    if (!haveRandomGame) return at < miniGameTemplateAddresses.size() ? miniGameTemplateAddresses[at] : "";
    if (at >= _miniGameGroupTemplateAddresses.size()) return "";
    const auto& group = _miniGameGroupTemplateAddresses[at].miniGamesGroup;
    if (group.empty()) return "";
    // The indexing relies on the upper bound being excluded: a group of 3 must give 0 to 2.
    return group[static_cast<size_t>(Random::Range(0, static_cast<int>(group.size())))];
}

void GameSequenceHandler::LoadMiniGame() {
    const int position = _currentTemplateIndex;
    const std::string name = ChooseName(position);
    if (name.empty()) return SkipPosition(position, name, "has no asset name");
    // Each load gets its own number, and its callback counts only while that number is current. If
    // load 4 is followed by load 5, the arrival of 4 is ignored.
    const int serial = ++_loadSerial;
    Ref<GameSequenceHandler> self(this);
    auto wait = AssetAddressHelper::Instance()->LoadAsset<Template>(
        name,
        [self, serial, position, name](std::shared_ptr<Template> templ) {
            if (self && self->_loadSerial == serial) self->OnMiniGameLoaded(position, name, templ);
        },
        false);
    // No load started (the helper said why): nothing will ever arrive for this position.
    if (!wait && _loadSerial == serial) SkipPosition(position, name, "matches no asset");
}

void GameSequenceHandler::OnMiniGameLoaded(int position, const std::string& name,
                                           const std::shared_ptr<Template>& templ) {
    // Closes this load. A repeated callback no longer matches, and if the callback ran inside
    // LoadAsset, the check after that call does not skip the position a second time.
    ++_loadSerial;
    if (!templ) return SkipPosition(position, name, "did not load");
    SceneObject* o = Instantiate(*templ, GetTransform());
    MiniGame* game = o ? o->GetComponent<MiniGame>() : nullptr;
    if (!game) {
        if (o) Destroy(o);
        return SkipPosition(position, name, "has no MiniGame on its root");
    }
    Transform* t = o->GetTransform();
    // Overrides whatever placement the template's root had; done after parenting, so the mini-game
    // stands at the world origin.
    t->SetPosition(Vector3(0));
    t->SetLocalScale(Vector3(1));
    t->SetRotation(glm::identity<Quaternion>());
    _currentGame = game;
    _toShowConfetti = game->playConfettiOnEnd;
    Ref<MiniGame> mine(game);
    // The listener remembers its own mini-game and compares it with the current one, so a late
    // completion from an earlier mini-game cannot end the one now playing.
    game->onGameComplete.AddListener(this, [this, mine] {
        if (mine && mine == _currentGame) _LoadNextMiniGame();
    });
    // The index and _ending must be set before the transition: without an overlay InitGame runs
    // inside it, and a mini-game that completes at once must already be able to move on.
    _currentTemplateIndex = position + 1;
    _ending = false;
    Transition(TransitionType::Out);
}

void GameSequenceHandler::SkipPosition(int position, const std::string& name, const std::string& why) {
    LogSink::Error("GameSequenceHandler on '" + Name() + "': mini-game " + std::to_string(position + 1) +
                   " '" + name + "' " + why + "; going on without it");
    // Skipping and loading may call each other in turn, but the index rises by one each time, so
    // the chain ends. In list mode an empty list goes from position 0 to index 1 and straight to
    // Finish.
    _currentTemplateIndex = position + 1;
    if (_currentTemplateIndex < static_cast<int>(miniGameTemplateAddresses.size())) return LoadMiniGame();
    // Nothing left to show: the child must not stay on a covered screen.
    if (_covered) Transition(TransitionType::Out);
    // Blocks later _LoadNextMiniGame calls, so completion is not raised again.
    _ending = true;
    Finish();
}

void GameSequenceHandler::Transition(TransitionType type) {
    LoadingSceneHandler* overlay = LoadingSceneHandler::Instance();
    if (type == TransitionType::In) {
        if (!overlay) return;
        // The outgoing mini-game chooses the transition, so covering has to come before it is
        // destroyed.
        MiniGame* g = _currentGame.Get();
        overlay->StartLoading(g ? g->nextGameTransitionType : LoadingTransitionType::DefaultTransition);
        _covered = true;
        return;
    }
    _covered = false;
    // Without an overlay nothing covers the screen, so the mini-game can start at once.
    if (!overlay) return InitCurrentGame();
    Ref<GameSequenceHandler> self(this);
    // The mini-game is looked up when the overlay reports back, not when the uncovering begins.
    overlay->StopLoading([self] {
        if (self) self->InitCurrentGame();
    });
}

void GameSequenceHandler::InitCurrentGame() {
    // After skipping through to the end there is no current mini-game, and uncovering then starts
    // nothing.
    if (MiniGame* g = _currentGame.Get()) g->InitGame();
}

void GameSequenceHandler::Finish() {
    onSequenceComplete.Invoke();
    LogSink::Info("Sequence Over");
}
