/*
 * Builds the smallest selection screen the handler can run on, so tests need no built scene. The
 * constructor creates the canvas, grid, bars and tabs first, then wires them into a handler on a
 * switched-off object, and finally switches it on. Whatever the handler reads while waking, such
 * as the AR flag or the mark for a return from an activity, must be set before the fixture is
 * constructed. The fixture keeps plain pointers to scene objects and does not remove them by
 * itself.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIImage.h"
#include "shell/ShellServices.h"
#include "shell/selection/SelScreenBottomPanelHandler.h"
#include "shell/selection/SelectionScreenHandler.h"
#include "support/ShellSupport.h"

// A selection screen built in code: a 400x600 scrolling grid of 200x200 buttons in two columns
// (five rows is taller than the view), `tabs` tabs whose buttons carry their highlight as first
// child, a top bar image, two back buttons and an AR entry with its replacement. The handler's
// object wakes once everything is wired, as a scene's would.
struct SelectionFixture {
    explicit SelectionFixture(int buttonCount, int tabs = 4, const std::string& buttonTemplate = "") {
        Screen::SetSize(720, 1280);
        // Reuses an event system that is already there, for instance when a second fixture is
        // built in the same test.
        if (!EventSystem::Current()) SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        canvas = SceneObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<Canvas>()->UpdateRectTransform();
        // 400 units hold exactly two 200-wide columns and 600 units show three rows, so scrolling
        // needs at least seven buttons.
        SceneObject* view = Box(canvas, "Grid", {160, 300, 400, 600});
        view->AddComponent<UIImage>()->color = Color::Clear();
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->inertia = false;
        content = Rt(SceneObject::CreateWith<RectTransform>("Content", view->GetTransform()));
        // Stretched across the top edge with its pivot there, so added rows extend the content
        // downwards and the first row stays at the top.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        auto* grid = content->Owner()->AddComponent<GridLayoutGroup>();
        grid->cellSize = {200, 200};
        grid->constraint = GridConstraint::FixedColumnCount;
        grid->constraintCount = 2;
        // The height comes from the grid at layout time: ten buttons make five rows, 1000 units,
        // of which 400 lie outside the view. Scroll positions mean little until a layout has run.
        content->Owner()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
        scroll->content = content;
        for (int i = 0; i < buttonCount; ++i) {
            SceneObject* b = SceneObject::CreateWith<RectTransform>("Button" + std::to_string(i), content);
            b->AddComponent<UIImage>();
            buttons.push_back(b->AddComponent<Button>());
        }
        topBar = Box(canvas, "TopBar", {0, 1180, 720, 100})->AddComponent<UIImage>();
        backButton = Box(canvas, "Back", {0, 1180, 100, 100});
        featureBack = Box(canvas, "FeatureBack", {0, 1180, 100, 100});
        featureBack->SetActive(false);
        arEntry = Box(canvas, "AR", {0, 0, 10, 10});
        noArEntry = Box(canvas, "NoAR", {0, 0, 10, 10});
        bar = Box(canvas, "BottomBar", {0, 0, 720, 150});
        for (int i = 0; i < tabs; ++i) {
            // Tabs sit side by side, 150 wide: four end at 600 of the bar's 720, while a fifth
            // would reach 750 and stick out.
            SceneObject* b = Box(bar, "Tab" + std::to_string(i), {i * 150.f, 0, 150, 150});
            b->AddComponent<UIImage>();
            tabButtons.push_back(b->AddComponent<Button>());
            highlights.push_back(Box(b, "Selected", {0, 0, 150, 150}));
            SceneObject* s = Box(canvas, "TabScreen" + std::to_string(i), {0, 150, 720, 1000});
            s->SetActive(false);
            screens.push_back(s);
        }

        root = SceneObject::Create("SelectionScreen");
        // Must happen before the handler is added; on an active object the handler could wake with
        // empty references.
        root->SetActive(false);
        handler = root->AddComponent<SelectionScreenHandler>();
        handler->scrollRect = scroll;
        for (Button* b : buttons) handler->buttons.emplace_back(b);
        handler->bottomPanelCanvas = bar;
        // Button and screen i form one entry, so the index passed to SelectOptionInBottomPanel is
        // also the index into tabButtons, highlights and screens.
        for (int i = 0; i < tabs; ++i)
            handler->bottomPanelObjects.push_back({Ref<Button>(tabButtons[i]), Ref<SceneObject>(screens[i])});
        handler->selectionScreenBackButton = backButton;
        handler->arScreeenBackButton = featureBack;
        handler->notificatonPanelImage = topBar;
        handler->selectionPanelColor = Color::Hex(0x2EC4F1);
        // The two lists are alternatives: the handler shows one and hides the other, depending on
        // GameConstants::isArSupported.
        handler->arObjects = {Ref<SceneObject>(arEntry)};
        handler->otherObjects = {Ref<SceneObject>(noArEntry)};
        // Without a template the grid holds just the buttons made above; with one, the handler can
        // make its buttons from the catalogue.
        if (!buttonTemplate.empty()) {
            handler->categoryButtonTemplate.address = "CategoryButton.json";
            handler->categoryButtonTemplate.templ = Template::FromText(buttonTemplate, "CategoryButton.json");
        }
        // The handler wakes here, inside the constructor, so its first changes are visible to a
        // test before any frame is stepped.
        root->SetActive(true);
    }

    void Destroy() {
        // The handler's object goes before the canvas it refers to. After this the fixture's
        // pointers are dangling and must not be used.
        for (SceneObject* o : {root, canvas}) DestroyImmediate(o);
    }

    static SceneObject* Box(SceneObject* parent, const std::string& name, Rect r) {
        SceneObject* o = SceneObject::CreateWith<RectTransform>(name, parent->GetTransform());
        auto* rt = Rt(o);
        // Anchors and pivot at the lower left make the rectangle plain parent coordinates: the top
        // bar at y 1180 with height 100 ends at 1280, the height of the screen set above.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({r.width, r.height});
        rt->SetAnchoredPosition({r.x, r.y});
        return o;
    }
    // Gives null for an object whose transform is not a RectTransform; callers here create theirs
    // with one.
    static RectTransform* Rt(SceneObject* o) { return dynamic_cast<RectTransform*>(o->GetTransform()); }

    SceneObject* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Button*> buttons;
    UIImage* topBar = nullptr;
    SceneObject *backButton = nullptr, *featureBack = nullptr, *arEntry = nullptr, *noArEntry = nullptr;
    SceneObject* bar = nullptr;
    std::vector<Button*> tabButtons;
    std::vector<SceneObject*> highlights, screens;
    SceneObject* root = nullptr;
    SelectionScreenHandler* handler = nullptr;
};

// A catalogue text as the only Json asset of a content folder of its own.
inline TempContent CatalogueContent(const std::string& text) {
    // The first list holds the file and its text, the second the index entry that leads to it. The
    // file path has to be the same in both.
    return TempContent({{"json/Category.json", text}},
                       {{"Assets/Json/json/Category.json", "TextAsset", "Json", "json/Category.json"}});
}
