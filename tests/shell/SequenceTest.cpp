/*
 * Plays whole sequences of mini-games through GameSequenceHandler and checks the order and the
 * times of what happens. A SequenceProbe beside a mini-game writes its init and unload into a
 * timeline; the rig adds the overlay's closing and opening and the sequence's completion to the
 * same list, and the tests compare times within it. Probes reach the list through a static pointer
 * that the rig sets and clears, so one rig lives at a time. Frames have to go through the rig's
 * own Step, because that is where overlay changes are noticed. The last test drives a lone
 * MiniGame without a rig.
 */
#include <gtest/gtest.h>

#include <map>

#include "framework/AssetAddressHelper.h"
#include "framework/AudioHandler.h"
#include "framework/LoadingSceneHandler.h"
#include "framework/PluginManager.h"
#include "framework/SceneTransitionEventHandler.h"
#include "framework/TouchBlockHandler.h"
#include "platform/anim/Animator.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "shell/blocks/SceneObjectPool.h"
#include "shell/gamehost/GameSequenceHandler.h"
#include "shell/gamehost/MiniGame.h"
#include "support/Harness.h"

// Writes what happens to the mini-game it sits on ("init Game_A") into the rig's timeline.
class SequenceProbe : public Component {
public:
    // Static, so that a probe needs no reference to the rig. It is null outside a rig's life, and
    // Note then drops what it is told.
    static inline std::vector<std::pair<std::string, float>>* timeline = nullptr;
    // The MiniGame must already be on the object when this runs, or nothing is noted for it. The
    // name is copied into both listeners, so the unload entry does not have to ask the owner for
    // it.
    void Awake() override {
        MiniGame* game = GetComponent<MiniGame>();
        if (!game) return;
        std::string name = Owner()->Name();
        game->onGameInit.AddListener(this, [name] { Note("init " + name); });
        game->onGameUnload.AddListener(this, [name] { Note("unload " + name); });
    }
    static void Note(const std::string& what) {
        if (timeline) timeline->push_back({what, Time::Now()});
    }
};
// The initialiser is there for its side effect, registering the type under its name. Nothing reads
// the constant, hence the attribute.
[[maybe_unused]] const bool kSequenceProbeType = ClassDB::Define<SequenceProbe>("SequenceProbe");

namespace {
constexpr float kFrame = 0.01f;

// A small stage for one sequence: sound, touch blocking, a camera and, if wanted, the loading
// overlay. The harness is declared first and so destroyed last, after the timeline and the sound
// recorder.
struct SequenceRig {
    Harness h{kFrame};
    AudioRecorder sounds;
    std::vector<std::pair<std::string, float>> timeline;
    LoadingSceneHandler* overlay = nullptr;
    // Stays null in a rig without an overlay; Step then notes no "Close" or "Reveal" at all.
    Animator* curtain = nullptr;
    GameSequenceHandler* sequence = nullptr;
    std::string lastCurtainState;

    explicit SequenceRig(bool withOverlay = true) {
        // The directory has to change before the reload, so that names such as "/Game_A.prefab"
        // are looked up among the fixtures.
        Paths::SetContentDir(Harness::SourceDir() + "/tests/fixtures/shell");
        AssetCatalogue::Reload();
        SequenceProbe::timeline = &timeline;
        h.DataDir();  // the sounds switch is a stored preference
        SceneObject* facade = SceneObject::Create("PluginManager");
        facade->AddComponent<PluginManager>();
        facade->AddComponent<AudioSource>();
        facade->AddComponent<AudioSource>();
        facade->AddComponent<AudioHandler>();
        facade->AddComponent<TouchBlockHandler>();
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        if (withOverlay) {
            SceneObject* o = SceneObject::Create("LoadingOverlay");
            SceneObject* c = SceneObject::Create("Curtain", o->GetTransform());
            c->AddComponent<SceneTransitionEventHandler>();
            curtain = c->AddComponent<Animator>();
            curtain->SetController("Overlay.json");
            overlay = o->AddComponent<LoadingSceneHandler>();
            overlay->transitionObj = c;
            // Step watches the curtain for states of these same two names, so a label renamed here
            // must be renamed there as well.
            overlay->closeAnimLabel = "Close";
            overlay->revealAnimLabel = "Reveal";
        }
    }
    // The static pointer would otherwise outlive the vector it points to. The content directory
    // and the catalogue are shared by the whole process, so they are put back for the tests that
    // follow.
    ~SequenceRig() {
        SequenceProbe::timeline = nullptr;
        Paths::SetContentDir(Harness::ContentDir());
        AssetCatalogue::Reload();
    }

