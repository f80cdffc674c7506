/*
 * Plays random but repeatable gestures against the running app and checks the app's state after
 * every frame. Run picks gestures until the time or the failure allowance is used up, and forces a
 * scene switch when a visit is over. A gesture queues touches or keys and passes time through
 * Frame, which steps the harness and calls Check; what Check finds goes to Fail, and Report prints
 * it with the seed. The random choices come from one generator, so an added, dropped or reordered
 * draw changes the rest of a seed's run.
 */
#include "support/Monkey.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/system/UrlOpener.h"
#include "support/Harness.h"
#include "support/MonkeyBudget.h"

#ifdef TOYPHONE_MONKEY_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace {
// What a crash report needs to be replayed; written from a signal handler, so plain chars only.
struct CrashNote {
    bool active = false;
    uint64_t seed = 0;
    uint64_t frame = 0;
    char gesture[200] = {};
} gNote;

// The text is formatted into a stack buffer and goes straight to file descriptor 2, past the stdio
// buffers. snprintf returns the length it wanted, which can exceed the buffer, hence the cap at
// 319: 320 bytes less the terminator.
void WriteCrashNote() {
    if (!gNote.active) return;
    char buf[320];
    int n = std::snprintf(buf, sizeof buf, "\nmonkey: died with seed %llu at frame %llu, last: %s\n",
                          static_cast<unsigned long long>(gNote.seed),
                          static_cast<unsigned long long>(gNote.frame), gNote.gesture);
    if (n > 0 && write(2, buf, static_cast<size_t>(std::min(n, 319))) < 0) return;
}

#ifndef TOYPHONE_MONKEY_SANITIZED
// The default action is restored before the signal is raised again, so the process still dies of
// the same signal and its parent sees the true cause. With the handler left in place, the raise
// would only bring control back here.
void OnFatalSignal(int sig) {
    WriteCrashNote();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}
#endif

// Handlers belong to the process, so a second Monkey must not install them again. A sanitizer
// build reports fatal errors itself, and the note is hooked onto its death callback instead of
// replacing its signal handlers.
void InstallCrashNote() {
    static bool installed = false;
    if (installed) return;
    installed = true;
#ifdef TOYPHONE_MONKEY_SANITIZED
    __sanitizer_set_death_callback(WriteCrashNote);
#else
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, OnFatalSignal);
#endif
}

// Positions count as the same within half a pixel on each axis, since float coordinates may not
// come back exactly as they were sent.
bool Near(Vector2 a, Vector2 b) {
    return std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) < 0.5f;
}

std::string Point(Vector2 p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
    return buf;
}

std::string SceneName() {
    Scene* s = SceneManager::ActiveScene();
    return s ? "'" + s->Name() + "' (" + std::to_string(s->BuildIndex()) + ")" : "none";
}
}  // namespace

// The load listener only stores the scene's index, and the next Check acts on it once the frame's
// step is over. A null scene is stored as -1, which differs from the -2 that Check uses for no
// load waiting. The seed is flushed at once so that it is on record even if the process dies.
Monkey::Monkey(Harness& h, uint64_t seed, Probes probes, Limits limits)
    : _h(h), _seed(seed), _probes(std::move(probes)), _limits(limits), _rng(seed) {
    InstallCrashNote();
    gNote.active = true;
    gNote.seed = seed;
    UrlOpener::SetRecorder([this](const std::string& url) { _urls.push_back(url); });
    _loadListener = SceneManager::sceneLoaded.AddListener([this](Scene* s) {
        ++_stats.sceneLoads;
        _loadedIndex = s ? s->BuildIndex() : -1;
    });
    std::printf("monkey: seed %llu\n", static_cast<unsigned long long>(seed));
    std::fflush(stdout);
}

// The load listener and the URL recorder both capture this object, so neither may stay registered
// after it is gone. Escape is let go in case the run ended with the key down.
Monkey::~Monkey() {
    Input::SetKey(KeyCode::Escape, false);
    SceneManager::sceneLoaded.RemoveListener(_loadListener);
    // Later tests in this process must not spawn a browser either.
    UrlOpener::SetRecorder([](const std::string&) {});
    gNote.active = false;
}

