/*
 * Runs the selection scene from its first frame to the switch into an activity. Awake hides the
 * tabs, then Start hooks up the tab buttons and starts LoadCatalogue, which waits for the
 * catalogue, sorts it, builds the buttons that are lacking and ties each button to its entry. A
 * press ends in OnCategoryPressed, which opens a link behind the parental gate or stores the
 * choice and switches scene. The scroll position, the return flag and the rating counter live in
 * GameSession, not in this component.
 */
#include "shell/selection/SelectionScreenHandler.h"

#include "framework/GameConstants.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Sprite.h"
#include "platform/system/Preferences.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIImage.h"
#include "shell/ShellServices.h"
#include "shell/gamehost/GameAnalytics.h"
#include "shell/selection/CategoryManager.h"

namespace {
// Null when the tab has no button or the button has no child. SetActive below accepts null, so
// callers pass the result on unchecked.
SceneObject* Highlight(const BottomPanelObjFormat& tab) {
    Button* b = tab.bottomButton.Get();
    return b && b->Owner()->ChildCount() > 0 ? b->Owner()->Child(0) : nullptr;
}

void SetActive(SceneObject* o, bool active) {
    if (o) o->SetActive(active);
}

const Color kGrownUpsTile = Color::Hex(0xF4F1EA);

// False for an empty text as well as for one the codec refuses, so the caller needs just one
// fallback colour.
bool ParseColour(const std::string& text, Color& out) {
    if (text.empty()) return false;
    LoadContext ctx;
    return FieldCodec<Color>::Read(Json::String(text), out, ctx);
}
}  // namespace

void SelectionScreenHandler::Reflect(ClassBuilder<SelectionScreenHandler>& t) {
    t.Field("scrollRect", &SelectionScreenHandler::scrollRect)
        .Field("buttons", &SelectionScreenHandler::buttons)
        .Field("bottomPanelCanvas", &SelectionScreenHandler::bottomPanelCanvas)
        .Field("bottomPanelObjects", &SelectionScreenHandler::bottomPanelObjects)
        .Field("selectionScreenBackButton", &SelectionScreenHandler::selectionScreenBackButton)
        .Field("arScreeenBackButton", &SelectionScreenHandler::arScreeenBackButton)
        .Field("notificatonPanelImage", &SelectionScreenHandler::notificatonPanelImage)
        .Field("selectionPanelColor", &SelectionScreenHandler::selectionPanelColor)
        .Field("arObjects", &SelectionScreenHandler::arObjects)
        .Field("otherObjects", &SelectionScreenHandler::otherObjects)
        .Field("categoryButtonTemplate", &SelectionScreenHandler::categoryButtonTemplate)
        .Method("SelectOptionInBottomPanel", &SelectionScreenHandler::SelectOptionInBottomPanel)
        .Method("BottomPanelCanvasVisibility", &SelectionScreenHandler::BottomPanelCanvasVisibility)
        .Method("HideAllBottomPanelObjects", &SelectionScreenHandler::HideAllBottomPanelObjects)
        .Method("PrevScrollPos", &SelectionScreenHandler::PrevScrollPos)
        .Method("ChangeNotificationPanelToOriginal",
                &SelectionScreenHandler::ChangeNotificationPanelToOriginal)
        .Method("SelectionScreenBackButtonVisibility",
                &SelectionScreenHandler::SelectionScreenBackButtonVisibility)
        .Method("ARScreenBackButtonVisibility", &SelectionScreenHandler::ARScreenBackButtonVisibility)
        .Method("ChangesForDifferentScreens", &SelectionScreenHandler::ChangesForDifferentScreens)
        .Method("OnBackButtonPress", &SelectionScreenHandler::OnBackButtonPress)
        .Method("PlayButtonClickSound", &SelectionScreenHandler::PlayButtonClickSound);
}

void SelectionScreenHandler::Awake() {
    // The first instance keeps the static reference while it lives. OnDestroy clears it only if it
    // points to the object being destroyed, so a second copy going away does not unset the first.
    if (!_instance) _instance = this;
    HideAllBottomPanelObjects();
    BottomPanelCanvasVisibility(false);
    if (LoadingFromGameScreen) {
        ShellServices::PauseActivityMusic();
        ShellServices::PlayBgMusic();
    }
    // Hides the set that does not apply: otherObjects where AR is supported, arObjects where it is
    // not.
    for (auto& o : GameConstants::isArSupported ? otherObjects : arObjects) SetActive(o.Get(), false);
}