    // Adding the handler already moves its root and creates its pool, which the first test checks
    // before any frame has run. The names and the victory template are read later, so they may be
    // set after AddComponent, here or by the caller, as long as no frame comes between.
    GameSequenceHandler* Begin(std::vector<std::string> names, bool random = false,
                               std::vector<MiniGameGroupAddress> groups = {}) {
        SceneObject* root = SceneObject::Create("Activity");
        // Deliberately off the origin, so that a test can see the handler move it back.
        root->GetTransform()->SetPosition({1, 2, 3});
        sequence = root->AddComponent<GameSequenceHandler>();
        sequence->miniGameTemplateAddresses = std::move(names);
        sequence->haveRandomGame = random;
        sequence->_miniGameGroupTemplateAddresses = std::move(groups);
        // 441 silent samples at 44100 per second make a clip of 10 ms: enough for the recorder to
        // see it played.
        sequence->victorySoundClip = AudioClip::FromFloats("victory", std::vector<float>(441, 0.f), 1, 44100);
        sequence->onSequenceComplete.AddListener([this] { SequenceProbe::Note("complete"); });
        return sequence;
    }
    // One frame, noting when the overlay starts to close or to open.
    void Step() {
        h.Step();
        if (!curtain) return;
        const std::string& s = curtain->CurrentStateName();
        // Just a change of state is noted, so a state that lasts fifty frames gives one entry,
        // stamped with the time after the frame in which it was first seen.
        if (s != lastCurtainState && (s == "Close" || s == "Reveal")) SequenceProbe::Note(s);
        lastCurtainState = s;
    }
    void Advance(float seconds) {
        // The small allowance absorbs rounding: a hundred additions of 0.01f come out just under
        // 1, and Advance(1) would run a 101st frame without it.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) Step();
    }
    // Looks before it steps, so an entry that is already there returns at once without a frame. As
    // it searches the timeline from its start, it cannot wait for a second entry of the same name;
    // use Count or At for that.
    bool RunUntil(const std::string& what, float maxSeconds = 20) {
        for (float t = 0; t < maxSeconds; t += kFrame) {
            if (Has(what)) return true;
            Step();
        }
        return Has(what);
    }
    bool Has(const std::string& what) const { return At(what) >= 0; }
    // Time of the nth entry of that name, counted from 0, or -1 if there are not that many. The
    // countdown sits behind the &&, so it moves on matches alone: At("Close", 1) passes the first
    // "Close" with nth at 1 and returns the second with nth at 0.
    float At(const std::string& what, int nth = 0) const {
        for (auto& [w, t] : timeline)
            if (w == what && nth-- == 0) return t;
        return -1;
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (auto& e : timeline) n += e.first == what;
        return n;
    }
    // Needs Begin first, since it reads the handler that Begin creates. The result changes as the
    // sequence moves on, so fetch it again after a change of game.
    MiniGame* Current() const { return sequence->_currentGame.Get(); }
    std::string CurrentName() const { return Current() ? Current()->Owner()->Name() : ""; }
};
}  // namespace

namespace {
const float kSlack = 3 * kFrame;  // a wait ends on the first frame at or after it
}

