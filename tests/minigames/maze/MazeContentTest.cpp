/*
 * Starts from the activity template, follows its list of addresses to one template per maze, and
 * puts each through the same sequence: validation, instantiation, the tile grid with its
 * connections, then the path that the generator works out. ASSERT lines stand in front of values
 * that later lines dereference or index, while EXPECT lines let one run report several faults. One
 * harness spans the loop, so the error check at the end covers the loading and building of the
 * mazes as well.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "minigames/maze/MazeGameManager.h"
#include "minigames/maze/MazeGenerator.h"
#include "minigames/maze/MazeTile.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "shell/gamehost/GameSequenceHandler.h"
#include "support/Harness.h"

// What play and the travel rely on in every maze the activity ships (built from content/maze by
// toyphone_maze): one start and one end, connections both ways between grid neighbours only,
// one way in to every tile (a tree), and a correct path that runs from the start to the end.
TEST(MazeContent, EveryMazeOfTheActivityIsATreeWithOneCorrectWayFromItsStartToItsEnd) {
    Harness h;
    auto activity = Template::Load("templates/Maze.json");
    ASSERT_TRUE(activity);
    // The list is taken from the root's first component, so putting another component ahead of it
    // in the template breaks this lookup.
    const Json& names = activity->Root()["components"][0]["miniGameTemplateAddresses"];
    ASSERT_GE(names.Size(), 6u);
    for (const Json& name : names.Items()) {
        std::string file = "templates/maze/" + name.AsString() + ".json";
        auto templ = Template::Load(file);
        ASSERT_TRUE(templ) << file;
        // The streamed text is evaluated only when the expectation fails, so front() is not
        // reached with an empty list.
        EXPECT_TRUE(templ->Validate().empty()) << file << ": " << templ->Validate().front();
        SceneObject* game = Instantiate(*templ);
        ASSERT_NE(game, nullptr) << file;
        auto* manager = game->GetComponent<MazeGameManager>();
        ASSERT_TRUE(manager && manager->_mazeGenerator) << file;
        MazeGenerator* g = manager->_mazeGenerator.Get();
        EXPECT_EQ(g->_currentMode, MazeGenerator::Mode::Play) << file;
        ASSERT_EQ(g->_mazeTiles.size(), static_cast<size_t>(g->_width * g->_height)) << file;
        const float step = g->_size + g->_spacing;
        int starts = 0, ends = 0;
        for (size_t i = 0; i < g->_mazeTiles.size(); ++i) {
            MazeTile* t = g->_mazeTiles[i].Get();
            ASSERT_NE(t, nullptr) << file << " tile " << i;
            // Bottom row first, each row left to right.
            Vector3 local = t->GetTransform()->LocalPosition();
            // The grid is centred on its parent. With a width of 3 the first column lies at -step,
            // and tile 4 is column 1 of row 1, at x = 0.
            EXPECT_NEAR(local.x, step * (1 - g->_width) / 2.f + step * static_cast<float>(i % g->_width),
                        1e-3)
                << t->Name();
            EXPECT_NEAR(local.y, step * (1 - g->_height) / 2.f + step * static_cast<float>(i / g->_width),
                        1e-3)
                << t->Name();
            starts += t->IsStartTile();
            ends += t->IsEndTile();
            EXPECT_LE(t->GetInlets().size(), 1u) << file << ": " << t->Name() << " can be entered two ways";
            // A tile with neither outlets nor the end flag may be an unused cell, so having no
            // inlet is accepted there.
            if (t->IsStartTile()) {
                EXPECT_TRUE(t->GetInlets().empty()) << file;
            } else if (!t->GetOutlets().empty() || t->IsEndTile()) {
                EXPECT_EQ(t->GetInlets().size(), 1u) << file << ": " << t->Name() << " cannot be reached";
            }
            for (auto& o : t->GetOutlets()) {
                EXPECT_TRUE(o->HasInlet(t))
                    << file << ": " << t->Name() << " > " << o->Name() << " one way only";
                // The sum of both offsets equals one step only for a direct neighbour on the grid;
                // a diagonal one would give two.
                Vector3 d = o->GetTransform()->LocalPosition() - local;
                EXPECT_NEAR(std::abs(d.x) + std::abs(d.y), step, 1e-3) << t->Name() << " > " << o->Name();
            }
            for (auto& in : t->GetInlets()) EXPECT_TRUE(in->HasOutlet(t)) << file << ": " << t->Name();
        }
        EXPECT_EQ(starts, 1) << file;
        EXPECT_EQ(ends, 1) << file;
        std::vector<MazeTile*> path = g->GetCorrectTiles();
        ASSERT_GE(path.size(), 2u) << file;
        EXPECT_TRUE(path.front()->IsStartTile() && path.back()->IsEndTile()) << file;
        int correct = 0;
        // Counts the flagged tiles independently of the path: a path of 5 with 6 flagged tiles
        // means that one of them lies off it.
        for (auto& t : g->_mazeTiles) correct += t->IsCorrectTile();
        EXPECT_EQ(correct, static_cast<int>(path.size())) << file << ": correct tiles off the way";
        ASSERT_TRUE(manager->_objectToMoveTemplate) << file;
        Destroy(game);
        h.Step();
    }
    EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}