void SelectionScreenHandler::OnDestroy() {
    if (_instance.Get() == this) _instance = nullptr;
    if (_operationHandle.IsValid()) _operationHandle.Release();
}

void SelectionScreenHandler::Start() {
    ChangeNotificationPanelToOriginal();
    for (int i = 0; i < static_cast<int>(bottomPanelObjects.size()); ++i) {
        Button* b = bottomPanelObjects[static_cast<size_t>(i)].bottomButton.Get();
        if (!b) continue;
        b->onClick.AddListener(Ref<Object>(this), [this, i] {
            PlayButtonClickSound();
            // The tab already shown stays as it is: reselecting it would rerun its screen's
            // entrance and, for the phone's features, count a second visit.
            SceneObject* shown = prevSelectedObject.Get();
            // The index alone is not enough: it starts at 0 with nothing shown, so the first press
            // on tab 0 would be ignored. The object must also exist and be active.
            if (i == prevSelectObjIndex && shown && shown->ActiveSelf()) return;
            SelectOptionInBottomPanel(i);
        });
    }
    StartRoutine(LoadCatalogue());
}

Routine SelectionScreenHandler::LoadCatalogue() {
    _operationHandle = ShellServices::LoadAsset<TextAsset>(CATEGORY_JSON_FILE);
    // The wiring below waits for the load; until then CatalogueWired() is false and ButtonFor
    // returns null.
    co_await _operationHandle.Wait();
    auto asset = _operationHandle.Result();
    if (_operationHandle.Status() != AsyncOperationStatus::Succeeded || !asset) {
        LogSink::Error(std::string("SelectionScreenHandler: the catalogue ") + CATEGORY_JSON_FILE +
                       " did not load; the category buttons stay unwired");
        co_return;
    }
    std::optional<CategoryButtons> catalogue = CategoryButtons::Parse(asset->text, CATEGORY_JSON_FILE);
    if (!catalogue) co_return;
    // Joined before the sort, so that an added activity lands ahead of the cross-promotion links
    // and not behind them.
    catalogue->categoryButtons.insert(catalogue->categoryButtons.end(), addedEntries.begin(),
                                      addedEntries.end());
    catalogue->SortForGrid();
    // Must come before the wiring, because it lengthens `buttons` and the loop below has to reach
    // the new ones.
    BuildMissingButtons(*catalogue);
    const auto& entries = catalogue->categoryButtons;
    if (entries.size() < buttons.size())
        LogSink::Error(std::string("SelectionScreenHandler: ") + CATEGORY_JSON_FILE + " has " +
                       std::to_string(entries.size()) + " entries for " + std::to_string(buttons.size()) +
                       " buttons; the buttons without an entry stay unwired");
    _wiredEntries.clear();
    for (size_t k = 0; k < buttons.size() && k < entries.size(); ++k) {
        Button* b = buttons[k].Get();
        // Stored even when the button is gone, so that _wiredEntries[k] stays in step with
        // buttons[k]; ButtonFor looks up one by the index of the other.
        _wiredEntries.push_back(entries[k]);
        if (!b) continue;
        // Clears earlier listeners first, so that one press does not run two actions.
        b->onClick.RemoveAllListeners();
        // The entry is captured by copy, because the catalogue is local to this routine and no
        // longer exists when the press comes.
        b->onClick.AddListener(Ref<Object>(this), [this, e = entries[k]] { OnCategoryPressed(e); });
    }
    _wired = true;
    // The grid may have grown since the scroll position was restored.
    if (_scrollRestoreAsked) PrevScrollPos();
}