TEST(GameSequenceHandler, PlaysItsMiniGamesInOrderWithTheirTimeline) {
    for (bool startedBefore : {false, true}) {
        SCOPED_TRACE(startedBefore ? "overlay started by the activity first" : "no overlay started before");
        SequenceRig rig;
        rig.Step();
        if (startedBefore) rig.overlay->StartLoading(LoadingTransitionType::FadeTransition);
        GameSequenceHandler* seq = rig.Begin({"/Game_A.prefab", "/Game_B.prefab", "/Game_C.prefab"});
        // Begin put the root at (1, 2, 3), so this zero is the handler's own doing.
        EXPECT_EQ(seq->Owner()->GetTransform()->Position(), Vector3(0));
        ASSERT_TRUE(seq->sceneObjectPool);
        EXPECT_EQ(seq->sceneObjectPool->Owner()->Name(), "Game Object Pool");
        EXPECT_EQ(seq->sceneObjectPool->Owner()->Parent(), seq->Owner());

        ASSERT_TRUE(rig.RunUntil("init Game_A"));
        // The first mini-game is uncovered without a cover of its own, and starts only once the
        // overlay has opened (after an earlier close has finished).
        EXPECT_EQ(rig.Count("Close"), startedBefore ? 1 : 0);
        ASSERT_TRUE(rig.Has("Reveal"));
        if (startedBefore) {
            // The close must have had its 0.3 s before the overlay opens; the 1e-4 is for float
            // rounding.
            EXPECT_GE(rig.At("Reveal"), rig.At("Close") + 0.3f - 1e-4f);
        }
        EXPECT_GE(rig.At("init Game_A"), rig.At("Reveal") + 0.5f - 1e-4f);
        MiniGame* a = rig.Current();
        ASSERT_EQ(rig.CurrentName(), "Game_A");
        EXPECT_EQ(a->gameSequenceHandler.Get(), seq);
        EXPECT_EQ(a->Owner()->Parent(), seq->Owner());
        EXPECT_EQ(a->GetTransform()->Position(), Vector3(0));
        EXPECT_EQ(a->GetTransform()->LocalScale(), Vector3(1));
        // The victory object waits in front of the camera, where its template put it.
        ASSERT_TRUE(seq->victoryAnimator);
        EXPECT_EQ(seq->victoryAnimator->Owner()->Parent()->Parent(), Camera::Main()->Owner());
        EXPECT_TRUE(glm::length(seq->victoryAnimator->GetTransform()->Position() - Vector3(0, 6, -1)) <
                    1e-4f);

        // The number of closes so far is also the index of the next one, as At counts from 0. One
        // reveal has happened in either run, so the next has index 1: that is 0 + 1 without an
        // earlier start and 1 + 0 with one. Both indexes then grow by one per mini-game, which
        // keeps the offset valid.
        int closes = rig.Count("Close");
        for (const char* next : {"Game_B", "Game_C"}) {
            SCOPED_TRACE(next);
            const std::string previous = rig.CurrentName();
            const float end = Time::Now();
            rig.Current()->EndGame();
            EXPECT_TRUE(rig.h.Logged("Game Ended: " + previous));
            ASSERT_NE(rig.sounds.Last("victory"), nullptr);
            EXPECT_NEAR(rig.sounds.Last("victory")->time, end, 1e-4);
            rig.Step();
            EXPECT_EQ(seq->victoryAnimator->CurrentStateName(), "Celebrate");
            // With the step above this makes 4.96 s, just short of the 5 s that the celebration
            // lasts.
            rig.Advance(4.95f);
            EXPECT_EQ(rig.Count("Close"), closes) << "nothing covers the celebration";
            ASSERT_TRUE(rig.RunUntil(std::string("init ") + next));
            // Counted from the end of a game: the cover starts at 5 s and the old game is unloaded
            // at 5.5 s, half a second into the cover.
            EXPECT_NEAR(rig.At("Close", closes), end + 5.0f, kSlack);
            EXPECT_NEAR(rig.At("unload " + previous), rig.At("Close", closes) + 0.5f, kSlack);
            // The next one arrives while covered and starts only once the screen is open again.
            EXPECT_GE(rig.At("Reveal", closes + (startedBefore ? 0 : 1)), rig.At("unload " + previous));
            EXPECT_GE(rig.At(std::string("init ") + next),
                      rig.At("Reveal", closes + (startedBefore ? 0 : 1)) + 0.5f - 1e-4f);
            EXPECT_EQ(rig.CurrentName(), next);
            ++closes;
            // The same animator serves the next celebration. Back in "Idle", it has to be started
            // again for the next "Celebrate" check to pass.
            seq->victoryAnimator->Play("Idle");
        }

        const float end = Time::Now();
        rig.Current()->EndGame();
        // Longer than the 5 s celebration, so that a cover or an unload after the last game would
        // show up in the checks below.
        rig.Advance(6);
        EXPECT_EQ(rig.Count("complete"), 1);
        EXPECT_NEAR(rig.At("complete"), end + 5.0f, kSlack);
        EXPECT_TRUE(rig.h.Logged("Sequence Over"));
        EXPECT_EQ(rig.Count("Close"), closes) << "the last mini-game is not covered";
        EXPECT_EQ(rig.CurrentName(), "Game_C");
        EXPECT_EQ(rig.Count("unload Game_C"), 0);
        EXPECT_EQ(rig.Count("init Game_A") + rig.Count("init Game_B") + rig.Count("init Game_C"), 3);
    }
}

