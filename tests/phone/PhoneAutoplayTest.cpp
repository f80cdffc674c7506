#include <gtest/gtest.h>

#include "autoplay/Autoplayer.h"
#include "support/Harness.h"

// The phone's tabs, and the chat as an activity of the grid, played from the splash with real
// taps, as `--autoplay NAME` plays them.
TEST(PhoneAutoplay, EveryTabAndTheGridsChatPlayFromTheSplash) {
    struct Row {
        const char* name;
        std::vector<const char*> logged;
    };
    for (const Row& row :
         {Row{"Calling", {"AnimalCalling_Manager: calling Animal_", " answered", "call ended"}},
          Row{"Chat", {"the dinosaur answered 3 posts"}},
          Row{"ChatWithDino",
              {"the dinosaur answered 3 posts", "played through and back to the selection screen"}},
          Row{"IncomingCall", {" is calling", "answered Animal_", "ReceiveCalling_Manager: call ended"}}}) {
        SCOPED_TRACE(row.name);
        Harness h;
        h.DataDir();
        h.Boot(0);
        Autoplayer* player = Autoplayer::Begin(row.name, 200);
        player->quitWhenDone = false;
        ASSERT_TRUE(h.RunUntil([&] { return player->Finished(); }, 220)) << player->Step();
        EXPECT_TRUE(player->Succeeded()) << player->Step();
        for (const char* line : row.logged) EXPECT_TRUE(h.Logged(line)) << line;
        EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
    }
}