void SelectionScreenHandler::BuildMissingButtons(const CategoryButtons& catalogue) {
    ScrollRect* scroll = scrollRect.Get();
    if (catalogue.categoryButtons.size() <= buttons.size() || !categoryButtonTemplate || !scroll ||
        !scroll->content)
        return;
    // Starts after the scene's own buttons: with 6 buttons and 9 entries, k runs from 6 to 8, and
    // each new button is appended at the index of its entry.
    for (size_t k = buttons.size(); k < catalogue.categoryButtons.size(); ++k) {
        const auto& e = catalogue.categoryButtons[k];
        SceneObject* o = Instantiate(*categoryButtonTemplate.Get(), scroll->content.Get());
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        // The same template would fail for the remaining entries too, so the useless object is
        // destroyed and building ends here.
        if (!b) {
            LogSink::Error("SelectionScreenHandler: " + categoryButtonTemplate.address + " has no Button");
            if (o) Destroy(o);
            return;
        }
        o->SetName("Category_" + e.categoryName);
        Color tint;
        // A link out of the app wears the plain grown-ups' tile, whatever its entry asks for, so
        // that it is never mistaken for a game.
        if (e.IsCrossPromotion())
            tint = kGrownUpsTile;
        else if (!ParseColour(e.tint, tint))
            tint = Color::Hex(0xFFFFFF);
        if (auto* image = o->GetComponent<UIImage>()) image->color = tint;
        // Set both ways, so the result does not depend on whether the template has this child
        // switched on.
        SetActive(o->FindChild("GrownUps"), e.IsCrossPromotion());
        if (SceneObject* icon = o->FindChild("Icon"); icon && !e.icon.empty())
            if (auto* image = icon->GetComponent<UIImage>()) image->sprite = Sprite::Load(e.icon);
        buttons.emplace_back(b);
    }
}

void SelectionScreenHandler::OnCategoryPressed(const CategoryButtons::ButtonData& e) {
    if (e.IsCrossPromotion()) {
        PlayButtonClickSound();
        GameAnalytics::MoreApps(e.moreAppName);
        // A store page is outside the app: only a grown-up gets there.
        ShellServices::ShowParentalGate([url = e.categoryType] { UrlOpener::Open(url); });
        return;
    }
    PlayButtonClickSound();
    // A press during a switch still clicks, but must not replace SelectedCategory, which the game
    // screen is about to read.
    if (ShellServices::IsSwitching()) return;
    // Stored before the switch is asked for, so the choice is in place when the game screen looks
    // for it.
    CategoryManager::SelectedCategory = e.categoryName;
    ShellServices::SwitchSceneAndWait(GameScenes::GameScene);
    if (ScrollRect* s = scrollRect.Get()) LastScrollPos = s->VerticalNormalizedPosition();
}

// Searches in grid order, so the first entry wins if a name occurs twice. Null when no entry
// matches or the matching button no longer exists.
Button* SelectionScreenHandler::ButtonFor(const std::string& categoryName) const {
    for (size_t k = 0; k < _wiredEntries.size(); ++k)
        if (_wiredEntries[k].categoryName == categoryName) return buttons[k].Get();
    return nullptr;
}

void SelectionScreenHandler::SelectOptionInBottomPanel(int i) {
    if (i < 0 || i >= static_cast<int>(bottomPanelObjects.size())) {
        LogSink::Error("SelectionScreenHandler: there is no tab " + std::to_string(i) + " (" +
                       std::to_string(bottomPanelObjects.size()) + " tabs)");
        return;
    }
    // The old tab goes off before the new one comes on, and the order matters for
    // SelScreenBottomPanelHandler. Going from Camera to Chatting, the old screen's OnDisable
    // allows calls and the new one's OnEnable then stops them; the other way round, calls would
    // stay allowed over the chat.
    if (prevSelectedObject) {
        SetActive(prevSelectedObject.Get(), false);
        if (prevSelectObjIndex >= 0 && prevSelectObjIndex < static_cast<int>(bottomPanelObjects.size()))
            SetActive(Highlight(bottomPanelObjects[static_cast<size_t>(prevSelectObjIndex)]), false);
    }
    const BottomPanelObjFormat& tab = bottomPanelObjects[static_cast<size_t>(i)];
    SetActive(tab.bottomObject.Get(), true);
    SetActive(Highlight(tab), true);
    prevSelectedObject = tab.bottomObject;
    prevSelectObjIndex = i;
}

void SelectionScreenHandler::BottomPanelCanvasVisibility(bool visible) {
    LogSink::Info(std::string("Bottom panel visible: ") + (visible ? "true" : "false"));
    SetActive(bottomPanelCanvas.Get(), visible);
}