// Without a celebration the 5 s wait drops out: the cover starts as the game ends and the unload
// follows 0.5 s later, with neither the victory sound nor its animation.
TEST(GameSequenceHandler, AMiniGameWithoutConfettiIsCoveredAtOnce) {
    SequenceRig rig;
    GameSequenceHandler* seq = rig.Begin({"/Quiet.prefab", "/Game_A.prefab"});
    ASSERT_TRUE(rig.RunUntil("init Quiet"));
    const float end = Time::Now();
    rig.Current()->EndGame();
    rig.Step();
    ASSERT_TRUE(rig.Has("Close"));
    EXPECT_NEAR(rig.At("Close"), end, kSlack);
    EXPECT_FALSE(rig.sounds.Played("victory"));
    EXPECT_EQ(seq->victoryAnimator->CurrentStateName(), "Idle");
    ASSERT_TRUE(rig.RunUntil("init Game_A"));
    EXPECT_NEAR(rig.At("unload Quiet"), end + 0.5f, kSlack);
}

// The names "one" and "two" match no fixture; in random mode they merely set the length. Position
// 1 draws from the first group and position 2 from the second, so the third group, Quiet, is never
// reached.
TEST(GameSequenceHandler, RandomModeDrawsEachPositionFromItsOwnGroup) {
    std::map<std::string, int> first;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SequenceRig rig;
        // Seeded before Begin, so the draw follows from the seed and a run can be repeated.
        Random::InitState(seed);
        rig.Begin({"one", "two"}, true,
                  {{{"/Game_A.prefab", "/Game_B.prefab"}}, {{"/Game_C.prefab"}}, {{"/Quiet.prefab"}}});
        ASSERT_TRUE(rig.RunUntil("Reveal"));
        rig.Advance(0.6f);
        ++first[rig.CurrentName()];
        // Three seeds are played to the end; the others just add to the tally of first draws,
        // which saves their celebrations.
        if (seed > 3) continue;
        rig.Current()->EndGame();
        ASSERT_TRUE(rig.RunUntil("init Game_C")) << "a group of one always yields its name";
        rig.Current()->EndGame();
        rig.Advance(6);
        EXPECT_EQ(rig.Count("complete"), 1) << "the sequence is as long as its name list";
        EXPECT_FALSE(rig.Has("init Quiet"));
    }
    EXPECT_EQ(first.size(), 2u);
    EXPECT_GT(first["Game_A"], 0);
    EXPECT_GT(first["Game_B"], 0);
}

TEST(GameSequenceHandler, BrokenPositionsAreLoggedAndSkippedAndTheScreenIsNeverLeftCovered) {
    struct Case {
        const char* name;
        std::vector<std::string> names;
        std::vector<std::string> played;  // in order
        // Positions in the log count from 1, so the second name is "mini-game 2".
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"a name that matches nothing",
         {"/Game_A.prefab", "/Nowhere.prefab", "/Game_C.prefab"},
         {"Game_A", "Game_C"},
         "mini-game 2 '/Nowhere.prefab' matches no asset"},
        {"a template that fails to load, last",
         {"/Game_A.prefab", "/Vanished.prefab"},
         {"Game_A"},
         "mini-game 2 '/Vanished.prefab' did not load"},
        {"a template without the mini-game, first",
         {"/Hollow.prefab", "/Game_B.prefab"},
         {"Game_B"},
         "mini-game 1 '/Hollow.prefab' has no MiniGame"},
        {"nothing that loads at all",
         {"/Nowhere.prefab"},
         {},
         "mini-game 1 '/Nowhere.prefab' matches no asset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SequenceRig rig;
        rig.Begin(c.names);
        for (const std::string& game : c.played) {
            ASSERT_TRUE(rig.RunUntil("init " + game));
            EXPECT_EQ(rig.Count("init " + game), 1);
            rig.Current()->EndGame();
        }
        // Enough for a celebration of 5 s, a close of 0.5 s and an opening of 0.5 s after the last
        // game that played.
        rig.Advance(7);
        EXPECT_TRUE(rig.h.Logged(c.logged));
        EXPECT_EQ(rig.Count("complete"), 1);
        // The first game is uncovered without a cover, so a run that played something has one
        // reveal more than closes. With a broken last position, for example, that is one close and
        // two reveals. A run that played nothing has equal numbers.
        EXPECT_EQ(rig.Count("Close"), rig.Count("Reveal") - (c.played.empty() ? 0 : 1))
            << "every cover is followed by an uncover";
        EXPECT_EQ(rig.curtain->CurrentStateName(), rig.Has("Reveal") ? "Reveal" : "Open");
        EXPECT_FALSE(Input::TouchBlocked()) << "the child can touch again";
    }
}

