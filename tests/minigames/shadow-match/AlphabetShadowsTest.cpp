/*
 * Plays a matching game in which a row of up to three letters is offered against one shadow.
 * Letters are numbered 0 to 25, and a letter's Draggable and the shadow's Container carry that
 * number as a text tag, which decides whether a drop is taken. The tests drag with a finger, let
 * the flight and the next deal pass, then read the row, the shadow and the manager's counter. Two
 * further tests look up sprites by character and let the autoplayer run the booted app.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../ActivityFixture.h"
#include "autoplay/Autoplayer.h"
#include "interaction/Container.h"
#include "interaction/Draggable.h"
#include "minigames/shadow-match/AlphabetShadowMatchManager.h"
#include "minigames/shadow-match/AlphabetSpritesData.h"
#include "platform/core/Random.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/tutorials/FingerDragDropTutoScript.h"
#include "support/ShellSupport.h"

namespace {
// Brings the game to the point where a letter can be dragged: load, one frame, the reveal, then
// time for the row to come in.
struct AlphabetFixture : ActivityFixture {
    AlphabetShadowMatchManager* m = nullptr;
    AlphabetFixture() : ActivityFixture("templates/Alphabet shadows.json") {
        m = AlphabetShadowMatchManager::Instance();
        h.Step();
        // The game screen would announce its reveal; here the test does.
        m->OnSceneRevealed();
        h.Advance(1.5f);
    }
    // Collects tags without regard to order and skips references whose letter is gone.
    std::set<std::string> RowTags() const {
        std::set<std::string> tags;
        for (auto& o : m->alphabetObjects)
            if (o) tags.insert(o->GetComponent<Draggable>()->tagToCompare);
        return tags;
    }
    // Returns null when the row does not hold that letter, so a caller has to check before using
    // it.
    SceneObject* Letter(int number) const {
        for (auto& o : m->alphabetObjects)
            if (o && o->GetComponent<Draggable>()->tagToCompare == std::to_string(number)) return o.Get();
        return nullptr;
    }
    Vector3 Shadow() const { return m->shadowObject->GetTransform()->Position(); }
    std::string ShadowTag() const { return m->shadowObject->GetComponent<Container>()->tagToCompare; }
    // The dash stands for a missing picture, so a text search on the result fails cleanly instead
    // of reading through null.
    std::string ShadowPicture() const {
        auto s = m->shadowSprite->sprite;
        return s ? s->Name() : "-";
    }
};
// Both ends are included: Expected(24, 25) gives "24" and "25".
std::set<std::string> Expected(int from, int to) {
    std::set<std::string> s;
    for (int i = from; i <= to; ++i) s.insert(std::to_string(i));
    return s;
}
}  // namespace

// Through real drags, A to Z: each time the row offers the shadow's letter among the next ones,
// then the celebration, then the alphabet again from A.
TEST(AlphabetShadows, TheWholeAlphabetThenTheCelebrationAndARestart) {
    Random::InitState(7);
    AlphabetFixture f;
    ASSERT_NE(f.m, nullptr);
    for (int n = 0; n <= 25; ++n) {
        // The row shrinks at the end of the alphabet: before letter 23 it holds 23, 24 and 25,
        // before 24 two letters, and before 25 just that one.
        EXPECT_EQ(f.RowTags(), Expected(n, std::min(n + 2, 25))) << "before letter " << n;
        EXPECT_EQ(f.ShadowTag(), std::to_string(n));
        // The picture's name is compared from the second letter on. For the first one only the tag
        // is checked.
        if (n > 0) {
            EXPECT_NE(f.ShadowPicture().find("Shadow_" + std::to_string(n)), std::string::npos)
                << f.ShadowPicture();
        }
        SceneObject* letter = f.Letter(n);
        ASSERT_NE(letter, nullptr) << n;
        // Every letter stands in its own slot.
        std::set<Transform*> slots;
        // Two letters sharing a parent would collapse into one entry, leaving fewer slots than
        // letters.
        for (auto& o : f.m->alphabetObjects) slots.insert(o->GetTransform()->Parent());
        EXPECT_EQ(slots.size(), f.m->alphabetObjects.size()) << n;
        f.Drag(letter->GetTransform()->Position(), f.Shadow());
        // The match, the flight and the next deal must fit in this time, because the next pass
        // reads the new row at once.
        f.h.Advance(2.2f);
    }
    EXPECT_TRUE(f.m->IsCelebrating());
    EXPECT_EQ(f.m->Celebrations(), 1);
    ASSERT_TRUE(f.m->victoryAnimal);
    EXPECT_TRUE(f.m->victoryAnimal->ActiveSelf());
    EXPECT_TRUE(f.m->alphabetObjects.empty());
    // Long enough for the celebration to end and for the first row to be dealt again.
    f.h.Advance(5.5f);
    EXPECT_FALSE(f.m->IsCelebrating());
    EXPECT_EQ(f.RowTags(), Expected(0, 2));
    EXPECT_EQ(f.ShadowTag(), "0");
    EXPECT_EQ(f.m->counter, 0);
    EXPECT_NEAR(f.m->shadowBg->LocalPosition().y, 2.27f, 1e-3);
    EXPECT_TRUE(f.h.Errors().empty()) << f.h.Errors().front();
}

// The shadow asks for letter 0 at the start, so letter 1 is in the row but does not fit.
TEST(AlphabetShadows, AWrongLetterIsRefusedAndGoesBackToItsSlot) {
    AlphabetFixture f;
    SceneObject* wrong = f.Letter(1);
    ASSERT_NE(wrong, nullptr);
    Transform* slot = wrong->GetTransform()->Parent();
    f.Drag(wrong->GetTransform()->Position(), f.Shadow());
    f.h.Advance(1.5f);
    EXPECT_EQ(wrong->GetTransform()->Parent(), slot);
    // The letter keeps its slot as parent, so a local x of 0 means it is back in the slot's
    // middle.
    EXPECT_NEAR(wrong->GetTransform()->LocalPosition().x, 0, 1e-3);
    // It must stay draggable, because the child will need it for the next shadow.
    EXPECT_TRUE(wrong->GetComponent<Draggable>()->IsDraggable());
    EXPECT_EQ(f.m->counter, 0);
    EXPECT_TRUE(f.h.Logged("refused a draggable tagged \"1\""));
}

// Grabbed again while it flies off, the matched letter must neither stop nor stay behind.
TEST(AlphabetShadows, AMatchedLetterCannotBeGrabbedOnItsWayOut) {
    AlphabetFixture f;
    // A Ref turns false once its object is destroyed, which the end of this test relies on. A
    // plain pointer would dangle there.
    Ref<SceneObject> a = f.Letter(0);
    f.Drag(a->GetTransform()->Position(), f.Shadow());
    // Dragging is switched off at the match itself, before the flight begins.
    EXPECT_FALSE(a->GetComponent<Draggable>()->IsDraggable());
    f.h.Advance(1.1f);  // the flight has begun
    ASSERT_TRUE(a);
    f.Drag(a->GetTransform()->Position(), {0, -4, 0});
    f.h.Advance(1.f);
    EXPECT_FALSE(a);
    // The second drag neither undid the match nor counted another.
    EXPECT_EQ(f.m->counter, 1);
}

TEST(AlphabetShadows, TheTutorialHandShowsTheFirstLetterOnceAfterTheRowComesIn) {
    AlphabetFixture f;
    ASSERT_TRUE(f.m->handTutorial);
    EXPECT_TRUE(f.m->handTutorial->Owner()->ActiveSelf());
    // The hand has to start from the letter that fits the first shadow.
    EXPECT_EQ(f.m->handTutorial->startTransform.Get(), f.Letter(0)->GetTransform());
    f.Drag(f.Letter(0)->GetTransform()->Position(), f.Shadow());
    EXPECT_FALSE(f.m->handTutorial->Owner()->ActiveSelf());
    f.h.Advance(3.f);
    // By now the next row has been dealt, and the hand must not return with it.
    EXPECT_FALSE(f.m->handTutorial->Owner()->ActiveSelf());
}

// Covers a character listed twice, where the first entry wins, and one that is not listed, which
// gives null. A bare harness is enough as no activity is involved.
TEST(AlphabetShadows, SpritesByCharacter) {
    Harness h;
    auto* data = SceneObject::Create("Data")->AddComponent<AlphabetSpritesData>();
    auto b = Sprite::Create(nullptr, Rect{0, 0, 1, 1}, {0.5f, 0.5f}, 100, Vector4(0), "b");
    data->alphaData = {{'A', nullptr}, {'B', b}, {'B', nullptr}};
    EXPECT_EQ(data->GetSpriteForChar('B'), b);
    EXPECT_EQ(data->GetSpriteForChar('Z'), nullptr);
}

// One run through the alphabet takes 26 letters, one log line each. The refusal shows that the
// player also tried a wrong letter.
TEST(AlphabetShadows, TheAutoplayerPlaysItFromTheSplashToItsCelebrationAndBack) {
    Harness h;
    h.DataDir();
    h.Boot(0);
    Autoplayer* player = Autoplayer::Begin("Alphabet shadows", 280);
    player->quitWhenDone = false;
    ASSERT_TRUE(h.RunUntil([&] { return player->Finished(); }, 300)) << player->Step();
    EXPECT_TRUE(player->Succeeded()) << player->Step();
    EXPECT_EQ(h.CountLogged("Container 'Shadow': took"), 26);
    EXPECT_TRUE(h.Logged("refused a draggable tagged"));
    EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}