// The second field of statm is the resident size in pages: 25600 pages of 4096 bytes make 100 MB.
// Where the file can't be read the result is 0, which never exceeds a limit.
size_t Monkey::RssMB() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

// Shifting a 64-bit draw right by 11 leaves 53 bits, as many as a double holds exactly, so the
// result is at least 0 and always below 1.
double Monkey::Uniform() {
    return static_cast<double>(_rng() >> 11) * 0x1.0p-53;
}

// Both ends are included: Int(2, 8) takes the draw modulo 7 and adds 2. An empty or single-value
// range returns `lo` without using up a draw.
int Monkey::Int(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(_rng() % static_cast<uint64_t>(hi - lo + 1));
}

// A braced list is evaluated from left to right, so x takes the first draw and y the second.
// Function arguments would not promise that order, and a seed could then give other points under
// another compiler.
Vector2 Monkey::RandomPoint() {
    return {static_cast<float>(Uniform() * Screen::Width()),
            static_cast<float>(Uniform() * Screen::Height())};
}

// The point falls between 15% and 85% of each side: for x = 100 and width = 200, between 130 and
// 270.
Vector2 Monkey::InRect(const Rect& r) {
    // Away from the edges, where a neighbour or a rounded corner may take the touch.
    return {r.x + r.width * static_cast<float>(0.15 + 0.7 * Uniform()),
            r.y + r.height * static_cast<float>(0.15 + 0.7 * Uniform())};
}

// Without a probe every press is allowed. `pressesAhead` tells the probe how many presses of the
// same gesture come down before this one.
bool Monkey::MayPress(Vector2 p, int pressesAhead) {
    if (!_probes.mayPress || _probes.mayPress(p, pressesAhead)) return true;
    ++_stats.vetoed;
    return false;
}

// Tries up to eight points and returns nothing if the probe refuses them all, in which case the
// caller drops the gesture or goes on with fewer fingers. With no targets it falls back to random
// points. It also leaves the chosen target's name in `_aimedAt` for the caller's Note, so Note
// must come before another pick.
std::optional<Vector2> Monkey::PickPoint(bool aimed, int pressesAhead) {
    if (_targets.empty()) aimed = false;
    for (int tries = 0; tries < 8; ++tries) {
        Vector2 p;
        if (aimed) {
            const TapTarget& t = _targets[static_cast<size_t>(Int(0, static_cast<int>(_targets.size()) - 1))];
            p = InRect(t.screen);
            _aimedAt = t.object ? " on '" + t.object->Name() + "'" : "";
        } else {
            p = RandomPoint();
            _aimedAt.clear();
        }
        if (MayPress(p, pressesAhead)) return p;
    }
    return std::nullopt;
}

// `_backlog` counts the presses and releases queued for a finger but not yet played. Frame takes
// one off per step and Settle waits for the rest; a move is not counted.
void Monkey::Down(int finger, Vector2 p) {
    _fingers[static_cast<size_t>(finger)].Down(p);
    ++_backlog[static_cast<size_t>(finger)];
}
void Monkey::Move(int finger, Vector2 p) {
    _fingers[static_cast<size_t>(finger)].Move(p);
}
void Monkey::Up(int finger, Vector2 p) {
    _fingers[static_cast<size_t>(finger)].Up(p);
    ++_backlog[static_cast<size_t>(finger)];
}

// A negative `finger` waits for the longest queue of all. With backlogs of 2 and 1 that is two
// frames, because the queues drain side by side.
void Monkey::Settle(int finger) {
    // A finger changes phase once per frame at most, so each queued press or release takes one.
    int frames = 0;
    for (size_t i = 0; i < _backlog.size(); ++i)
        if (finger < 0 || static_cast<int>(i) == finger) frames = std::max(frames, _backlog[i]);
    Frame(frames);
}

