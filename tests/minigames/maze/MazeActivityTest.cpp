/*
 * Opens the maze activity in the game scene and checks a full run of six mazes, the guiding hand,
 * the answer to a finger that leaves the road, and the trip from the splash and back. MazeVisit
 * does the opening and hands out the activity and its star panel; the last trip uses a bare
 * harness instead. SidesOf and PathOffTheRoad turn the pictures on the tiles into sides and
 * compare them with the maze's links, so the full run can check the drawn line while the autoplay
 * traces it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include "framework/GameScenes.h"
#include "minigames/maze/MazeActivity.h"
#include "minigames/maze/MazeAutoplay.h"
#include "minigames/maze/MazeGameManager.h"
#include "minigames/maze/MazeGenerator.h"
#include "minigames/maze/MazeHandHint.h"
#include "minigames/maze/MazeRoadGlow.h"
#include "minigames/maze/MazeTile.h"

#include "autoplay/Autoplayer.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/core/Time.h"
#include "platform/input/VirtualFinger.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/ShellServices.h"
#include "shell/gamehost/GameScreenHandler.h"
#include "shell/gamehost/GameSequenceHandler.h"
#include "shell/gamehost/MiniGame.h"
#include "shell/gamehost/StarProgressPanel.h"
#include "shell/selection/CategoryManager.h"
#include "shell/tutorials/FingerTraceTutoScript.h"
#include "support/FrameworkApp.h"
#include "support/ShellSupport.h"

namespace {
// The maze activity in the game scene as the selection screen opens it, over the real framework.
struct MazeVisit {
    // Adds the listener before the scene switch so the reveal cannot be missed. Without an
    // activity root it returns early and leaves both pointers null, which is why the tests assert
    // on them before use.
    MazeVisit() {
        CategoryManager::SelectedCategory = "Maze";
        GameScreenHandler::OnSceneReveal.AddListener([this] { revealed = true; });
        ShellServices::SwitchSceneAndWait(GameScenes::GameScene);
        EXPECT_TRUE(app.h.RunUntil([this] { return revealed; }, 10));
        SceneObject* root =
            GameScreenHandler::Instance() ? GameScreenHandler::Instance()->Activity() : nullptr;
        EXPECT_NE(root, nullptr);
        if (!root) return;
        activity = root->GetComponent<MazeActivity>();
        stars = activity->stars.Get();
    }
    // Visit times are compared with the times of recorded sounds, so both must come from the same
    // clock.
    double Now() const { return Time::TimeD(); }

    FrameworkApp app;
    bool revealed = false;
    MazeActivity* activity = nullptr;
    StarProgressPanel* stars = nullptr;
};

// The sides of a tile a path piece reaches, by the piece's picture; empty for the start spot and
// the end star, which stay inside the tile.
std::vector<MazeGenerator::Orientation> SidesOf(const std::string& piece) {  // "art/maze/path_end.png"
    using O = MazeGenerator::Orientation;
    // Corner pieces are named after the corner they form, not the sides they open to: path_topleft
    // leads right and down. Tips work alike, so path_tip_top is the upper end of a line and is
    // joined from below.
    static const std::map<std::string, std::vector<O>> sides = {{"path_vertical", {O::Top, O::Bottom}},
                                                                {"path_horizontal", {O::Left, O::Right}},
                                                                {"path_topleft", {O::Right, O::Bottom}},
                                                                {"path_topright", {O::Left, O::Bottom}},
                                                                {"path_bottomleft", {O::Top, O::Right}},
                                                                {"path_bottomright", {O::Top, O::Left}},
                                                                {"path_tip_top", {O::Bottom}},
                                                                {"path_tip_bottom", {O::Top}},
                                                                {"path_tip_left", {O::Right}},
                                                                {"path_tip_right", {O::Left}},
                                                                {"path_start", {}},
                                                                {"path_end", {}}};
    // Cuts the folder and then the extension: art/maze/path_end.png becomes path_end.png and then
    // path_end. A name without a slash is kept whole, since npos + 1 wraps to 0.
    std::string stem = piece.substr(piece.find_last_of('/') + 1);
    stem = stem.substr(0, stem.find('.'));
    auto it = sides.find(stem);
    // An unknown picture fails the test but yields no sides, so the run goes on and the lookup
    // result is not dereferenced.
    EXPECT_NE(it, sides.end()) << "an unknown path piece " << piece;
    return it == sides.end() ? std::vector<O>{} : it->second;
}

// Where the path shows a piece reaching a side of a tile that no road joins: the line is on the
// grass. One message per fault, empty when the whole path is on the road.
std::string PathOffTheRoad(MazeGameManager* maze) {
    // No maze counts as no fault, so this can be called in the moments between two mazes.
    std::string faults;
    MazeGenerator* g = maze ? maze->_mazeGenerator.Get() : nullptr;
    if (!g) return faults;
    for (const Ref<MazeTile>& t : g->_mazeTiles) {
        auto* r = t ? t->GetComponent<SpriteRenderer>() : nullptr;
        // Skips tiles that show no path at the moment; what is left is the line as the child sees
        // it.
        if (!t || !t->IsTileEnabled() || !r || !r->IsEnabled() || !r->sprite) continue;
        for (MazeGenerator::Orientation side : SidesOf(r->sprite->Name())) {
            // A side is joined when a linked tile lies in that direction. Inlets and outlets are
            // both searched, because the line may cross a link either way. A vertical piece with a
            // neighbour above but none below gives one fault, for its bottom side.
            bool joined = false;
            for (const auto* list : {&t->GetInlets(), &t->GetOutlets()})
                for (const Ref<MazeTile>& n : *list)
                    joined |= n && MazeGenerator::GetOrientation(t->GetTransform()->Position(),
                                                                 n->GetTransform()->Position()) == side;
            if (!joined) faults += " " + t->Name() + " shows " + r->sprite->Name();
        }
    }
    return faults;
}

int FilledStars(StarProgressPanel* stars) {
    int n = 0;
    // Adds 1 for a star that exists and is switched on, 0 for a null entry.
    for (auto& s : stars->CompletedStars()) n += s && s->ActiveSelf();
    return n;
}
}  // namespace

TEST(MazeActivity, SixMazesComeOneAfterAnotherEachFillingAStarAndOnlyTheLastIsCelebratedOnTheScreen) {
    MazeVisit v;
    ASSERT_TRUE(v.activity && v.stars);
    EXPECT_EQ(v.stars->TargetStars, 6);
    // The count outlives a single test, so later checks compare with this value.
    const int celebrations = GameScreenHandler::CelebrationCount();
    AudioRecorder sounds;

    struct Visit {
        // A time of -1 means not yet. A new entry gets its name and its time of appearance at
        // once; the rest is filled in as the maze is played.
        std::string name;
        double appeared = -1, init = -1, solved = -1, gone = -1;
        int starsWhenSolved = -1;
    };
    std::vector<Visit> visits;
    Ref<MazeGameManager> current;
    auto* hook = v.activity->GetComponent<MazeAutoplay>();
    ASSERT_NE(hook, nullptr);
    // Starts the autoplay as a routine; it traces the mazes while the loop below advances the game
    // and watches.
    hook->StartRoutine(hook->Play());
    bool celebratedEarly = false;
    std::string offRoad;
    // The condition doubles as an observer that runs as the game advances. Its order matters: the
    // old maze's departure is noted before the new entry is added, because afterwards
    // visits.back() is the new maze.
    v.app.h.RunUntil(
        [&] {
            MazeGameManager* m = v.activity->CurrentMaze();
            // Keeps the first fault found and stops searching after it, so the message shows where
            // the line first went wrong.
            if (offRoad.empty()) offRoad = PathOffTheRoad(m);
            if (!visits.empty() && visits.back().gone < 0 && m != current.Get()) visits.back().gone = v.Now();
            if (m && m != current.Get()) {
                current = m;
                visits.push_back({m->Name(), v.Now()});
                // The listener gets an index, not a reference to the entry, because a later
                // push_back may move the entries in memory.
                size_t k = visits.size() - 1;
                m->GetComponent<MiniGame>()->onGameInit.AddListener(
                    Ref<Object>(m), [&visits, k, &v] { visits[k].init = v.Now(); });
            }
            // Reading visits.back() is valid here, as a maze that exists has had its entry added
            // above.
            if (m && visits.back().solved < 0 && m->_mazeGenerator->_mazeCompleteInvoked) {
                visits.back().solved = v.Now();
                visits.back().starsWhenSolved = v.stars->CurrentProgress;
            }
            // Has to be watched during the run: once the activity is complete, a celebration that
            // came early looks the same as the proper one.
            if (!v.activity->IsComplete() && GameScreenHandler::CelebrationCount() != celebrations)
                celebratedEarly = true;
            return v.activity->IsComplete();
        },
        250);
    // The result of RunUntil is not looked at, so a run that hits the limit of 250 is caught here.
    ASSERT_TRUE(v.activity->IsComplete());
    ASSERT_EQ(visits.size(), 6u);
    for (size_t k = 0; k < visits.size(); ++k) {
        const Visit& vis = visits[k];
        EXPECT_EQ(vis.name, "Maze_" + std::to_string(k + 1));
        EXPECT_GE(vis.init, vis.appeared) << vis.name << " starts only once it is on screen";
        EXPECT_GT(vis.solved, vis.init) << vis.name;
        EXPECT_EQ(vis.starsWhenSolved, static_cast<int>(k + 1))
            << vis.name << " fills its star as it is solved";
        // The last maze has no successor, so the waiting times are checked for the first five.
        if (k + 1 < visits.size()) {
            // The puppy's walk home, its welcome, a short victory and the cover: a child on a
            // roll waits at most 3 s from the last move to the next maze, and hears something
            // start at least every 1.2 s of it.
            const double gap = visits[k + 1].appeared - vis.solved;
            std::printf("celebration gap after %s: %.2f s (started %.2f s)\n", vis.name.c_str(), gap,
                        visits[k + 1].init - vis.solved);
            EXPECT_LE(gap, 3.0) << vis.name;
            EXPECT_LE(visits[k + 1].init - vis.solved, 3.0) << vis.name << " starts late";
            EXPECT_GE(visits[k + 1].appeared, vis.gone) << "one maze at a time";
            // Measures from the solving move to the first sound, then from sound to sound. Solved
            // at 10.0 with sounds at 10.8 and 11.9 and the next maze at 12.7, the silences are
            // 0.8, 1.1 and 0.8 and pass; without the second sound one would be 1.9 and fail.
            double last = vis.solved;
            for (const AudioPlay& p : sounds.Plays()) {
                if (p.time < vis.solved || p.time > visits[k + 1].appeared) continue;
                EXPECT_LE(p.time - last, 1.2) << vis.name << ": silence before " << p.clip;
                last = p.time;
            }
            // Closes the stretch after the last sound, which the loop does not see. If nothing was
            // played at all, this compares the whole gap.
            EXPECT_LE(visits[k + 1].appeared - last, 1.2) << vis.name << ": silence before the next maze";
        }
    }
    EXPECT_FALSE(celebratedEarly) << "the game screen celebrates the whole activity, not each maze";
    EXPECT_EQ(offRoad, "") << "the traced line left the road";
    EXPECT_GT(GameScreenHandler::CelebrationCount(), celebrations);
    EXPECT_EQ(v.app.h.CountLogged("Sequence Over"), 1);
    EXPECT_EQ(v.activity->MazesSolved(), 6);
    EXPECT_EQ(FilledStars(v.stars), 6);
    ASSERT_NE(v.activity->CurrentMaze(), nullptr) << "the last maze stays on screen";
    EXPECT_EQ(v.activity->CurrentMaze()->Name(), "Maze_6");
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(v.app.h.CountLogged("Game Ended: Maze_" + std::to_string(k)), 1);
}

TEST(MazeActivity, TheHandTracesTheWayOnTheFirstMazeUntilTheChildTakesThePath) {
    MazeVisit v;
    ASSERT_TRUE(v.activity);
    ASSERT_TRUE(v.app.h.RunUntil(
        [&] { return v.activity->CurrentMaze() && v.activity->CurrentMaze()->HasOpened(); }, 5));
    MazeGameManager* maze = v.activity->CurrentMaze();
    auto* hint = maze->GetComponent<MazeHandHint>();
    ASSERT_TRUE(hint && hint->showHand && hint->hand);
    SceneObject* hand = hint->hand->Owner();
    // Ordered along the path: way[0] is where the puppy waits and neighbours in the list are
    // joined by road, which both the distance check and the later finger moves rely on.
    std::vector<MazeTile*> way = maze->_mazeGenerator->GetCorrectTiles();
    ASSERT_TRUE(v.app.h.RunUntil([&] { return hand->ActiveInHierarchy(); }, 3))
        << "the hand comes with the maze";
    // Over one round of its demonstration the hand visits every tile of the way, and never
    // strays from the road onto the grass.
    std::vector<bool> visited(way.size(), false);
    for (int frame = 0; frame < 240; ++frame) {
        v.app.h.Step();
        Vector3 p = hand->GetTransform()->Position();
        float nearest = 1e9f;
        for (size_t i = 0; i < way.size(); ++i) {
            Vector3 t = way[i]->GetTransform()->Position();
            float d = glm::length(Vector2(p.x - t.x, p.y - t.y));
            if (d < 0.05f) visited[i] = true;
            if (i + 1 < way.size()) {
                Vector3 u = way[i + 1]->GetTransform()->Position();
                Vector2 ab(u.x - t.x, u.y - t.y), ap(p.x - t.x, p.y - t.y);
                // Finds the point of the road piece between two tiles that is nearest to the hand;
                // the clamp keeps it between their centres. For tiles at (0, 0) and (2, 0) a hand
                // at (1, 0.03) gives s 0.5 and distance 0.03, which passes, while one at (2.5, 0)
                // gives s 1 and distance 0.5.
                float s = std::clamp(glm::dot(ap, ab) / glm::dot(ab, ab), 0.f, 1.f);
                nearest = std::min(nearest, glm::length(ap - ab * s));
            }
        }
        // The nearest of the pieces counts, so the hand may be on whichever part of the way it
        // likes, but not between them.
        EXPECT_LT(nearest, 0.05f) << "frame " << frame;
    }
    for (size_t i = 0; i < way.size(); ++i) EXPECT_TRUE(visited[i]) << way[i]->Name();

    // The child's finger on the puppy takes over: the hand goes, while the child is busy.
    VirtualFinger finger;
    finger.DownWorld(way[0]->GetTransform()->Position());
    v.app.h.Step(2);
    EXPECT_TRUE(maze->_mazeGenerator->_mazeStartInvoked);
    EXPECT_FALSE(hand->ActiveInHierarchy());
    finger.UpWorld(way[0]->GetTransform()->Position());
    // Stops half a second short of the idle time, and the 0.6 s further down carries it just past.
    // With idleSeconds at 5 the hand is looked for at about 4.5 s and 5.1 s.
    v.app.h.Advance(hint->idleSeconds - 0.5f);
    EXPECT_FALSE(hand->ActiveInHierarchy());
    // Five seconds without a step: the hand comes back to show the way again, and the child's
    // next step sends it away.
    v.app.h.Advance(0.6f);
    EXPECT_TRUE(hand->ActiveInHierarchy()) << "a stuck child is shown the way again";
    finger.DownWorld(way[0]->GetTransform()->Position());
    v.app.h.Step(2);
    // Moves on to the neighbouring tile, a real step along the path and not just a press.
    finger.MoveWorld(way[1]->GetTransform()->Position());
    v.app.h.Step(2);
    EXPECT_FALSE(hand->ActiveInHierarchy());
    // The step must also restart the idle time: had the old count gone on, the hand would be back
    // by now.
    v.app.h.Advance(hint->idleSeconds - 0.5f);
    EXPECT_FALSE(hand->ActiveInHierarchy());
}

TEST(MazeActivity, TheAutoplayerPlaysTheWholeActivityFromTheSplashToItsCelebrationAndBack) {
    Harness h;
    h.DataDir();
    // Made before the boot, so that events sent from the start of the run are caught too.
    AnalyticsEvents events;
    h.Boot(0);
    Autoplayer* player = Autoplayer::Begin("Maze", 280);
    player->quitWhenDone = false;
    // Waits longer than the 280 given to the autoplayer, so that a stuck run ends by its own
    // account and its step says where.
    ASSERT_TRUE(h.RunUntil([&] { return player->Finished(); }, 300)) << player->Step();
    EXPECT_TRUE(player->Succeeded()) << player->Step();
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(h.CountLogged("Game Ended: Maze_" + std::to_string(k)), 1) << k;
    EXPECT_TRUE(h.Logged("MazeAutoplay: 6 mazes traced"));
    ASSERT_EQ(events.Named("games_clicked").size(), 1u);
    EXPECT_EQ(events.Named("games_clicked")[0].value, "Maze");
    ASSERT_EQ(events.Named("game_length").size(), 1u);
    EXPECT_EQ(events.Named("game_length")[0].value, "Maze");
    EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}

TEST(MazeActivity, AFingerThatLeavesTheRoadHearsASoftSoundAndSeesTheRoadGlow) {
    MazeVisit v;
    ASSERT_TRUE(v.activity);
    ASSERT_TRUE(v.app.h.RunUntil(
        [&] { return v.activity->CurrentMaze() && v.activity->CurrentMaze()->HasOpened(); }, 5));
    MazeGameManager* maze = v.activity->CurrentMaze();
    auto* glow = maze->GetComponent<MazeRoadGlow>();
    ASSERT_TRUE(glow && glow->sound);
    MazeTile* start = maze->_mazeGenerator->GetCorrectTiles().front();
    // A grass square beside the start: no road joins it to the path.
    MazeTile* grass = nullptr;
    SceneObject* road = nullptr;
    // One pass picks both helpers: the first road piece met, which serves as a sample for the
    // glow, and a grass tile next to the start.
    for (const Ref<MazeTile>& t : maze->_mazeGenerator->_mazeTiles) {
        if (!road) road = t->Owner()->FindChild("Road");
        Vector3 d = t->GetTransform()->Position() - start->GetTransform()->Position();
        // Sorts the two offsets by size to accept straight neighbours and refuse diagonal ones:
        // (1.5, 0) gives near 0 and far 1.5 and passes, (1.5, 1.5) gives near 1.5 and fails. The
        // start itself has offset 0 and fits both limits, so the Grass child is what tells them
        // apart.
        float far = std::max(std::fabs(d.x), std::fabs(d.y)), near = std::min(std::fabs(d.x), std::fabs(d.y));
        if (!grass && t->Owner()->FindChild("Grass") && near < 0.01f && far < 2.f) grass = t.Get();
    }
    ASSERT_TRUE(grass && road);
    auto* roadRenderer = road->GetComponent<SpriteRenderer>();
    // Read before the finger goes down, as the colour to compare with during the glow and after
    // it.
    const Color rest = roadRenderer->color;
    AudioRecorder sounds;
    VirtualFinger finger;
    // The press must begin on the start so that a path is being traced; the move onto the grass is
    // then a departure from the road.
    finger.DownWorld(start->GetTransform()->Position());
    v.app.h.Step(2);
    finger.MoveWorld(grass->GetTransform()->Position());
    v.app.h.Step(2);
    EXPECT_EQ(sounds.Count(glow->sound->Name()), 1);
    EXPECT_FALSE(grass->IsTileEnabled()) << "the path does not follow onto the grass";
    v.app.h.Advance(glow->duration / 2);
    // Looked at halfway through the glow, when the colour should differ clearly from its resting
    // value.
    EXPECT_NE(roadRenderer->color, rest) << "the road glows";
    // Sliding on over the grass does not repeat the answer at once.
    finger.MoveWorld(start->GetTransform()->Position());
    // Returns to the road and leaves it again while the first glow is still running, so a second
    // sound would be counted here.
    v.app.h.Step();
    finger.MoveWorld(grass->GetTransform()->Position());
    v.app.h.Step();
    EXPECT_EQ(sounds.Count(glow->sound->Name()), 1);
    v.app.h.Advance(glow->duration);
    EXPECT_EQ(roadRenderer->color, rest);
    // Lifts the finger and steps once more, so the release is handled before the test ends.
    finger.UpWorld(grass->GetTransform()->Position());
    v.app.h.Step();
}
