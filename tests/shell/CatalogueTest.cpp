/*
 * Follows the catalogue from its JSON text to a pressed button: what the parser accepts and how it
 * words its errors, how entries are matched to the grid's buttons by position, and whether a press
 * switches scenes or leads to a link behind the parental gate. The selection tests put temporary
 * content in place before they build the SelectionFixture, and run three frames before the first
 * press. Scene switches, sounds, analytics events and opened links are recorded, and the checks
 * read those records.
 */
#include <gtest/gtest.h>

#include "framework/GameConstants.h"
#include "platform/system/UrlOpener.h"
#include "shell/SelectionFixture.h"
#include "shell/ShellServices.h"
#include "shell/selection/CategoryButtons.h"
#include "shell/selection/CategoryManager.h"
#include "support/FrameworkApp.h"
#include "support/Harness.h"
#include "support/ShellSupport.h"

namespace {
// The tests press buttons by index, so the order counts: 0 is a plain game with a field the parser
// does not know, 1 has a space in its name, and 2 is a link whose address sits in categoryType.
const char* kCatalogue = R"({ "categoryButtons": [
    { "categoryName": "Maze", "colour": "ignored" },
    { "categoryName": "Two Words" },
    { "categoryName": "CrossPromotion_Colouring", "categoryType": "https://store.example/colouring",
      "moreAppName": "Colouring" } ] })";

// The store pages a press opened, through the framework's gate.
struct RecordingGate {
    // The recorder holds a pointer to this object, so the destructor has to take it off before the
    // list goes away.
    RecordingGate() {
        UrlOpener::SetRecorder([this](const std::string& url) { opened.push_back(url); });
    }
    ~RecordingGate() { UrlOpener::SetRecorder(nullptr); }
    std::vector<std::string> opened;
};
}  // namespace

TEST(CategoryButtons, ReadsEntriesByFieldNameAndRefusesWhatIsNotACatalogue) {
    Harness h;
    auto c = CategoryButtons::Parse(kCatalogue, "Category.json");
    ASSERT_TRUE(c);
    ASSERT_EQ(c->categoryButtons.size(), 3u);
    EXPECT_EQ(c->categoryButtons[0].categoryName, "Maze");
    // A field the entry leaves out reads as empty and is no error.
    EXPECT_EQ(c->categoryButtons[0].categoryType, "");
    EXPECT_FALSE(c->categoryButtons[1].IsCrossPromotion());
    EXPECT_TRUE(c->categoryButtons[2].IsCrossPromotion());
    EXPECT_EQ(c->categoryButtons[2].moreAppName, "Colouring");
    // Text that breaks off, a list at the top, a missing "categoryButtons" and an entry that is
    // not an object each refuse the whole catalogue. Logs are cleared before each parse, so the
    // message naming the file belongs to that text.
    for (const char* bad : {"{ \"categoryButtons\": [ { \"categoryName\": ", "[1, 2]", "{ \"buttons\": [] }",
                            "{ \"categoryButtons\": [ 3 ] }"}) {
        h.ClearLogs();
        EXPECT_FALSE(CategoryButtons::Parse(bad, "Category.json")) << bad;
        EXPECT_TRUE(h.Logged("Category.json")) << bad;
    }
}

