/*
 * Checks the 18 shipped puzzles as data, without playing them. The first test instantiates each
 * template in turn and measures its pictures, tap zones and hidden markers, with the spots
 * compared in the picture's own units. The second boots the framework and loads each puzzle by its
 * address, then compares the name stored in the loaded template with the number asked for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "interaction/Tappable.h"
#include "minigames/find-the-difference/FindTheDifferenceObjectHandler.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/ShellServices.h"
#include "support/Harness.h"

namespace {
std::string PuzzlePath(int n) {
    return "templates/find-the-difference/FindDiffereceObj_" + std::to_string(n) + ".json";
}

std::multiset<std::string> SpritesOf(Transform* things) {
    std::multiset<std::string> out;
    for (int c = 0; c < things->ChildCount(); ++c) {
        auto* r = things->GetChild(c)->Owner()->GetComponent<SpriteRenderer>();
        if (r && r->sprite)
            out.insert(things->GetChild(c)->Owner()->Name() + "@" +
                       std::to_string(things->GetChild(c)->LocalPosition().x));
    }
    return out;
}
}  // namespace

// Every puzzle as the activity needs it: two pictures of one size, 3 to 5 spots on the left one,
// each a tap zone with a hidden marker first, lying wholly inside its picture and clear of the
// other spots (a tap must never find two differences).
TEST(FindTheDifferenceContent, EveryPuzzleHasTwoEqualPicturesAndSpotsInsideThem) {
    Harness h;
    for (int n = 0; n < 18; ++n) {
        SCOPED_TRACE(PuzzlePath(n));
        auto t = Template::Load(PuzzlePath(n));
        ASSERT_TRUE(t);
        SceneObject* puzzle = Instantiate(*t);
        auto* handler = puzzle->GetComponent<FindTheDifferenceObjectHandler>();
        ASSERT_TRUE(handler);
        ASSERT_TRUE(handler->image1Transform && handler->image2Transform && handler->progressPanelPosition);
        Transform* left = handler->image1Transform.Get();
        Transform* right = handler->image2Transform.Get();
        ASSERT_EQ(handler->differences1Template.Get(), left->Find("Differences"));
        EXPECT_EQ(right->Find("Differences"), nullptr) << "the right spots are made at load time";

        auto* leftArt = left->Owner()->GetComponent<SpriteRenderer>();
        auto* rightArt = right->Owner()->GetComponent<SpriteRenderer>();
        ASSERT_TRUE(leftArt && leftArt->sprite && rightArt && rightArt->sprite);
        // This is the sprite's size before scaling. The scales are compared separately below,
        // since equal sprites under different scales would still differ on screen.
        const Vector2 size = leftArt->sprite->Size();
        EXPECT_EQ(size, rightArt->sprite->Size());
        EXPECT_EQ(left->LocalScale(), right->LocalScale());
        for (Transform* p : {left, right}) {
            auto* box = p->Owner()->GetComponent<BoxCollider2D>();
            ASSERT_TRUE(box);
            // Collider and sprite sit on the same object and scale together, so their unscaled
            // sizes can be compared directly.
            EXPECT_EQ(box->size, size) << "the wrong-tap zone is the whole picture";
        }
        EXPECT_NE(SpritesOf(left->Find("Things")), SpritesOf(right->Find("Things")));

        Transform* spots = handler->differences1Template.Get();
        EXPECT_GE(spots->ChildCount(), 3);
        EXPECT_LE(spots->ChildCount(), 5);
        struct Circle {
            Vector3 at;
            float r;
        };
        // Holds the spots already checked, so each pair is compared once: the third spot is
        // measured against the first two.
        std::vector<Circle> circles;
        for (int c = 0; c < spots->ChildCount(); ++c) {
            Transform* spot = spots->GetChild(c);
            SCOPED_TRACE(spot->Owner()->Name());
            EXPECT_TRUE(spot->Owner()->GetComponent<Tappable>());
            auto* zone = spot->Owner()->GetComponent<CircleCollider2D>();
            ASSERT_TRUE(zone);
            ASSERT_GT(spot->ChildCount(), 0);
            // The marker is taken by position, as child 0, so another child placed before it would
            // be tested instead.
            SceneObject* marker = spot->GetChild(0)->Owner();
            EXPECT_TRUE(marker->GetComponent<SpriteRenderer>());
            EXPECT_FALSE(marker->ActiveSelf());
            // In the picture's own units: the spots' parent sits at the picture's origin.
            const Vector3 at = spots->LocalPosition() + spot->LocalPosition();
            // The radius is in the spot's units, so its scale brings it into the picture's: radius
            // 0.5 at scale 2 reaches 1.
            const float r = zone->radius * spot->LocalScale().x;
            // The whole circle must fit, not just its centre. In a picture 10 wide, a spot at x =
            // 4 with r = 1 reaches 5 and passes, while one at 4.1 fails.
            EXPECT_LE(std::fabs(at.x) + r, size.x / 2 + 1e-3f);
            EXPECT_LE(std::fabs(at.y) + r, size.y / 2 + 1e-3f);
            // Strictly greater, so circles that merely touch fail: two of radius 1 need centres
            // more than 2 apart.
            for (const Circle& other : circles)
                EXPECT_GT(std::hypot(at.x - other.at.x, at.y - other.at.y), r + other.r);
            // Added only after the comparison, or the spot would be measured against itself at
            // distance 0.
            circles.push_back({at, r});
        }
        // Removed at once, without waiting for a step, so puzzles don't pile up in the one world
        // the loop shares.
        DestroyImmediate(puzzle);
    }
}

// The activity asks for "/FindDiffereceObj_<n>.prefab": the bare name of puzzle 1 is also part of
// puzzles 10 to 17, so each address must bring its own puzzle.
TEST(FindTheDifferenceContent, EachPuzzleAddressLoadsThatPuzzle) {
    Harness h;
    h.DataDir();
    h.BootFramework();
    for (int n = 0; n < 18; ++n) {
        auto handle =
            ShellServices::LoadAsset<Template>("/FindDiffereceObj_" + std::to_string(n) + ".prefab");
        // The load may finish on a later step, so the harness runs until the handle is done, and
        // the result is read only after that.
        ASSERT_TRUE(h.RunUntil([&] { return handle.IsDone(); }, 2)) << n;
        ASSERT_TRUE(handle.Result()) << n;
        EXPECT_EQ(handle.Result()->Root()["name"].AsString(), "FindDiffereceObj_" + std::to_string(n));
        // Released last, after the final use of the handle's result.
        handle.Release();
    }
}
