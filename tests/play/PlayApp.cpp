/*
 * Boots the app for the play tests and answers the monkey's questions about it by reading the live
 * framework. Nothing about the screen is cached: each probe looks up the handlers again, since
 * scene switches replace objects, and takes a missing handler as "not there" rather than as an
 * error. The probes fall into three groups: whether touches are free, where a back or close
 * control is, and whether a press could pass the parental gate. The state kept between calls is
 * the turn of the next activity and the activity list SwitchTo reads once.
 */
#include "play/PlayApp.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "framework/CommonCanvasHandler.h"
#include "framework/GameScenes.h"
#include "framework/LoadingSceneHandler.h"
#include "framework/ParentalGateHandler.h"
#include "framework/PluginManager.h"
#include "framework/PopUpDialogHandler.h"
#include "framework/RateUsDialogHandler.h"
#include "framework/SceneHandler.h"
#include "framework/SettingsHandler.h"
#include "framework/TouchBlockHandler.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/system/DeviceInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"
#include "shell/gamehost/GameScreenHandler.h"
#include "shell/gamehost/GameSequenceHandler.h"
#include "shell/selection/CategoryButtons.h"
#include "shell/selection/CategoryManager.h"
#include "shell/selection/SelectionScreenHandler.h"
#include "support/Harness.h"
#include "support/MonkeyTargets.h"

namespace {
// Searches the persistent scene before the active one and returns the first match, or null. A
// match need not be visible, so callers that care, such as ShownGate, test that themselves.
template <class T>
T* Find() {
    for (Scene* scene : {SceneManager::PersistentScene(), SceneManager::ActiveScene()}) {
        if (!scene) continue;
        for (auto& root : scene->Roots())
            if (T* t = root->GetComponentInChildren<T>(true)) return t;
    }
    return nullptr;
}

// The digit a key types: what its label shows, as the gate writes it there.
int KeyDigit(const Button* key, size_t k) {
    SceneObject* o = key->Owner();
    if (o->ChildCount() > 0)
        if (auto* label = o->Child(0)->GetComponent<UIText>())
            if (label->GetText().size() == 1 && std::isdigit(static_cast<unsigned char>(label->GetText()[0])))
                return label->GetText()[0] - '0';
    // Without a one-digit label the key's position decides, in the order 1 to 9 and then 0: k = 0
    // gives 1, k = 8 gives 9, k = 9 gives 0.
    return static_cast<int>((k + 1) % 10);
}
ParentalGateHandler* ShownGate() {
    auto* gate = Find<ParentalGateHandler>();
    return gate && gate->parentalGate && gate->parentalGate->ActiveInHierarchy() ? gate : nullptr;
}

}  // namespace

