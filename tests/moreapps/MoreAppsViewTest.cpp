/*
 * Drives the views that advertise other apps, from catalogue to tap. Views joins the server
 * fixture with recorders for opened links and analytics events, and List builds the small scene
 * that a list handler fills with icons. Presses go through Through, which also answers the
 * parental gate, so a test can compare gates, links and events after each press. The last test
 * needs none of this and checks layout arithmetic alone.
 */
#include <gtest/gtest.h>

#include "MoreAppsFixture.h"
#include "framework/ParentalGateHandler.h"
#include "framework/PluginManager.h"
#include "moreapps/FloatingMoreAppsHandler.h"
#include "moreapps/InterPotentialMoreAppsHandler.h"
#include "moreapps/MoreAppsScreenHandler.h"
#include "moreapps/MoreAppsScrollHandler.h"
#include "platform/core/Template.h"
#include "platform/render/Sprite.h"
#include "platform/system/Analytics.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "shell/ShellServices.h"
#include "support/FrameworkApp.h"

namespace fs = std::filesystem;

namespace {
// A list on a canvas, what taps open and report, and a gate that a test answers.
struct Views {
    // Declared first and so destroyed last: the harness is still there while the destructor below
    // takes the recorders away.
    MoreAppsFixture f;
    std::vector<std::string> urls, events;
    int analytics = 0;
    bool grant = true;
    int gates = 0;

    Views() {
        // Both callbacks capture this object, so the destructor has to unregister them before the
        // vectors they fill are gone.
        UrlOpener::SetRecorder([this](const std::string& u) { urls.push_back(u); });
        analytics =
            Analytics::AddListener([this](const std::string& e, const std::string& p, const std::string& v) {
                events.push_back(e + " " + p + "=" + v);
            });
        // Boots only the harness of the first run. A test that calls Restart gets a new harness on
        // which this has not been done.
        f.h->BootFramework();
    }
    ~Views() {
        UrlOpener::SetRecorder(nullptr);
        Analytics::RemoveListener(analytics);
    }
    // A press, then a grown-up (or, with `grant` false, a child) at the framework's gate if it came.
    template <class F>
    void Through(F press) {
        press();
        // The gate needs time to come up before it can be looked for. If none is shown by then,
        // the press counts as ungated and `gates` stays as it was.
        f.h->Advance(0.8f);
        if (!ParentalGateShown()) return;
        ++gates;
        AnswerParentalGate(*f.h, grant);
        // A wrong year keeps the gate open, locked; the grown-up closes it.
        if (ParentalGateShown()) PluginManager::Instance()->_parentalGateHandler->HideParentalGate();
        f.h->Advance(1);
    }
    static TemplateRef Icon() {
        return TemplateRef{"templates/moreapps/MoreAppIcon.json",
                           Template::Load("templates/moreapps/MoreAppIcon.json")};
    }
    // panel (hidden until the first icon) > content; the handler on the canvas object.
    template <class T>
    T* List(SceneObject*& panel, RectTransform*& content) {
        SceneObject* canvas = SceneObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        panel = SceneObject::CreateWith<RectTransform>("Panel", canvas->GetTransform());
        content = static_cast<RectTransform*>(
            SceneObject::CreateWith<RectTransform>("Content", panel->GetTransform())->GetTransform());
        // The handler sits on the canvas and not on the panel because the panel is switched off
        // while there is nothing to show. Its fields are filled in right after it is added, before
        // the test steps a frame.
        T* list = canvas->AddComponent<T>();
        list->moreAppPanel = panel;
        list->moreAppTemplate = Icon();
        list->contentTransform = content;
        return list;
    }
    Button* IconButton(RectTransform* content, int i) {
        // The index is not checked here, so tests assert the child count before they press.
        return content->GetChild(i)->Owner()->GetComponent<Button>();
    }
};
}  // namespace