TEST(CategoryButtons, AnEntryWithAWrongFieldIsLeftOutAndNamed) {
    Harness h;
    std::vector<std::string> errors;
    auto c = CategoryButtons::Parse(R"({ "categoryButtons": [
        { "categoryName": "Maze", "tint": "#3DDC97" },
        { "categoryName": 7 },
        { "categoryName": "Bath", "tint": "#FFFF" },
        { "icon": "art/x.png" },
        { "categoryName": "Spinner", "icon": ["art/x.png"] },
        { "categoryName": "Driving" } ] })",
                                    "Category.json", &errors);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->categoryButtons.size(), 2u);
    EXPECT_EQ(c->categoryButtons[1].categoryName, "Driving");
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "Category.json:3: field 'categoryName': expected a string, found a number",
                  "Category.json:4: field 'tint': \"#FFFF\" is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"",
                  "Category.json:5: an entry needs a \"categoryName\"",
                  "Category.json:6: field 'icon': expected a string, found an array",
              }));
    EXPECT_EQ(h.Errors().size(), 4u) << "the game says the same at load";

    // The list is emptied so that the count covers this parse alone. The first "}" after the
    // entry's own closes the document, and the "]}" behind it is left over. Unlike a wrong field,
    // that refuses everything, including the good Maze entry.
    errors.clear();
    EXPECT_FALSE(CategoryButtons::Parse(R"({ "categoryButtons": [ { "categoryName": "Maze" } ] } ]})",
                                        "Category.json", &errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Category.json: line 1: unexpected text after the document");
}

TEST(SelectionCatalogue, EachButtonDoesWhatItsEntrySays) {
    struct Case {
        int button;
        std::string selected;  // what CategoryManager holds afterwards
        bool switches;
    };
    for (const Case& c : {Case{0, "Maze", true}, Case{1, "Two Words", true}, Case{2, "Earlier", false}}) {
        Harness h;
        h.DataDir();
        h.BootFramework();
        auto content = CatalogueContent(kCatalogue);
        ShellCalls calls;
        AnalyticsEvents events;
        RecordingGate gate;
        SelectionFixture f(10);
        h.Step(3);
        ASSERT_TRUE(f.handler->CatalogueWired());
        // No entry has this name, so it still stands after a press that leaves the category alone,
        // as the link's press must.
        CategoryManager::SelectedCategory = "Earlier";
        f.scroll->SetVerticalNormalizedPosition(0.37f);
        f.buttons[static_cast<size_t>(c.button)]->Press();
        EXPECT_EQ(CategoryManager::SelectedCategory, c.selected) << c.button;
        EXPECT_EQ(calls.Has("SwitchSceneAndWait 2"), c.switches) << c.button;
        if (c.switches) {
            // The press that leaves the grid stores the scroll position, set to 0.37 above.
            EXPECT_NEAR(SelectionScreenHandler::LastScrollPos, 0.37f, 1e-3);
            EXPECT_TRUE(calls.Has("PlaySound ButtonClick")) << c.button;
            EXPECT_TRUE(events.Named("more_apps").empty());
            continue;
        }
        // The store page is outside the app: it opens only after a grown-up passes the gate,
        // while the press itself is counted at once.
        std::vector<AnalyticsEvents::Event> moreApps = {{"more_apps", "game_name", "Colouring"}};
        EXPECT_EQ(events.Named("more_apps"), moreApps);
        // A second for the gate to come up. Until it is answered, the link must not have opened.
        h.Advance(1);
        EXPECT_TRUE(ParentalGateShown());
        EXPECT_TRUE(gate.opened.empty());
        EXPECT_TRUE(AnswerParentalGate(h));
        // The whole list is compared, so the link has to open once and no more.
        EXPECT_EQ(gate.opened, std::vector<std::string>{"https://store.example/colouring"});
    }
}

// The same link as above, but BootFramework is not called, so there is no gate to ask. The press
// must then drop the link and log the reason, not open it directly.
TEST(SelectionCatalogue, OpensNoLinkWithoutAGate) {
    Harness h;
    h.DataDir();
    auto content = CatalogueContent(kCatalogue);
    std::vector<std::string> opened;
    UrlOpener::SetRecorder([&](const std::string& url) { opened.push_back(url); });
    SelectionFixture f(3);
    h.Step(3);
    f.buttons[2]->Press();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(h.Logged("no framework"));
    // The recorder refers to the local list, so it is taken off before that list goes out of
    // scope.
    UrlOpener::SetRecorder(nullptr);
}

TEST(SelectionCatalogue, ASecondPressWhileTheSwitchRunsChangesNothing) {
    Harness h;
    h.DataDir();
    h.BootFramework();
    auto content = CatalogueContent(kCatalogue);
    ShellCalls calls;
    SelectionFixture f(3);
    h.Step(3);
    // No frame runs between the two presses, so the first switch is still under way. The second
    // press must not start another one, nor change the category to "Two Words", which the scene
    // being opened would then find.
    f.buttons[0]->Press();
    f.buttons[1]->Press();
    EXPECT_EQ(CategoryManager::SelectedCategory, "Maze");
    EXPECT_EQ(calls.Count("SwitchSceneAndWait 2"), 1);
}

TEST(SelectionCatalogue, ABrokenCatalogueLeavesTheButtonsUnwiredAndSaysWhy) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<TempContent::Asset> assets;
        int wired;  // buttons that react
        const char* logged;
    };
    // The asset entry that points to the catalogue file. Listing it with and without the file
    // tells an unknown asset from one whose file is missing.
    const TempContent::Asset listed{"Assets/Json/json/Category.json", "TextAsset", "Json",
                                    "json/Category.json"};
    const std::vector<Case> cases = {
        {"no such asset", {}, {}, 0, "Category.json"},
        {"the file is missing", {}, {listed}, 0, "did not load"},
        {"not JSON", {{"json/Category.json", "{ categoryButtons"}}, {listed}, 0, "Category.json"},
        {"too few entries",
         {{"json/Category.json", R"({"categoryButtons": [{"categoryName": "A"}, {"categoryName": "B"}]})"}},
         {listed},
         2,
         "has 2 entries for 3 buttons"},
    };
    for (const Case& c : cases) {
        // A press that reacts switches scenes, so each button is pressed on a screen of its own.
        int reacting = 0;
        // With two entries for three buttons, the presses on 0 and 1 switch and the one on 2 does
        // not, so the sum is 2. In the other cases no button may react. The message is checked
        // before the press, as it has to come from loading.
        for (size_t button = 0; button < 3; ++button) {
            Harness h;
            h.DataDir();
            h.BootFramework();
            TempContent content(c.files, c.assets);
            ShellCalls calls;
            SelectionFixture f(3);
            h.Step(3);
            EXPECT_TRUE(h.Logged(c.logged)) << c.what;
            f.buttons[button]->Press();
            reacting += calls.Has("SwitchSceneAndWait 2");
        }
        EXPECT_EQ(reacting, c.wired) << c.what;
    }
}