namespace PlayApp {
namespace {
size_t gNextActivity = 0;  // a boot starts the round again, so a seed replays the same run
}  // namespace

void Boot(Harness& h, uint64_t seed) {
    gNextActivity = 0;
    CommandLine cl;
    cl.Set("--headless", "");
    cl.Set("--content-dir", Harness::ContentDir());
    cl.Set("--data-dir", h.DataDir());
    cl.Set("--seed", std::to_string(seed));
    // The environment must stand before scene 0 loads, so that the start-up scene already runs
    // with this seed and these directories.
    Application::SetUpEnvironment(cl, "toyphone");
    SceneManager::LoadScene(0);
}

std::vector<int> Scenes() {
    std::vector<int> out;
    for (int i = 1; i < FirstDemoScene; ++i)
        if (SceneManager::HasScene(i)) out.push_back(i);
    return out;
}

std::vector<std::string> Activities() {
    std::vector<std::string> out;
    std::ifstream in(Harness::ContentDir() + "/json/Category.json");
    std::stringstream text;
    text << in.rdbuf();
    // If the catalogue does not parse, the list stays empty, and SwitchTo then leaves the selected
    // category as it was.
    if (auto catalogue = CategoryButtons::Parse(text.str(), "Category.json"))
        for (const auto& entry : catalogue->categoryButtons)
            if (!entry.IsCrossPromotion()) out.push_back(entry.categoryName);
    return out;
}

namespace {
bool Blocked() {
    if (Input::TouchBlocked()) return true;
    auto* blocker = Find<TouchBlockHandler>();
    // Go by the use here, not the name: a true IsTouchEnabled counts as touches being held off.
    return blocker && blocker->IsTouchEnabled();
}
bool Switching() {
    auto* scenes = Find<SceneHandler>();
    return scenes && scenes->IsSwitching();
}
}  // namespace

bool Covered() {
    return Blocked() || Switching();
}

bool PressesHeldOff() {
    return Blocked() || Switching();
}

void SwitchTo(int index) {
    auto* scenes = Find<SceneHandler>();
    if (!scenes) return SceneManager::LoadScene(index);
    if (scenes->IsSwitching()) return;
    if (index != static_cast<int>(GameScenes::GameScene)) return scenes->SwitchScene(index);
    // As a tap on the grid does: the activity first, then the waiting switch the game screen ends.
    static const std::vector<std::string> activities = Activities();
    // The turn wraps around: with three activities the picks are 0, 1, 2, 0. It moves on only when
    // a switch to the game scene really starts, as the returns above come first.
    if (!activities.empty())
        CategoryManager::SelectedCategory = activities[gNextActivity++ % activities.size()];
    scenes->SwitchSceneAndWait(index);
}

int ActiveSceneIndex() {
    Scene* s = SceneManager::ActiveScene();
    return s ? s->BuildIndex() : -1;
}

bool AcceptedYear(const std::string& entered) {
    int year = 0;
    auto [end, ec] = std::from_chars(entered.data(), entered.data() + entered.size(), year);
    // The whole text must be a number: "19--" parses as 19 but stops at the first dash, so an
    // unfinished entry is never accepted. Empty or overflowing text fails through ec.
    if (ec != std::errc() || end != entered.data() + entered.size()) return false;
    int age = DeviceInfo::CurrentYear() - year;
    return age >= ParentalGateHandler::MinAge && age <= ParentalGateHandler::MaxAge;
}

std::optional<std::string> GateEntry() {
    if (auto* gate = ShownGate()) return gate->EnteredText();
    return std::nullopt;
}

std::optional<int> GateKeyAt(Vector2 screen) {
    auto* gate = ShownGate();
    if (!gate) return std::nullopt;
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll(screen, hits);
    // Only the front-most hit counts, so a key lying under something else is not reported.
    if (hits.empty()) return std::nullopt;
    // The event system gives the press to the front-most hit's handler, as here.
    SceneObject* pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hits[0].Object());
    for (size_t k = 0; k < gate->inputButtons.size(); ++k)
        if (Button* key = gate->inputButtons[k].Get(); key && key->Owner() == pressed)
            return KeyDigit(key, k);
    return std::nullopt;
}

std::optional<Vector2> PanelCloseButton() {
    Scene* persistent = SceneManager::PersistentScene();
    if (!persistent) return std::nullopt;
    for (auto& root : persistent->Roots())
        for (Button* b : root->GetComponentsInChildren<Button>()) {
            // A close button qualifies only if a tap at its own centre would reach it. That picks
            // the front-most panel, because the button of a panel underneath loses the raycast.
            if (b->Owner()->Name() != "CloseButton" || !b->IsInteractable()) continue;
            Vector2 at = MonkeyTargets::ScreenRect(dynamic_cast<RectTransform*>(b->GetTransform())).center();
            std::vector<RaycastResult> hits;
            EventSystem::RaycastAll(at, hits);
            if (!hits.empty() &&
                ExecuteEvents::GetEventHandler<IPointerClickHandler>(hits[0].Object()) == b->Owner())
                return at;
        }
    return std::nullopt;
}

bool MayPress(Vector2 screen, int pressesAhead) {
    auto entry = GateEntry();
    if (!entry) return true;
    // Only the press that fills the last empty slot answers.
    auto empty = std::count(entry->begin(), entry->end(), '-');
    // With "19--" and no presses ahead, two slots are empty and this press fills just one, so it
    // is free. With one press ahead it could be the last, and the checks below apply.
    if (empty == 0 || empty > pressesAhead + 1) return true;
    auto digit = GateKeyAt(screen);
    if (!digit) return true;
    // The digits of the presses ahead are unknown, so the finished year cannot be worked out and
    // any gate key is refused.
    if (pressesAhead > 0) return false;
    std::string completed = *entry;
    // Exactly one slot is empty here: "199-" and the key 0 give "1990", and the press is refused
    // if the gate would accept that year.
    completed[completed.find('-')] = static_cast<char>('0' + *digit);
    return !AcceptedYear(completed);
}