// Lets callers without a reference reach the current screen; does nothing when there is no
// instance.
void SelectionScreenHandler::BottomPanelVisibility(bool val) {
    if (SelectionScreenHandler* s = instance()) s->BottomPanelCanvasVisibility(val);
}

void SelectionScreenHandler::HideAllBottomPanelObjects() {
    for (const BottomPanelObjFormat& tab : bottomPanelObjects) {
        SetActive(Highlight(tab), false);
        SetActive(tab.bottomObject.Get(), false);
    }
}

void SelectionScreenHandler::PrevScrollPos() {
    // Remembered for LoadCatalogue, which restores again after building buttons: the position is a
    // fraction of the scroll range, so in a longer grid the same value means another place.
    _scrollRestoreAsked = true;
    if (ScrollRect* s = scrollRect.Get()) {
        s->SetVerticalNormalizedPosition(LastScrollPos);
        // Ends any scrolling still under way, which would carry the grid off the restored
        // position.
        s->StopMovement();
    }
}

// Calls 1 and 2 only raise the session's counter; the third resets it and asks, unless "Rated" is
// set. The stored count then picks the dialog: at 0, 1 and 2 the native one is opened and the
// count goes up, and from 3 on OpenRateUsDialog is used. So returns 3, 6 and 9 get the native
// dialog and return 12 the other, if all fall in one session.
void SelectionScreenHandler::RateUsLogic() {
    if (!LoadingFromGameScreen) return;
    Preferences& prefs = Preferences::Shared();
    nativeRateUsCounter = prefs.GetInt("NativeCounterPref", 0);
    if (++_rateUsCounter < 3) return;
    _rateUsCounter = 0;
    if (prefs.GetInt("Rated", 0) != 0) {
        LogSink::Info("Already Rated");
        return;
    }
    if (nativeRateUsCounter > 2) {
        ShellServices::OpenRateUsDialog();
        return;
    }
    ShellServices::OpenNativeRateUs();
    prefs.SetInt("NativeCounterPref", nativeRateUsCounter + 1);
}

void SelectionScreenHandler::ChangeNotificationPanelColor(Color colour) {
    if (UIImage* image = notificatonPanelImage.Get()) image->color = colour;
}

void SelectionScreenHandler::ChangeNotificationPanelToOriginal() {
    ChangeNotificationPanelColor(selectionPanelColor);
}

void SelectionScreenHandler::SelectionScreenBackButtonVisibility(bool visible) {
    LogSink::Info(std::string("Selection screen back button visible: ") + (visible ? "true" : "false"));
    SetActive(selectionScreenBackButton.Get(), visible);
}

void SelectionScreenHandler::ARScreenBackButtonVisibility(bool visible) {
    LogSink::Info(std::string("Feature screen back button visible: ") + (visible ? "true" : "false"));
    SetActive(arScreeenBackButton.Get(), visible);
}

// One flag gives the two back buttons opposite states, so the selection screen's and the feature
// screen's are not both switched on.
void SelectionScreenHandler::ChangesForDifferentScreens(bool isArScreenOn) {
    BottomPanelCanvasVisibility(!isArScreenOn);
    SelectionScreenBackButtonVisibility(!isArScreenOn);
    ARScreenBackButtonVisibility(isArScreenOn);
}

void SelectionScreenHandler::OnBackButtonPress() {
    PlayButtonClickSound();
    ShellServices::SwitchScene(GameScenes::SelectionScene);
    // The flag is not a member of this component, so it is not lost with this screen when the
    // scene changes.
    GameConstants::isShowHomeScreen = true;
}

void SelectionScreenHandler::PressShownBackButton() {
    // A button that is hidden or not interactable is passed over and the next one tried. The
    // return right after the press keeps one back key from pressing both.
    for (SceneObject* back : {arScreeenBackButton.Get(), selectionScreenBackButton.Get()})
        if (back && back->ActiveInHierarchy())
            if (auto* button = back->GetComponent<Button>(); button && button->IsInteractable()) {
                button->Press();
                return;
            }
}

void SelectionScreenHandler::PlayButtonClickSound() {
    ShellServices::PlaySound(CommonSound::ButtonClick);
}

// Clears just the added entries. The other statics, such as LastScrollPos, are references into
// GameSession and keep their values here.
void SelectionScreenHandler::ResetStatics() {
    addedEntries.clear();
}
