#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "framework/GameSession.h"

#include "platform/assets/AssetHandle.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "shell/selection/BottomPanelObjFormat.h"
#include "shell/selection/CategoryButtons.h"

class Button;
class ScrollRect;
class UIImage;

// The toy phone's main screen in the selection scene: the scrolling grid of category buttons
// wired from the catalogue "Category.json", the bottom tab bar, the top (notification) bar, and
// two pieces of behaviour for a child coming back from an activity: the grid's scroll position
// comes back, and every third return is a chance to ask the parent for a rating.
//
// Buttons configured in the scene take the first catalogue entries in order; for each entry
// beyond them a button is built from `categoryButtonTemplate` into the grid, showing the
// entry's "icon" on its "tint", so an activity joins the grid with its catalogue entry alone.
class SelectionScreenHandler : public Component {
public:
    Ref<ScrollRect> scrollRect;
    std::vector<Ref<Button>> buttons;
    Ref<SceneObject> bottomPanelCanvas;
    std::vector<BottomPanelObjFormat> bottomPanelObjects;
    Ref<SceneObject> prevSelectedObject;
    int prevSelectObjIndex = 0;
    // Set by the game screen; from then on every visit here counts as a return from an activity.
    static inline bool& LoadingFromGameScreen = GameSession::Current().loadingFromGameScreen;
    static inline uint8_t& _rateUsCounter = GameSession::Current().rateUsCounter;
    int nativeRateUsCounter = 0;
    AssetHandle<TextAsset> _operationHandle;
    static constexpr const char* CATEGORY_JSON_FILE = "Category.json";
    // Vertical normalized position of the grid (0 bottom, 1 top) at the last activity press.
    static inline float& LastScrollPos = GameSession::Current().lastScrollPos;
    static void ResetStatics();
    Ref<SceneObject> selectionScreenBackButton;
    Ref<SceneObject> arScreeenBackButton;
    Ref<UIImage> notificatonPanelImage;
    Color selectionPanelColor = Color::Hex(0x4361EE);
    std::vector<Ref<SceneObject>> arObjects;
    std::vector<Ref<SceneObject>> otherObjects;
    TemplateRef categoryButtonTemplate;
    // Entries joined to the shipped catalogue at run time: the way tests reach activities that
    // exist for tests only and never show in the shipped grid.
    static inline std::vector<CategoryButtons::ButtonData> addedEntries;

    static SelectionScreenHandler* instance() { return _instance.Get(); }

    void SelectOptionInBottomPanel(int i);
    void BottomPanelCanvasVisibility(bool visible);
    static void BottomPanelVisibility(bool val);
    void HideAllBottomPanelObjects();
    void PrevScrollPos();
    void RateUsLogic();
    void ChangeNotificationPanelColor(Color colour);
    void ChangeNotificationPanelToOriginal();
    void SelectionScreenBackButtonVisibility(bool visible);
    void ARScreenBackButtonVisibility(bool visible);
    void ChangesForDifferentScreens(bool isArScreenOn);
    void OnBackButtonPress();
    // What the back key does here: presses the back control the screen shows (the feature
    // screen's, else the selection screen's); nothing when neither is up.
    void PressShownBackButton();
    void PlayButtonClickSound();

    // What a category button press does with its catalogue entry.
    void OnCategoryPressed(const CategoryButtons::ButtonData& e);
    // The button wired to the activity `categoryName`, once the catalogue is in.
    Button* ButtonFor(const std::string& categoryName) const;
    bool CatalogueWired() const { return _wired; }
    // The catalogue entries the grid's buttons were wired to, in the grid's order.
    const std::vector<CategoryButtons::ButtonData>& WiredEntries() const { return _wiredEntries; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(ClassBuilder<SelectionScreenHandler>& t);

private:
    Routine LoadCatalogue();
    void BuildMissingButtons(const CategoryButtons& catalogue);

    static inline Ref<SelectionScreenHandler> _instance;
    std::vector<CategoryButtons::ButtonData> _wiredEntries;
    bool _wired = false;
    bool _scrollRestoreAsked = false;
};