namespace {
std::optional<Vector2> Shown(SceneObject* o) {
    if (!o || !o->ActiveInHierarchy()) return std::nullopt;
    auto* b = o->GetComponent<Button>();
    if (!b || !b->IsInteractable()) return std::nullopt;
    // Clipping first keeps the point on the screen: a button from x = -80 to 20 has its centre at
    // -30, but its visible part has it at 10.
    Rect r = MonkeyTargets::ClipToScreen(
        MonkeyTargets::ScreenRect(dynamic_cast<RectTransform*>(o->GetTransform())));
    if (r.width <= 0 || r.height <= 0) return std::nullopt;
    return r.center();
}
}  // namespace

// The order matters: a panel lies over the screen, so its close button comes before any back
// button beneath it. A control that is hidden or not interactable falls through to the next.
std::optional<Vector2> BackButton() {
    if (auto close = PanelCloseButton()) return close;
    if (GameScreenHandler* g = GameScreenHandler::Instance())
        if (auto at = Shown(g->backButton.Get())) return at;
    if (SelectionScreenHandler* s = SelectionScreenHandler::instance()) {
        if (auto at = Shown(s->arScreeenBackButton.Get())) return at;
        if (auto at = Shown(s->selectionScreenBackButton.Get())) return at;
    }
    return std::nullopt;
}

// Wider than Covered: a panel slide or a celebration counts as well, even while touches are free.
bool Busy() {
    if (auto* scenes = Find<SceneHandler>(); scenes && scenes->IsBusy()) return true;
    if (CommonCanvasHandler* c = CommonCanvasHandler::Instance(); c && c->IsAnimating()) return true;
    if (LoadingSceneHandler* l = LoadingSceneHandler::Instance(); l && l->IsCovering()) return true;
    GameSequenceHandler* sequence = GameSequenceHandler::Instance();
    return sequence && sequence->IsEnding();
}

int PanelsShown() {
    CommonCanvasHandler* c = CommonCanvasHandler::Instance();
    PluginManager* pm = PluginManager::Instance();
    // Before the framework exists the count is 0, the same as with every panel closed.
    if (!c || !pm) return 0;
    int n = 0;
    if (pm->_parentalGateHandler) n += c->IsShown(pm->_parentalGateHandler->parentalGate.Get());
    if (pm->_settingsHandler) n += c->IsShown(pm->_settingsHandler->settings.Get());
    if (pm->_popUpDialogHandler) n += c->IsShown(pm->_popUpDialogHandler->popUpDailog.Get());
    if (pm->_rateUsDialogHandler) n += c->IsShown(pm->_rateUsDialogHandler->rateUsDialog.Get());
    return n;
}

std::string SwallowedBy(Vector2 screen) {
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll(screen, hits);
    if (hits.empty()) return "";
    CommonCanvasHandler* canvas = CommonCanvasHandler::Instance();
    // Under a shown panel the dimming background is meant to take taps, so it counts as a cover
    // only when no panel is up.
    bool panelUp = canvas && canvas->TopShownPanel();
    // The hit may be a child of the cover, so its ancestors are checked too. "Cover" and
    // "Background" count only under the expected parent; a match reads like
    // 'LoadingOverlay/Cover'.
    for (SceneObject* o = hits[0].Object(); o; o = o->Parent()) {
        const std::string& n = o->Name();
        SceneObject* parent = o->Parent();
        if (n == "TouchBlocker" || n == "Curtain" ||
            (n == "Cover" && parent && parent->Name() == "LoadingOverlay") ||
            (n == "Background" && !panelUp && parent && parent->Name() == "CommonCanvas"))
            return "'" + (parent ? parent->Name() + "/" : std::string()) + n + "'";
    }
    return "";
}

bool AllowedError(const std::string&) {
    return false;
}

Monkey::Probes Probes() {
    // These four are set by position and must follow the member order of Monkey::Probes; the rest
    // are set by name.
    Monkey::Probes p{Covered, MayPress, SwitchTo, AllowedError};
    p.pressesHeldOff = PressesHeldOff;
    p.backButton = BackButton;
    p.busy = Busy;
    p.panelsShown = PanelsShown;
    p.swallowedBy = SwallowedBy;
    return p;
}

}  // namespace PlayApp