TEST(MoreAppsScrollHandler, StaysHiddenWhileEmptyAndStreamsADownloadInOnceReady) {
    Views v;
    SceneObject* panel;
    RectTransform* content;
    auto* list = v.List<MoreAppsScrollHandler>(panel, content);
    // Started after the list exists, so the list meets a catalogue that is still on its way.
    MoreAppsHandler* m = v.f.Start(v.f.server.Url());
    ASSERT_TRUE(v.f.Pump([&] { return list->IsReady(); }));
    // The list may become ready while the download runs or after icons have arrived, depending on
    // timing, so either is accepted. Ready with no icons and no download would leave the list
    // empty for good.
    EXPECT_TRUE(m->IsDownloading() || content->ChildCount() > 0)
        << "ready with an empty list, or the icons came first";
    ASSERT_TRUE(v.f.Settle(m));
    EXPECT_TRUE(panel->ActiveSelf());
    ASSERT_EQ(content->ChildCount(), 3);
    // The first and last names together show that the icons keep the order in which the catalogue
    // was published.
    EXPECT_EQ(content->GetChild(0)->Owner()->Name(), "MoreApp_cow.png");
    EXPECT_EQ(content->GetChild(2)->Owner()->Name(), "MoreApp_frog.png");

    // A run without any catalogue: ready all the same, and nothing shows.
    v.f.Restart();
    // The first run left its icons in the shared data folder. With them deleted and an empty base
    // address, the second run has neither a cache nor a server to draw on.
    fs::remove_all(v.f.Cache());
    SceneObject* emptyPanel;
    RectTransform* emptyContent;
    auto* emptyList = v.List<MoreAppsScrollHandler>(emptyPanel, emptyContent);
    MoreAppsHandler* offline = v.f.Start("");
    ASSERT_TRUE(v.f.Pump([&] { return emptyList->IsReady(); }));
    EXPECT_FALSE(emptyPanel->ActiveSelf());
    EXPECT_EQ(emptyContent->ChildCount(), 0);
    EXPECT_FALSE(offline->CanShowMoreApps);
}

TEST(MoreAppsScrollHandler, EveryTapGoesThroughTheGateAndIsReportedOnce) {
    Views v;
    ASSERT_TRUE(v.f.Settle(v.f.Start()));
    SceneObject* panel;
    RectTransform* content;
    auto* list = v.List<MoreAppsScrollHandler>(panel, content);
    ASSERT_TRUE(v.f.Pump([&] { return list->IsReady(); }));
    ASSERT_EQ(content->ChildCount(), 3);

    v.Through([&] { v.IconButton(content, 1)->Press(); });
    EXPECT_EQ(v.gates, 1);
    EXPECT_EQ(v.urls, std::vector<std::string>{"https://toyphone.example/duck.png"});
    // The reported name is the icon's file name, not the store link.
    EXPECT_EQ(v.events, std::vector<std::string>{"more_apps game_name=duck.png"});

    v.grant = false;  // a child at the gate: nothing opens
    v.Through([&] { v.IconButton(content, 0)->Press(); });
    EXPECT_EQ(v.gates, 2);
    EXPECT_EQ(v.urls.size(), 1u);
    // Two events against one opened link: the refused press was still reported, but opened
    // nothing.
    EXPECT_EQ(v.events.size(), 2u) << "the event belongs to the press";

    // Without any gate at all, nothing opens either.
    PluginManager::Instance()->_parentalGateHandler = nullptr;
    // Through finds no gate and returns early, so the unchanged link count shows that a missing
    // gate blocks the link instead of letting it pass.
    v.Through([&] { v.IconButton(content, 2)->Press(); });
    EXPECT_EQ(v.urls.size(), 1u);
}

TEST(MoreAppsScrollHandler, AnIconWithoutItsCacheFileKeepsTheTemplatePicture) {
    Views v;
    ASSERT_TRUE(v.f.Settle(v.f.Start()));
    // Deleted after the handler has settled, so the catalogue still lists the duck while its
    // picture can no longer be read. The icon must keep its place as child 1.
    fs::remove(v.f.Cache("duck.png"));
    SceneObject* panel;
    RectTransform* content;
    auto* list = v.List<MoreAppsScrollHandler>(panel, content);
    ASSERT_TRUE(v.f.Pump([&] { return list->IsReady(); }));
    auto* cached = content->GetChild(0)->Owner()->GetComponent<UIImage>();
    auto* missing = content->GetChild(1)->Owner()->GetComponent<UIImage>();
    ASSERT_TRUE(cached->sprite && missing->sprite);
    EXPECT_EQ(missing->sprite->Name(), Sprite::Load("art/moreapps/app_default.png")->Name());
    EXPECT_NE(cached->sprite->Name(), missing->sprite->Name());
}