// Call this before the gesture acts, so that a crash inside it is reported under its own name.
// Each byte of the line, frame number included, is mixed into the trace hash in order, so runs
// that differ in a gesture or its timing should end with different hashes. The last 16 lines are
// kept for Fail, and the crash note's copy is cut to fit its array.
void Monkey::Note(const std::string& what) {
    std::string line = "frame " + std::to_string(_frame) + ": " + what;
    for (char c : line) _traceHash = (_traceHash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    _recent.push_back(line);
    if (_recent.size() > 16) _recent.pop_front();
    std::snprintf(gNote.gesture, sizeof gNote.gesture, "%s", line.c_str());
    if (std::getenv("TOYPHONE_MONKEY_TRACE")) std::printf("monkey: %s\n", line.c_str());
}

// Time passes for the monkey only through here, so no frame goes unchecked. The crash note gets
// the frame number before the step, since the step is where the app may die.
void Monkey::Frame(int frames) {
    for (int i = 0; i < frames; ++i) {
        gNote.frame = _frame;
        // A back press at a busy moment lasts one frame: the next pass releases it before a new
        // one may start. The flag is a member because that next pass may belong to a later call.
        if (_busyBackDown) {
            Input::QueueKey(KeyCode::Escape, false);
            _busyBackDown = false;
        } else if (_probes.busy && _probes.busy() && Chance(_limits.busyBackChance)) {
            ++_stats.busyBackPresses;
            Note("back key at a busy moment");
            Input::QueueKey(KeyCode::Escape, true);
            _busyBackDown = true;
        }
        _h.Step();
        ++_frame;
        for (int& b : _backlog) b = std::max(b - 1, 0);
        Check();
    }
}

// Every failure is counted, but only the first `maxFailures` are stored. The gestures are saved at
// the first one alone, as later trouble is often a result of it.
void Monkey::Fail(const std::string& what) {
    if (_failureCount == 0) _traceAtFirstFailure.assign(_recent.begin(), _recent.end());
    ++_failureCount;
    if (static_cast<int>(_failures.size()) < _limits.maxFailures)
        _failures.push_back({_frame, what + " [scene " + SceneName() + "]"});
}

// Runs once after each step. The log is emptied after reading so that a line is not counted again
// in the next frame.
void Monkey::Check() {
    for (const Harness::Line& l : _h.Logs()) {
        // Counts are kept under the first 200 characters, so long messages that differ only after
        // that share one entry.
        std::string cut = l.text.substr(0, 200);
        if (l.level == LogLevel::Warning) ++_stats.warnings[cut];
        if (l.level != LogLevel::Error) continue;
        if (_probes.allowedError && _probes.allowedError(l.text))
            ++_stats.allowedErrors[cut];
        else
            Fail("error logged: " + l.text);
    }
    _h.ClearLogs();

    // With multi-touch off, a second finger's position must not show up among the touches. A ghost
    // lying on the first finger is excused, because the two can't be told apart by position.
    if (!Input::MultiTouchEnabled()) {
        if (Input::TouchCount() > 1)
            Fail(std::to_string(Input::TouchCount()) + " touches reported while multi-touch is off");
        for (const Touch& t : Input::Touches())
            for (const auto& g : _ghosts)
                if (g && Near(t.position, *g) && !(_primary && Near(t.position, *_primary)))
                    Fail("an extra finger reached the app at " + Point(*g) + " while multi-touch is off");
    }

    bool covered = _probes.covered ? _probes.covered() : Input::TouchBlocked();
    // Held off before this frame's touches came in and still after: none of them may have begun.
    bool heldOff = _probes.pressesHeldOff ? _probes.pressesHeldOff() : covered;
    if (_heldOff && heldOff)
        for (const Touch& t : Input::Touches())
            if (t.phase == TouchPhase::Began)
                Fail("a touch began at " + Point(t.position) + " while the screen was covered");
    _heldOff = heldOff;
    _coveredFrames = covered ? _coveredFrames + 1 : 0;
    float coveredSeconds = static_cast<float>(_coveredFrames) * _h.FrameTime();
    _stats.maxCoveredSeconds = std::max(_stats.maxCoveredSeconds, coveredSeconds);
    if (!covered) _coveredReported = false;
    // Reported once per covered stretch; the flag is cleared when the screen is uncovered again.
    if (coveredSeconds > _limits.maxCoveredSeconds && !_coveredReported) {
        _coveredReported = true;
        Fail("the screen has been covered (touches held off) for more than " +
             std::to_string(_limits.maxCoveredSeconds) + " s");
    }

    for (; _urlsSeen < _urls.size(); ++_urlsSeen) Fail("a URL was opened: " + _urls[_urlsSeen]);

    // -2 means no load is waiting. A load or a closed panel starts a new watch in CheckReach, with
    // its frame count back at zero.
    if (_loadedIndex != -2) {
        CheckLoad(_loadedIndex);
        _reachAfter = "scene " + std::to_string(_loadedIndex) + " loaded";
        _unreachedFrames = 0;
        _loadedIndex = -2;
    }
    if (_probes.panelsShown) {
        int shown = _probes.panelsShown();
        if (shown < _panelsShown) {
            _reachAfter = "a panel closed";
            _unreachedFrames = 0;
        }
        _panelsShown = shown;
    }
    CheckReach(covered);
    _stats.peakLiveObjects = std::max(_stats.peakLiveObjects, Object::LiveCount());
    if (_probes.afterFrame) _probes.afterFrame();
    // `_frame` has already been raised when Check runs, so memory is read at frames 1, 301, 601
    // and so on, which spares opening the file every frame.
    if (_frame % 300 == 1) {
        size_t rss = RssMB();
        _stats.peakRssMB = std::max(_stats.peakRssMB, rss);
        if (rss > _limits.maxRssMB && !_rssReported) {
            _rssReported = true;
            Fail("resident memory " + std::to_string(rss) + " MB is above " +
                 std::to_string(_limits.maxRssMB) + " MB");
        }
    }
}

// Looks for an invisible cover left behind by a load or a closed panel. It tests one random point
// per uncovered frame, and the first point that nothing swallows ends the watch. Covered frames
// neither count nor reset the count. After a failure the watch ends too, so one event is reported
// once.
void Monkey::CheckReach(bool covered) {
    if (_reachAfter.empty() || !_probes.swallowedBy || covered) return;
    Vector2 p = RandomPoint();
    std::string cover = _probes.swallowedBy(p);
    if (cover.empty()) {
        _reachAfter.clear();
        return;
    }
    if (static_cast<float>(++_unreachedFrames) * _h.FrameTime() > _limits.maxUnreachedSeconds) {
        Fail("after " + _reachAfter + ", a tap at " + Point(p) + " still lands on " + cover +
             " with the screen uncovered");
        _reachAfter.clear();
    }
}

// If the button is missing or its press is refused, control falls through to the key, so a back
// action takes place either way.
void Monkey::DoBack() {
    // The screen's own back control half the time, when it shows one; else the key.
    if (_probes.backButton && Chance(0.5))
        if (auto at = _probes.backButton(); at && MayPress(*at)) {
            ++_stats.backButtonTaps;
            Note("back button tap " + Point(*at));
            Tap(*at);
            return;
        }
    ++_stats.backPresses;
    PressBack(Int(2, 8));
}

// Adds up how often the matching warnings came, not how many kinds there are. A fragment beyond
// the first 200 characters of a message is not found.
int Monkey::CountWarnings(const std::string& fragment) const {
    int n = 0;
    for (auto& [text, times] : _stats.warnings)
        if (text.find(fragment) != std::string::npos) n += times;
    return n;
}

// The first two loads of a scene set the base and checking starts with the third. With a base of
// 1000, a `liveGrowth` of 200 and a fraction of 0.1, the bound is 1000 + max(200, 100) = 1200, so
// 1201 objects fail. A scene is reported once, though its counts are still recorded.
void Monkey::CheckLoad(int index) {
    uint32_t live = Object::LiveCount();
    auto& v = _stats.liveAtLoad[index];
    v.push_back(live);
    if (v.size() < 3 || _growthReported.count(index)) return;
    uint32_t base = std::min(v[0], v[1]);
    uint32_t bound =
        base + std::max(_limits.liveGrowth, static_cast<uint32_t>(base * _limits.liveGrowthFraction));
    if (live > bound) {
        _growthReported.insert(index);
        std::string series;
        for (uint32_t n : v) series += " " + std::to_string(n);
        Fail("objects alive after loading scene " + std::to_string(index) + " keep growing:" + series);
    }
}

// Press and release are queued together and one frame is run, so the release is still waiting on
// return. The next Settle plays it.
void Monkey::Tap(Vector2 screen, int finger) {
    Settle(finger);
    Down(finger, screen);
    Up(finger, screen);
    Frame();
}

void Monkey::PressBack(int frames) {
    Note("back key held " + std::to_string(frames) + " frames");
    Input::QueueKey(KeyCode::Escape, true);
    Input::SetKey(KeyCode::Escape, true);
    Frame(frames);
    Input::SetKey(KeyCode::Escape, false);
    Input::QueueKey(KeyCode::Escape, false);
    Frame();
}

// A refused pick ends here, before anything is counted or noted.
void Monkey::DoTap(bool aimed) {
    auto p = PickPoint(aimed);
    if (!p) return;
    ++(aimed ? _stats.aimedTaps : _stats.taps);
    Note(std::string(aimed ? "aimed tap " : "tap ") + Point(*p) + _aimedAt);
    Tap(*p);
}

void Monkey::DoMash() {
    auto p = PickPoint(Chance(0.7));
    if (!p) return;
    int taps = Int(2, 8);
    ++_stats.mashes;
    Note("mash x" + std::to_string(taps) + " " + Point(*p) + _aimedAt);
    // Settle must run before the judgement, so that the previous tap's release has reached the
    // app. The first press was already judged by PickPoint.
    for (int i = 0; i < taps; ++i) {
        // Each press is judged again: the one before may have changed what is under the finger.
        Settle(0);
        if (i > 0 && !MayPress(*p)) break;
        Tap(*p);
        Frame(Int(0, 2));
    }
}

// Only the starting point is put to the probe, as no press happens at the end. From x = 100 to 300
// in 5 steps, the first move goes to 140, give or take 4 pixels. The last move lands exactly on
// the end point, so the release does not jump.
void Monkey::DoDrag(bool swipe) {
    auto a = PickPoint(Chance(0.5));
    if (!a) return;
    Vector2 b =
        Chance(0.5) && !_targets.empty()
            ? InRect(_targets[static_cast<size_t>(Int(0, static_cast<int>(_targets.size()) - 1))].screen)
            : RandomPoint();
    int steps = swipe ? Int(2, 5) : Int(6, 40);
    ++(swipe ? _stats.swipes : _stats.drags);
    Note(std::string(swipe ? "swipe " : "drag ") + Point(*a) + _aimedAt + " -> " + Point(b) + " in " +
         std::to_string(steps) + " frames");
    Down(0, *a);
    Frame();
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        Vector2 p{a->x + (b.x - a->x) * t + static_cast<float>(Int(-4, 4)),
                  a->y + (b.y - a->y) * t + static_cast<float>(Int(-4, 4))};
        Move(0, i == steps ? b : p);
        Frame();
    }
    Up(0, b);
    Frame();
}

