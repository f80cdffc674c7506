/*
 * Plays a whole session as one routine, Run, which waits for the app to reach a state, sends
 * finger gestures, and hands each named activity to PlayOne. Waits for a state go through WaitFor,
 * which on a timeout fails the run and sets _failedWait, so that callers can tell a timeout from
 * success. Finish is the single exit: it records the first result, stops the routines and may quit
 * the program. Update watches the session limit beside them, and Module starts it all from the
 * command line.
 */
#include "autoplay/Autoplayer.h"

#include <memory>
#include <sstream>

#include "autoplay/AutoplayFinger.h"
#include "autoplay/AutoplayHook.h"
#include "autoplay/TabAutoplayHook.h"
#include "framework/PluginManager.h"
#include "framework/RateUsDialogHandler.h"
#include "phone/ReceiveCalling_Manager.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "shell/ShellServices.h"
#include "shell/gamehost/GameScreenHandler.h"
#include "shell/home/HomeSelectionToggleController.h"
#include "shell/home/SelectionScreenPlayButton.h"
#include "shell/selection/SelectionScreenHandler.h"
#include "shell/selection/VelmiSelectionScreenAnimController.h"

namespace {
// Null for a null component and for one whose transform is not a UI rectangle. Run uses that null
// to aim at a world position instead.
RectTransform* RectOf(Component* c) {
    return c ? dynamic_cast<RectTransform*>(c->GetTransform()) : nullptr;
}

// The rectangle's corners on the screen.
Rect ScreenRect(const RectTransform* r) {
    Canvas* canvas = Canvas::RootCanvasOf(r->Owner());
    // Corners 0 and 2 are taken as opposite ones, and the minimum and the absolute difference keep
    // the size positive whichever way round they come. Without a canvas the corners count as
    // screen positions already.
    auto corners = r->GetWorldCorners();
    Vector2 a = canvas ? canvas->WorldToScreen(corners[0]) : Vector2(corners[0]);
    Vector2 b = canvas ? canvas->WorldToScreen(corners[2]) : Vector2(corners[2]);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// Both must be clear before a tap: touches let through, and no screen switch under way.
bool Settled() {
    return !ShellServices::IsTouchBlocked() && !ShellServices::IsSwitching();
}

// An animal ringing (or talking) covers the grid: a drag or a tap then goes to the call.
bool CallUp() {
    ReceiveCalling_Manager* call = ReceiveCalling_Manager::instance();
    return call && (call->IsRinging() || call->IsTalking());
}
}  // namespace

void Autoplayer::Reflect(ClassBuilder<Autoplayer>& t) {
    t.Field("category", &Autoplayer::category).Field("timeLimit", &Autoplayer::timeLimit);
}

Autoplayer* Autoplayer::Begin(const std::string& category, float timeLimit) {
    SceneObject* o = SceneObject::Create("Autoplayer");
    // The run crosses scene loads, and the object would otherwise go with the scene it was created
    // in.
    DontDestroyOnLoad(o);
    // Start comes with the next frame, so both fields are in place before Run reads them.
    auto* a = o->AddComponent<Autoplayer>();
    a->category = category;
    a->timeLimit = timeLimit;
    LogSink::Info("autoplay: playing \"" + category + "\"");
    return a;
}

void Autoplayer::Start() {
    // Set once for the session and not again between activities, so the limit covers the whole
    // list.
    _started = Time::Now();
    StartRoutine(Run());
}

void Autoplayer::Update() {
    // Checked beside the routines, so the limit also holds while one of them is inside a gesture
    // or a fixed pause. _step tells the log where the run stood.
    if (!_finished && Time::Now() - _started > timeLimit)
        Finish(false, "the time limit of " + std::to_string(static_cast<int>(timeLimit)) +
                          " s passed while " + _step);
}

void Autoplayer::Finish(bool ok, const std::string& why) {
    // The first result wins: a success that comes after the limit has passed, or a second failure,
    // changes nothing.
    if (_finished) return;
    _finished = true;
    _succeeded = ok;
    if (ok)
        LogSink::Info("autoplay: done: " + why);
    else
        LogSink::Error("autoplay: failed: " + why);
    // Finish is often called from inside one of these routines, so its callers return straight
    // after it rather than rely on this to cut them off.
    StopAllRoutines();
    if (quitWhenDone) Application::RequestQuit(ok ? 0 : 1);
}

// Polls the condition once a frame. It is tested before the clock, so one that already holds costs
// no frame. The string and the function are taken by value and so live in the routine's own frame
// across the waits; a condition that captures the caller's locals by reference depends on the
// caller awaiting this to its end. The routine returns no value, which is why callers test
// _failedWait after it.
Routine Autoplayer::WaitFor(std::string step, std::function<bool()> condition, float seconds) {
    _step = step;
    float until = Time::Now() + seconds;
    while (!condition()) {
        if (Time::Now() > until) {
            _failedWait = true;
            Finish(false, "gave up " + step);
            co_return;
        }
        co_await Wait::NextFrame{};
    }
}

Routine Autoplayer::TapUi(RectTransform* rect) {
    // No rectangle means no tap, and that alone does not fail the run.
    if (!rect) co_return;
    co_await AutoplayFinger::Tap(AutoplayFinger::ScreenOf(rect));
}

// Drags the list from the middle of its view until the button lies wholly inside it from bottom to
// top, measuring again after each drag because the glide adds a distance that is not known
// beforehand. It ends without failing the run when there is no list or after 30 drags; PlayOne
// goes on to the tap either way.
Routine Autoplayer::ScrollIntoView(RectTransform* button) {
    // Button and list may both be destroyed while a drag or a pause is awaited, so they are held
    // through Ref and tested again on every round.
    Ref<RectTransform> target(button);
    SelectionScreenHandler* screen = SelectionScreenHandler::instance();
    ScrollRect* scroll = screen ? screen->scrollRect.Get() : nullptr;
    if (!scroll) co_return;
    Ref<ScrollRect> view(scroll);
    for (int attempt = 0; attempt < 30 && target && view; ++attempt) {
        if (CallUp()) {
            co_await WaitFor("waiting for a call to end", [] { return !CallUp(); });
            if (_failedWait || !target || !view) co_return;
        }
        Rect shown = ScreenRect(view->ViewRect());
        Rect r = ScreenRect(target.Get());
        if (r.yMin() >= shown.yMin() && r.yMax() <= shown.yMax()) co_return;
        // A finger moving up brings what is below into view.
        // No further than the button is out of view, and slowly near it, so the list's glide
        // after the finger lifts does not carry the button out on the other side.
        const bool below = r.yMin() < shown.yMin();
        const float needed = below ? shown.yMin() - r.yMin() : r.yMax() - shown.yMax();
        // In a view 900 high, a button 100 below the edge gives min(450, 400, 140), a drag of 140
        // upwards; one 1000 below gives 400. The extra 40 means that a button out by a single
        // pixel still gets a real drag of 41.
        float step = std::min({shown.height * 0.5f, 400.f, needed + 40.f}) * (below ? 1.f : -1.f);
        Vector2 from = shown.center();
        // The drag is centred on the view and at most half its height, so both ends stay inside
        // the list.
        co_await AutoplayFinger::Drag(from - Vector2(0, step * 0.5f), from + Vector2(0, step * 0.5f),
                                      needed < 400.f ? 0.8f : 0.3f);
        // Gives the list time to glide before the button is measured again.
        co_await Wait::Seconds{0.8f};
    }
}

// Looks only at the selection screen's own object, and the first hook with the name wins. Null
// tells PlayOne to look for the name in the grid instead.
TabAutoplayHook* Autoplayer::TabHookFor(const std::string& name) const {
    SelectionScreenHandler* screen = SelectionScreenHandler::instance();
    if (!screen) return nullptr;
    for (TabAutoplayHook* hook : screen->Owner()->GetComponents<TabAutoplayHook>())
        if (hook->autoplayName == name) return hook;
    return nullptr;
}

// A tab opens no game screen, so there is no reveal to wait for, no celebration to count and no
// way back to tap: the activity is over when Play ends.
Routine Autoplayer::PlayTab(TabAutoplayHook* hook) {
    Ref<TabAutoplayHook> tab(hook);
    // A reference is enough here, because Run changes _playing only after PlayOne has returned.
    const std::string& name = _playing;
    _step = "tapping the tab of " + name;
    if (!tab->tabButton) co_return Finish(false, "the tab of \"" + name + "\" has no button");
    co_await TapUi(RectOf(tab->tabButton.Get()));
    // The tab gets half a second to open. The hook is tested again afterwards, since it may have
    // gone in the meantime.
    co_await Wait::Seconds{0.5f};
    if (!tab) co_return Finish(false, "the tab of \"" + name + "\" went away");
    _step = "playing " + name;
    // Started as a routine of its own rather than awaited, so that WaitFor can put a limit on it.
    RoutineHandle playing = tab->StartRoutine(tab->Play());
    co_await WaitFor(
        "playing " + name, [&] { return !playing.IsRunning(); }, timeLimit);
    if (_failedWait) co_return;
    if (!tab || !tab->played)
        co_return Finish(false, "\"" + name + "\" did not play: " + (tab ? tab->why : "its tab went away"));
    _played = "\"" + name + "\" was played on its tab of the selection screen";
}

Routine Autoplayer::WaitForQuietGrid() {
    // The entrance (icons popping in, the first-use scroll) runs with touches blocked at times;
    // the grid is ready once it has been quiet for a moment.
    float quietSince = -1;
    // quietSince is -1 while anything is going on and otherwise the time the quiet began. A
    // disturbance starts the count afresh: quiet from 10.0 to 11.5 and again from 12.0 ends the
    // wait at 14.0 at the earliest.
    co_await WaitFor("waiting for the selection screen", [&] {
        SelectionScreenHandler* s = SelectionScreenHandler::instance();
        HomeSelectionToggleController* c = HomeSelectionToggleController::instance();
        bool homeGone = !c || !c->homeScreenObject || !c->homeScreenObject->ActiveInHierarchy();
        auto* entrance = s ? s->GetComponent<VelmiSelectionScreenAnimController>() : nullptr;
        // A missing home controller or home object counts as the home screen being gone, and a
        // missing entrance animation as finished, but the selection screen itself must exist with
        // its catalogue wired.
        bool quiet = s && s->CatalogueWired() && homeGone && Settled() && !GameScreenHandler::Instance() &&
                     !(entrance && entrance->IsScrollingToEnd()) && !CallUp();
        if (!quiet)
            quietSince = -1;
        else if (quietSince < 0)
            quietSince = Time::Now();
        return quiet && Time::Now() - quietSince >= 2.f;
    });
}

// Returns at once when any link on the way to the dialog is missing or the dialog is not showing,
// so it can be called whether or not one is up.
Routine Autoplayer::CloseRateUsDialog() {
    PluginManager* plugins = PluginManager::Instance();
    RateUsDialogHandler* rateUs = plugins ? plugins->_rateUsDialogHandler.Get() : nullptr;
    SceneObject* dialog = rateUs ? rateUs->rateUsDialog.Get() : nullptr;
    if (!dialog || !dialog->ActiveInHierarchy()) co_return;
    _step = "closing the rate-us dialog";
    for (Button* b : dialog->GetComponentsInChildren<Button>())
        if (b->Owner()->Name() == "CloseButton") {
            // The loop is left after this tap, because the tap may change the dialog whose buttons
            // were listed before the await.
            co_await TapUi(RectOf(b));
            break;
        }
    co_await Wait::Seconds{1.f};
}

Routine Autoplayer::Run() {
    // Looked up afresh on each call, and null unless the home screen is active, so it serves both
    // as the condition of the wait and as the way to the button after the pause.
    auto playButton = [] {
        HomeSelectionToggleController* c = HomeSelectionToggleController::instance();
        SceneObject* home = c ? c->homeScreenObject.Get() : nullptr;
        return home && home->ActiveInHierarchy() ? home->GetComponentInChildren<SelectionScreenPlayButton>()
                                                 : nullptr;
    };
    co_await WaitFor("waiting for the home screen", [&] { return playButton() && Settled(); });
    if (_failedWait) co_return;
    co_await Wait::Seconds{0.5f};
    _step = "tapping play";
    if (SelectionScreenPlayButton* play = playButton()) {
        // The button may be a UI element or an object in the world, and its transform decides how
        // to aim.
        if (RectTransform* r = RectOf(play))
            co_await TapUi(r);
        else
            co_await AutoplayFinger::TapWorld(play->GetTransform()->Position());
    }
    co_await WaitForQuietGrid();
    if (_failedWait) co_return;

    std::vector<std::string> names;
    // "all" takes the grid's wired entries without the cross-promotions. Otherwise the text is
    // split at commas and empty pieces are dropped, so "Maze,,Bath" gives two names. Spaces are
    // kept as part of a name.
    if (category == "all") {
        if (SelectionScreenHandler* screen = SelectionScreenHandler::instance())
            for (const auto& entry : screen->WiredEntries())
                if (!entry.IsCrossPromotion()) names.push_back(entry.categoryName);
    } else {
        std::stringstream list(category);
        for (std::string name; std::getline(list, name, ',');)
            if (!name.empty()) names.push_back(name);
    }
    if (names.empty()) co_return Finish(false, "no activity to play in \"" + category + "\"");
    for (size_t i = 0; i < names.size(); ++i) {
        _playing = names[i];
        // The first round needs no wait, since the grid was found quiet just before the list was
        // made.
        if (i > 0) {
            co_await WaitForQuietGrid();
            if (_failedWait) co_return;
            // After some games the app asks for a rating on the grid: the player says no.
            co_await CloseRateUsDialog();
        }
        co_await PlayOne();
        // PlayOne returns no value and reports a failure only through Finish, so this flag decides
        // whether the next activity may start.
        if (_finished) co_return;
        if (names.size() > 1)
            LogSink::Info("autoplay: " + _played + " (" + std::to_string(i + 1) + " of " +
                          std::to_string(names.size()) + ")");
    }
    Finish(true, names.size() == 1
                     ? _played
                     : "the " + std::to_string(names.size()) + " activities were played in turn");
}

// Tab hooks are tried before the grid, so a name found in both is played on its tab. A grid
// activity goes through the tap on its button, the reveal of the game screen, the hook's Play, and
// the way back.
Routine Autoplayer::PlayOne() {
    const std::string name = _playing;
    SelectionScreenHandler* screen = SelectionScreenHandler::instance();
    if (TabAutoplayHook* tab = TabHookFor(name)) co_return co_await PlayTab(tab);
    Button* button = screen ? screen->ButtonFor(name) : nullptr;
    if (!button) co_return Finish(false, "there is no category \"" + name + "\" in the catalogue");
    // An animal may ring, or the rate-us dialog come up, just as the button is tapped, and the tap
    // answers nothing: once they are gone, the button is tapped again.
    for (int attempt = 0;; ++attempt) {
        _step = "scrolling to " + name;
        co_await ScrollIntoView(RectOf(button));
        _step = "tapping " + name;
        // Fetched again, because the button found earlier may have been replaced or destroyed
        // during the scroll.
        if (!(button = screen->ButtonFor(name)))
            co_return Finish(false, "the button of \"" + name + "\" went away");
        co_await TapUi(RectOf(button));
        const float until = Time::Now() + 8.f;
        while (!GameScreenHandler::Instance() && Time::Now() < until) co_await Wait::NextFrame{};
        // At most three taps, with up to 8 seconds for each. After the third the loop ends even
        // without a game screen, and the wait for the game screen below then decides the run.
        if (GameScreenHandler::Instance() || attempt == 2) break;
        co_await CloseRateUsDialog();
        co_await WaitForQuietGrid();
        if (_failedWait) co_return;
        // The screen and the button were both found before the waits above, so neither pointer is
        // used again without a new lookup.
        if (!(screen = SelectionScreenHandler::instance()) || !(button = screen->ButtonFor(name)))
            co_return Finish(false, "the button of \"" + name + "\" went away");
    }

    // Shared, so that the listener never writes into a routine that has ended.
    auto revealed = std::make_shared<bool>(false);
    // The reveal is an event and not a state that could be polled, so the listener keeps it as a
    // flag for the condition below.
    const int listener =
        GameScreenHandler::OnSceneReveal.AddListener(Ref<Object>(this), [revealed] { *revealed = true; });
    co_await WaitFor("waiting for the game screen",
                     [&] { return GameScreenHandler::Instance() && *revealed && Settled(); });
    GameScreenHandler::OnSceneReveal.RemoveListener(listener);
    if (_failedWait) co_return;
    GameScreenHandler* game = GameScreenHandler::Instance();
    SceneObject* activity = game->Activity();
    if (!activity) co_return Finish(false, "the activity \"" + name + "\" did not load");
    AutoplayHook* hook = activity->GetComponentInChildren<AutoplayHook>();
    if (!hook) co_return Finish(false, "the activity \"" + name + "\" has no AutoplayHook");

    // Done once the hook has made its last move, something was celebrated, and the celebrations
    // have stopped coming (a sequence celebrates each of its games, then itself); or, for a hook
    // that judges itself, once it says it played.
    const int before = GameScreenHandler::CelebrationCount();
    // Copied now because the closing message needs it after the activity, and the hook with it,
    // may be gone.
    const bool judgesItself = hook->judgesItself;
    Ref<AutoplayHook> self(hook);
    RoutineHandle playing = hook->StartRoutine(hook->Play());
    if (judgesItself) {
        co_await WaitFor(
            "playing " + name, [&] { return !playing.IsRunning(); }, timeLimit);
        if (_failedWait) co_return;
        if (!self || !self->played)
            co_return Finish(false, "\"" + name + "\" did not play: " + (self ? self->why : "it went away"));
    } else {
        int seen = before;
        float lastCelebration = Time::Now();
        co_await WaitFor(
            "waiting for the celebration",
            [&] {
                // Each new celebration restarts the calm of 2.5 seconds: with celebrations at 10 s
                // and 12 s the wait ends at 14.5 s at the earliest, and later if Play is still
                // running.
                if (GameScreenHandler::CelebrationCount() != seen) {
                    seen = GameScreenHandler::CelebrationCount();
                    lastCelebration = Time::Now();
                }
                GameScreenHandler* g = GameScreenHandler::Instance();
                // A screen that takes the child back by itself after its celebration is done too.
                if (seen > before && (!g || g->IsLeaving())) return true;
                return !playing.IsRunning() && seen > before && Time::Now() - lastCelebration >= 2.5f;
            },
            timeLimit);
        if (_failedWait) co_return;
    }
    // Fetched again, since the screen may have closed during the wait. One that is gone or already
    // leaving needs no tap.
    game = GameScreenHandler::Instance();
    if (game && !game->IsLeaving()) {
        _step = "tapping back";
        if (!game->backButton) co_return Finish(false, "the game screen has no back button");
        co_await TapUi(RectOf(game->backButton->GetTransform()));
    }
    // Coming back is part of the result: an activity that celebrated but does not return to the
    // grid fails the run.
    co_await WaitFor("waiting to be back on the selection screen", [] {
        return !GameScreenHandler::Instance() && SelectionScreenHandler::instance() && Settled();
    });
    if (_failedWait) co_return;
    _played = "\"" + name + "\" was played " + (judgesItself ? "through" : "to its celebration") +
              std::string(" and back to the selection screen");
}

AppModule Autoplayer::Module() {
    return {
        .name = "autoplay",
        .flags = {{"--autoplay", "NAME",
                   "play the activity NAME from the splash to its celebration and back, then exit (0 when it "
                   "got there); several, comma-separated, or \"all\" play one after another"},
                  {"--autoplay-seconds", "S", "time limit of --autoplay in game seconds (300)"}},
        // The player joins with the first scene, so it sees the run from the splash on.
        .init =
            [](const CommandLine& cl) {
                // Without the flag nothing is registered, and the program starts as usual.
                if (!cl.Has("--autoplay")) return true;
                std::string name = cl.Get("--autoplay");
                float limit = static_cast<float>(cl.GetFloat("--autoplay-seconds", 300));
                // The listener stays registered and hears later scene loads too, so this flag lets
                // only the first one create a player. It is shared because the listener outlives
                // this function.
                auto begun = std::make_shared<bool>(false);
                SceneManager::sceneLoaded.AddListener([name, limit, begun](Scene*) {
                    if (*begun) return;
                    *begun = true;
                    Autoplayer::Begin(name, limit);
                });
                return true;
            },
    };
}