TEST(FloatingMoreAppsHandler, ShowsOnlyACompleteCatalogueAndReportsNothing) {
    Views v;
    SceneObject* panel;
    RectTransform* content;
    v.List<FloatingMoreAppsHandler>(panel, content);
    // No catalogue handler exists yet, so the floating list has to stay hidden and log why.
    v.f.h->Step(2);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(v.f.h->Logged("More apps not ready!"));

    ASSERT_TRUE(v.f.Settle(v.f.Start()));
    SceneObject* readyPanel;
    RectTransform* readyContent;
    // A second list is built after the download has ended, because this test expects a list to
    // show only when the catalogue is complete as it starts.
    v.List<FloatingMoreAppsHandler>(readyPanel, readyContent);
    v.f.h->Step(2);
    EXPECT_TRUE(readyPanel->ActiveSelf());
    ASSERT_EQ(readyContent->ChildCount(), 3);
    v.Through([&] { v.IconButton(readyContent, 2)->Press(); });
    EXPECT_EQ(v.urls, std::vector<std::string>{"https://toyphone.example/frog.png"});
    // The scroll list reports a press like this one; the floating list must not.
    EXPECT_TRUE(v.events.empty());
}

TEST(InterPotentialMoreAppsHandler, HiddenOffItsStoreAndGatedOnIt) {
    Views v;
    // The hidden case comes first and skips the press, so the counts of one gate, one link and one
    // event further down belong to the second pass alone.
    for (bool onThisStore : {false, true}) {
        auto* o = SceneObject::Create("Promo");
        auto* p = o->AddComponent<InterPotentialMoreAppsHandler>();
        p->appName = "ToyPuzzles";
        p->isGPMoreApp = onThisStore;
        p->gpLink = "market://details?id=com.toyphone.puzzles";
        v.f.h->Step(2);
        EXPECT_EQ(o->ActiveSelf(), onThisStore);
        if (!onThisStore) continue;
        v.Through([&] { p->OnClick(); });
        EXPECT_EQ(v.gates, 1);
        EXPECT_EQ(v.urls.size(), 1u);
        EXPECT_EQ(v.events, std::vector<std::string>{"more_apps game_name=ToyPuzzles"});
        EXPECT_TRUE(v.f.h->Logged("The utm link is market://details?id=com.toyphone.puzzles"));
    }
}

TEST(MoreAppsScreenHandler, PlayButtonFillsTheRoomBesideTheList) {
    struct Case {
        float W, H, x, w;
        float side, posX;
    } cases[] = {
        {1280, 400, 40, 420, 200, 230},        // room 820 > H: half the height
        {720, 1280, 40, 420, 520.f / 3, 230},  // room 260: two thirds of it
        {720, 1280, 0, 900, 0, 450},           // no room: nothing, never a negative size
    };
    for (const Case& c : cases) {
        // The room is W - x - w, and the side is the smaller of two thirds of it and half of H in
        // these cases: 1280 - 40 - 420 = 820 gives min(546.7, 200) = 200, and 720 - 40 - 420 = 260
        // gives 173.3. In the last case the room is 720 - 900 = -180, so the side is held at 0.
        auto l = MoreAppsScreenHandler::LayOut(c.W, c.H, c.x, c.w);
        EXPECT_FLOAT_EQ(l.size.x, c.side) << c.W << "x" << c.H;
        EXPECT_FLOAT_EQ(l.size.y, c.side);
        // The position is (x + w) / 2, the middle of the room measured from the middle of the
        // canvas: for 1280 wide, the room runs from 460 to 1280, its middle is 870, and 870 - 640
        // = 230.
        EXPECT_FLOAT_EQ(l.anchoredPosition.x, c.posX);
        EXPECT_FLOAT_EQ(l.anchoredPosition.y, 0);
    }
}