TEST(SelectionCatalogue, BuildsAButtonForEveryEntryBeyondTheScenesOwn) {
    Harness h;
    h.DataDir();
    h.BootFramework();
    auto content = CatalogueContent(R"({ "categoryButtons": [
        { "categoryName": "First" },
        { "categoryName": "Second", "tint": "#FF5A5F" },
        { "categoryName": "Third", "tint": "#3DDC97" } ] })");
    ShellCalls calls;
    SelectionFixture f(1, 2, R"({ "name": "CategoryButton",
        "components": [ { "type": "RectTransform", "sizeDelta": [200, 200] }, { "type": "Image" }, { "type": "Button" } ],
        "children": [ { "name": "Icon", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] })");
    h.Step(3);
    // One button belongs to the scene and the other two are built from the template, in the order
    // of their entries. That is why Second is child 1 and Third is child 2.
    ASSERT_EQ(f.content->ChildCount(), 3);
    SceneObject* second = f.content->GetChild(1)->Owner();
    EXPECT_EQ(second->Name(), "Category_Second");
    EXPECT_EQ(second->GetComponent<UIImage>()->color, Color::Hex(0xFF5A5F));
    EXPECT_EQ(f.handler->ButtonFor("Third"), f.content->GetChild(2)->Owner()->GetComponent<Button>());
    // A built button must also react like one the scene brought along, not just look right.
    f.handler->ButtonFor("Third")->Press();
    EXPECT_EQ(CategoryManager::SelectedCategory, "Third");
}