// The hold is 36 to 150 frames, or 0.6 to 2.5 s at 60 frames a second. Each tremble is measured
// from the first point, not the last one, so the finger can't wander off.
void Monkey::DoLongPress() {
    auto p = PickPoint(Chance(0.6));
    if (!p) return;
    int frames = Int(36, 150);
    ++_stats.longPresses;
    Note("long press " + Point(*p) + _aimedAt + " for " + std::to_string(frames) + " frames");
    Down(0, *p);
    Frame();
    // A held finger trembles a little, below any drag threshold.
    Vector2 at = *p;
    for (int i = 0; i < frames; ++i) {
        if (Chance(0.1)) {
            at = {p->x + static_cast<float>(Int(-2, 2)), p->y + static_cast<float>(Int(-2, 2))};
            Move(0, at);
        }
        Frame();
    }
    Up(0, at);
    Frame();
}

// An index in `at` is also the finger number, and `_ghosts[i - 1]` follows finger i. Points on top
// of an earlier one are skipped and a refused pick ends the list, so a burst may have fewer
// fingers than drawn; with fewer than two it is dropped.
void Monkey::DoBurst() {
    int count = Int(2, 5);
    std::vector<Vector2> at;
    for (int i = 0; i < count; ++i) {
        auto p = PickPoint(Chance(0.5), static_cast<int>(at.size()));
        if (!p) break;
        // Fingers of one hand never land on the very same pixel.
        if (std::any_of(at.begin(), at.end(), [&](Vector2 q) { return Near(q, *p); })) continue;
        at.push_back(*p);
    }
    if (at.size() < 2) return;
    ++_stats.bursts;
    bool together = Chance(0.5);
    std::string where;
    for (Vector2 p : at) where += " " + Point(p);
    Note("burst of " + std::to_string(at.size()) + (together ? " fingers at once:" : " fingers one by one:") +
         where);

    // The first finger stays down until every other one is: those are extra fingers all their press
    // (also when the touch block hid the first one).
    for (size_t i = 0; i < at.size(); ++i) {
        int f = static_cast<int>(i);
        Down(f, at[i]);
        if (i == 0)
            _primary = at[0];
        else
            _ghosts.push_back(std::optional<Vector2>(at[i]));
        if (!together) Frame();
    }
    if (together) Frame();
    int hold = Int(2, 20);
    for (int k = 0; k < hold; ++k) {
        for (size_t i = 0; i < at.size(); ++i) {
            if (!Chance(0.5)) continue;
            Vector2 moved{std::clamp(at[i].x + static_cast<float>(Int(-12, 12)), 0.f,
                                     static_cast<float>(Screen::Width())),
                          std::clamp(at[i].y + static_cast<float>(Int(-12, 12)), 0.f,
                                     static_cast<float>(Screen::Height()))};
            // An extra finger moved onto the first finger's last position could be excused by
            // Check, so that move is left out.
            if (i > 0 && Near(moved, at[0])) continue;
            Move(static_cast<int>(i), moved);
            if (i == 0)
                _primary = moved;
            else if (_ghosts[i - 1])
                _ghosts[i - 1] = moved;
            // The stored point must follow the move, because the next move starts from it and the
            // release happens there.
            at[i] = moved;
        }
        Frame();
    }
    // Fingers lift in shuffled order, so the first one may leave while others are still down.
    std::vector<size_t> order(at.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    for (size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[static_cast<size_t>(Int(0, static_cast<int>(i) - 1))]);
    for (size_t i : order) {
        Up(static_cast<int>(i), at[i]);
        if (Chance(0.5)) Frame();
    }
    // The ghosts stay known until the queued releases have been played and one more frame checked.
    // Cleared earlier, an extra finger showing up late would go unnoticed.
    Settle();
    Frame();
    _ghosts.clear();
    _primary.reset();
}

void Monkey::DoIdle() {
    int frames = Int(18, 150);
    ++_stats.idles;
    Note("idle " + std::to_string(frames) + " frames");
    Frame(frames);
}

// Earlier presses are played out first, so gestures don't overlap. Targets are collected anew each
// time because a frame may change or destroy what was on screen; the gestures pick from them
// before running their first frame.
void Monkey::Gesture() {
    Settle();
    _targets = MonkeyTargets::Collect();
    // The bounds are running totals, so their order matters: 0.60 is past 0.54 and below 0.63,
    // which gives a drag, with a share of 9%.
    double r = Uniform();
    if (r < 0.32)
        DoTap(true);
    else if (r < 0.46)
        DoTap(false);
    else if (r < 0.54)
        DoMash();
    else if (r < 0.63)
        DoDrag(false);
    else if (r < 0.69)
        DoDrag(true);
    else if (r < 0.75)
        DoLongPress();
    else if (r < 0.84)
        DoBurst();
    else if (r < 0.90)
        DoBack();
    else
        DoIdle();
    Frame(Int(0, 12));
}

// Times are turned into frame counts, rounded up. Both deadlines are tested between gestures, so a
// run or a visit can last somewhat longer than asked.
void Monkey::Run(float seconds, const std::vector<int>& scenes, float secondsPerVisit) {
    auto frames = [this](float s) { return static_cast<uint64_t>(std::ceil(s / _h.FrameTime())); };
    const uint64_t end = _frame + frames(seconds);
    uint64_t visitEnd = _frame + frames(secondsPerVisit);
    std::vector<int> round;
    while (_frame < end && _failureCount < _limits.maxFailures) {
        // The app runs one switch at a time and never loads past its own; a forced switch waits
        // for a moment when no switch or block is under way.
        bool covered = _probes.covered ? _probes.covered() : Input::TouchBlocked();
        if (_frame >= visitEnd && !scenes.empty() && !covered) {
            // Scenes are taken from a shuffled copy until it is empty, so each entry gets its turn
            // before the list is shuffled again.
            if (round.empty()) {
                round = scenes;
                for (size_t i = round.size(); i > 1; --i)
                    std::swap(round[i - 1], round[static_cast<size_t>(Int(0, static_cast<int>(i) - 1))]);
            }
            int next = round.back();
            round.pop_back();
            ++_stats.forcedSwitches;
            Note("switch to scene " + std::to_string(next));
            if (_probes.switchScene)
                _probes.switchScene(next);
            else
                SceneManager::LoadScene(next);
            visitEnd = _frame + frames(secondsPerVisit);
        }
        Gesture();
    }
}

// Long lists are shortened: a scene with 15 loads shows its first 12 object counts and the last
// one, which is enough to see growth. The failure total may be higher than the number of entries
// listed below it, since Fail stores a limited number.
std::string Monkey::Report() const {
    std::ostringstream o;
    const Stats& s = _stats;
    o << "monkey seed " << _seed << ": " << _frame << " frames ("
      << static_cast<float>(_frame) * _h.FrameTime() << " s); taps " << s.taps << ", aimed taps "
      << s.aimedTaps << ", mashes " << s.mashes << ", drags " << s.drags << ", swipes " << s.swipes
      << ", long presses " << s.longPresses << ", bursts " << s.bursts << ", back presses " << s.backPresses
      << " (+" << s.busyBackPresses << " at busy moments), back button taps " << s.backButtonTaps
      << ", idles " << s.idles << "; presses vetoed " << s.vetoed << "\n";
    o << "  scene loads " << s.sceneLoads << " (forced switches " << s.forcedSwitches
      << "); objects alive at load:";
    for (auto& [index, v] : s.liveAtLoad) {
        o << " [" << index << ":";
        for (size_t i = 0; i < v.size() && i < 12; ++i) o << " " << v[i];
        if (v.size() > 12) o << " ... " << v.back();
        o << "]";
    }
    o << "\n  longest covered " << s.maxCoveredSeconds << " s; peak objects " << s.peakLiveObjects
      << "; peak RSS " << s.peakRssMB << " MB\n";
    int shown = 0;
    for (auto& [text, n] : s.warnings)
        if (shown++ < 12) o << "  warning x" << n << ": " << text << "\n";
    if (s.warnings.size() > 12) o << "  ... " << s.warnings.size() - 12 << " more kinds of warning\n";
    for (auto& [text, n] : s.allowedErrors) o << "  allowed error x" << n << ": " << text << "\n";
    if (_failureCount > 0) {
        o << "  FAILED " << _failureCount << " time(s):\n";
        for (const Failure& f : _failures)
            o << "    frame " << f.frame << " (" << static_cast<float>(f.frame) * _h.FrameTime()
              << " s): " << f.what << "\n";
        o << "  gestures before the first failure:\n";
        for (const std::string& g : _traceAtFirstFailure) o << "    " << g << "\n";
        o << "  replay: TOYPHONE_MONKEY_SEEDS=" << _seed
          << " (TOYPHONE_MONKEY_TRACE=1 prints every gesture)\n";
    }
    return o.str();
}