TEST(GameSequenceHandler, AMissingVictoryObjectLeavesTheCelebrationSilentOfItsAnimation) {
    SequenceRig rig;
    GameSequenceHandler* seq = rig.Begin({"/Game_A.prefab", "/Game_B.prefab"});
    // Still in time after Begin, because the template is looked up in a later frame.
    seq->VictoryTemplateName = "Fireworks_9";
    ASSERT_TRUE(rig.RunUntil("init Game_A"));
    EXPECT_FALSE(seq->victoryAnimator);
    EXPECT_TRUE(rig.h.Logged("No asset found matching: Fireworks_9"));
    const float end = Time::Now();
    rig.Current()->EndGame();
    ASSERT_TRUE(rig.RunUntil("init Game_B"));
    // The wait belongs to the celebration, not to its animation, so it keeps its 5 s.
    EXPECT_NEAR(rig.At("Close"), end + 5.0f, kSlack);
}

TEST(GameSequenceHandler, ASecondEndOfTheSameMiniGameChangesNothing) {
    SequenceRig rig;
    rig.Begin({"/Game_A.prefab", "/Game_B.prefab", "/Game_C.prefab"});
    ASSERT_TRUE(rig.RunUntil("init Game_A"));
    MiniGame* a = rig.Current();
    a->EndGame();
    // One second in, the celebration is still running and the game is not unloaded before about
    // 5.5 s, so the pointer is good for a second call.
    rig.Advance(1);
    a->EndGame();
    ASSERT_TRUE(rig.RunUntil("init Game_B"));
    // Longer than the 5.5 s after which a leftover second end would have unloaded Game_B.
    rig.Advance(7);
    EXPECT_EQ(rig.Count("unload Game_A"), 1);
    EXPECT_EQ(rig.Count("Close"), 1);
    EXPECT_EQ(rig.CurrentName(), "Game_B");
    EXPECT_FALSE(rig.Has("complete"));
}

TEST(GameSequenceHandler, WithoutAnOverlayEachMiniGameStartsAsSoonAsItIsPlaced) {
    SequenceRig rig(false);
    rig.Begin({"/Game_A.prefab", "/Game_B.prefab"});
    ASSERT_TRUE(rig.RunUntil("init Game_A", 1));
    const float end = Time::Now();
    rig.Current()->EndGame();
    ASSERT_TRUE(rig.RunUntil("init Game_B", 7));
    // The 0.5 s for covering is waited out even with nothing to cover the screen: 5 + 0.5.
    EXPECT_NEAR(rig.At("unload Game_A"), end + 5.5f, kSlack);
    EXPECT_NEAR(rig.At("init Game_B"), end + 5.5f, kSlack + kFrame);
}

// The delay is 1.5 s, looked at on both sides: nothing at 1.4 s, the end by 1.6 s. Hiding the
// object in between drops the pending end for good, log line included. With no sequence handler
// around, EndGame still reports to its listeners.
TEST(MiniGame, EndGameAfterADelayUnlessHiddenFirst) {
    for (bool hide : {false, true}) {
        Harness h(kFrame);
        SceneObject* o = SceneObject::Create("Lonely");
        auto* game = o->AddComponent<MiniGame>();
        EXPECT_FALSE(game->gameSequenceHandler);
        int ended = 0;
        game->onGameComplete.AddListener([&] { ++ended; });
        game->EndGame(1.5f);
        h.Advance(1.4f);
        EXPECT_EQ(ended, 0);
        if (hide) o->SetActive(false);
        h.Advance(0.2f);
        EXPECT_EQ(ended, hide ? 0 : 1);
        EXPECT_EQ(h.Logged("Game Ended: Lonely"), !hide);
    }
}
