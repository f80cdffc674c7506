#include <gtest/gtest.h>

#include "PhoneApp.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace {
constexpr float Frame = 1.f / 60.f;

// The chat tab open, with the times each of the dinosaur's bubbles appeared and showed its
// picture, sampled every frame.
struct ChatOpen {
    ChatOpen() {
        app.Tab("ChatTab");
        chat = app.ChatTab();
        EXPECT_TRUE(chat);
        // The picker slides into view as the chat opens.
        app.h.Advance(4);
        bubbles = chat->ReplyCount();
        shown = chat->RevealedReplyCount();
    }
    void Post(int picture) {
        app.finger.Tap(AutoplayFinger::ScreenOf(dynamic_cast<RectTransform*>(
            app.Find(std::string(PhoneApp::Chat) + "PickerView/Strip/Pick" + std::to_string(picture))
                ->GetTransform())));
        // The click lands a frame or two after the touch began.
        int before = chat->BubbleCount();
        for (int i = 0; i < 10 && chat->BubbleCount() == before; ++i) Watch(Frame);
        EXPECT_GT(chat->BubbleCount(), before) << "picture " << picture << " was not posted";
        posts.push_back(Time::Now());
    }
    void Watch(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += Frame) {
            app.h.Step();
            while (chat->ReplyCount() > bubbles) ++bubbles, bubbleAt.push_back(Time::Now());
            while (chat->RevealedReplyCount() > shown) ++shown, shownAt.push_back(Time::Now());
        }
    }
    PhoneApp app;
    ChatWithDino_SelectionScreenManager* chat = nullptr;
    int bubbles = 0, shown = 0;
    std::vector<float> posts, bubbleAt, shownAt;
};
}  // namespace

TEST(Chat, OpensWithOneAnswerFromTheDinosaur) {
    ChatOpen c;
    EXPECT_EQ(c.chat->ReplyCount(), 1);
    EXPECT_EQ(c.chat->RevealedReplyCount(), 1);
    EXPECT_EQ(c.chat->BubbleCount(), 1);
    EXPECT_EQ(c.chat->recentDino, "Dino_B");
}

// Who answers which post, and when: a post after an answer made by the opening or by a check is
// answered by a check half a second after a post (picture 0.3 s after that); a second post
// within half a second is answered at once (picture after the drawn 0.1 to 0.9 s) and the
// first post's check adds nothing; after an answer made at once, the next post is answered at
// once again.
TEST(Chat, AnswersPostsByTheTimeline) {
    struct Answer {
        int post;                // the post it answers
        float bubble;            // seconds after that post
        float minShow, maxShow;  // picture shown after the bubble
    };
    struct Row {
        const char* what;
        std::vector<float> gaps;  // seconds before each post (the first after opening)
        std::vector<Answer> answers;
    };
    std::vector<Row> rows = {
        {"one post", {1}, {{0, 0.5f, 0.3f, 0.3f}}},
        {"two posts 0.2 s apart", {1, 0.2f}, {{1, 0, 0.1f, 0.9f}}},
        // The third post comes while the answer shows and starts none; the first post's pending
        // check then finds the child last and answers, its picture after the one before it.
        {"a post while the answer shows", {1, 0.2f, 0.05f}, {{1, 0, 0.1f, 0.9f}, {0, 0.5f, 0.3f, 0.9f}}},
        {"a post after an answer made at once", {1, 0.2f, 1.5f}, {{1, 0, 0.1f, 0.9f}, {2, 0, 0.1f, 0.9f}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ChatOpen c;
        for (float gap : row.gaps) {
            c.Watch(gap);
            c.Post(static_cast<int>(c.posts.size()) % 4);
        }
        c.Watch(3);
        ASSERT_EQ(c.bubbleAt.size(), row.answers.size());
        ASSERT_EQ(c.shownAt.size(), row.answers.size());
        for (size_t i = 0; i < row.answers.size(); ++i) {
            const Answer& a = row.answers[i];
            float post = c.posts[static_cast<size_t>(a.post)];
            EXPECT_NEAR(c.bubbleAt[i] - post, a.bubble, 2 * Frame) << "answer " << i;
            EXPECT_GE(c.shownAt[i] - c.bubbleAt[i], a.minShow - 2 * Frame) << "answer " << i;
            EXPECT_LE(c.shownAt[i] - c.bubbleAt[i], a.maxShow + 2 * Frame) << "answer " << i;
        }
        EXPECT_EQ(c.chat->BubbleCount(), 1 + static_cast<int>(c.posts.size() + row.answers.size()));
        EXPECT_EQ(c.chat->recentDino, "Dino_B");
    }
}

// Every post is a picture of its own; every answer is a picture of the atlas with the burst.
TEST(Chat, PostsTheChosenPictureAndAnswersWithOneOfItsOwn) {
    ChatOpen c;
    c.Post(3);
    c.Watch(2);
    Transform* content = c.chat->content.Get();
    ASSERT_EQ(content->ChildCount(), 3);
    auto picture = [&](int bubble) {
        return content->GetChild(bubble)->GetChild(0)->GetChild(0)->Owner()->GetComponent<UIImage>();
    };
    auto atlas = SpriteAtlas::Load("art/phone/chat");
    EXPECT_EQ(picture(1)->sprite, atlas->GetSprite("C_OBJ_3"));
    EXPECT_TRUE(picture(2)->Owner()->ActiveSelf());
    EXPECT_FALSE(content->GetChild(2)->GetChild(0)->GetChild(1)->Owner()->ActiveSelf());
    EXPECT_GE(c.chat->PictureCount(), 16);
    bool fromAtlas = false;
    for (const std::string& name : atlas->Names()) fromAtlas |= atlas->GetSprite(name) == picture(2)->sprite;
    EXPECT_TRUE(fromAtlas);
    EXPECT_TRUE(c.app.sounds.Played("pop"));
    EXPECT_TRUE(c.app.sounds.Played("star_ding"));
}

// The visit is reported as a game: opened, and how long it lasted, bucketed.
TEST(Chat, ReportsItsVisitToAnalytics) {
    ChatOpen c;
    auto clicked = c.app.events.Named("games_clicked");
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0].value, "Chat_With_Animal_SelectionScreen");
    c.app.h.Advance(28);
    c.app.Tap("SelectionCanvas/Glass/TopBar/FeatureBack");
    auto length = c.app.events.Named("game_length");
    ASSERT_EQ(length.size(), 1u);
    EXPECT_EQ(length[0].param, "sec_30_60");
    EXPECT_EQ(length[0].value, "Chat_With_Animal_SelectionScreen");
    // Back on the grid: the tab bar and the grid's back button are there again.
    EXPECT_TRUE(c.app.Find("SelectionCanvas/Glass/BottomBar")->ActiveSelf());
    EXPECT_FALSE(c.app.Find("SelectionCanvas/Glass/TopBar/FeatureBack")->ActiveSelf());
}

// The toy keyboard under the chat types what its keys are named for into its line.
TEST(Chat, TheKeyboardTypesIntoItsLine) {
    ChatOpen c;
    UIText* line = c.app.Find(std::string(PhoneApp::Chat) + "Keyboard/Line/Text")->GetComponent<UIText>();
    for (const char* key : {"Primary_H", "Primary_I", "Primary_A", "Secondary_BKSP"})
        c.app.Tap(std::string(PhoneApp::Chat) + "Keyboard/Keys/" + key);
    EXPECT_EQ(line->GetText(), "HI");
    c.app.Tap(std::string(PhoneApp::Chat) + "Keyboard/Keys/Secondary_ENTER");
    EXPECT_EQ(line->GetText(), "");
}
