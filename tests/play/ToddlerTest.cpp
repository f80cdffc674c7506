#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <set>

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/RectTransform.h"
#include "play/PlayApp.h"
#include "support/Harness.h"
#include "support/Monkey.h"
#include "support/MonkeyTargets.h"

namespace {
// How a toddler hits one button: all at once (the platform hands the taps over one phase per
// frame), as fast as taps can follow each other, and the double tap every button gets.
struct Pattern {
    const char* name;
    int taps;
    int gapFrames;  // -1: every tap queued before a single frame
};
constexpr Pattern kPatterns[] = {
    {"20 taps in one burst", 20, -1}, {"20 taps back to back", 20, 0}, {"double tap", 2, 4}};

// A screen reached by playing: a scene forced open, then targets tapped once, by path.
struct Route {
    int scene;
    std::vector<std::string> presses;
    std::string expected;  // the screen's signature (see Signature), when known
};

std::string PathOf(const SceneObject* o) {
    std::string path = o->Name();
    for (const SceneObject* p = o->Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

// What a finger can press on the screen now, by path: buttons and other pointer handlers, and
// colliders (which code that polls touches reacts to), the way the monkey aims.
std::vector<TapTarget> Targets() {
    std::vector<TapTarget> out;
    std::set<std::string> seen;
    for (TapTarget& t : MonkeyTargets::Collect())
        if (t.object && seen.insert(PathOf(t.object.Get())).second) out.push_back(t);
    return out;
}

std::vector<std::string> TargetPaths() {
    std::vector<std::string> out;
    for (const TapTarget& t : Targets()) out.push_back(PathOf(t.object.Get()));
    return out;
}

std::string Signature() {
    std::string s = std::to_string(PlayApp::ActiveSceneIndex());
    for (const std::string& p : TargetPaths()) s += "|" + p;
    return s;
}

// Whether a press at `p` goes to the target rather than to something drawn over it.
bool Reaches(const TapTarget& t, Vector2 p) {
    // Code that polls touches over a collider hears them wherever the UI is.
    if (t.collider) return true;
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll(p, hits);
    SceneObject* o = t.object.Get();
    if (hits.empty()) return false;
    SceneObject* front = hits[0].Object();
    return front == o || ExecuteEvents::GetEventHandler<IPointerClickHandler>(front) == o ||
           ExecuteEvents::GetEventHandler<IPointerDownHandler>(front) == o;
}

std::optional<Vector2> TapPoint(const std::string& path, Button** button) {
    for (const TapTarget& t : Targets()) {
        if (PathOf(t.object.Get()) != path) continue;
        *button = t.object->GetComponent<Button>();
        for (Vector2 f :
             {Vector2{0.5f, 0.5f}, Vector2{0.3f, 0.3f}, Vector2{0.7f, 0.7f}, Vector2{0.3f, 0.7f}}) {
            Vector2 p{t.screen.x + t.screen.width * f.x, t.screen.y + t.screen.height * f.y};
            if (Reaches(t, p)) return p;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

class Toddler {
public:
    Toddler(Harness& h, uint64_t seed) : _monkey(h, seed, Probes(), Monkey::Limits()) {}

    // Every scene the content has and every screen its presses lead to (another scene, a panel,
    // the gate), target by target: each one from a fresh screen mashed, hit back to back and
    // double-tapped. Screens are told apart by what can be pressed on them; the walk goes two
    // presses deep and looks at a bounded number of screens and targets.
    void Explore() {
        std::deque<Route> routes;
        for (int s : PlayApp::Scenes()) routes.push_back({s, {}, ""});
        std::set<std::string> queued;
        int screens = 0;
        while (!routes.empty() && screens < MaxScreens) {
            Route r = routes.front();
            routes.pop_front();
            if (!Enter(r) || !_visited.insert(Signature()).second) continue;
            ++screens;
            _monkey.Note("screen " + Signature().substr(0, 120));
            // What the app remembers between visits (the home layer shown once, say) can hide a
            // target on the first try; those get a second.
            std::vector<std::string> todo = TargetPaths(), later;
            // A board of many alike pieces (maze tiles) is known by its first ones.
            if (todo.size() > MaxTargetsPerScreen) todo.resize(MaxTargetsPerScreen);
            for (int pass = 0; pass < 2; ++pass, todo.swap(later), later.clear())
                for (const std::string& path : todo)
                    for (const Pattern& p : kPatterns) {
                        if (!Enter(r)) break;
                        if (!Press(path, p)) {
                            if (&p == kPatterns) later.push_back(path);
                            break;
                        }
                        std::string now = Signature();
                        if (r.presses.size() < MaxDepth && !_visited.count(now) &&
                            queued.insert(now).second) {
                            Route next = r;
                            next.presses.push_back(path);
                            next.expected = now;
                            routes.push_back(next);
                        }
                    }
        }
    }

    Monkey& GetMonkey() { return _monkey; }
    int Pressed() const { return _pressed; }

private:
    Monkey::Probes Probes() {
        Monkey::Probes p = PlayApp::Probes();
        p.afterFrame = [this] { _coveredAfter.push_back(PlayApp::PressesHeldOff()); };
        return p;
    }

    // Until the app takes touches again and has for a moment.
    void SettleApp() {
        _monkey.Settle();
        int free = 0;
        for (int f = 0; f < 900 && free < 60; ++f) {
            _monkey.Frame();
            free = PlayApp::Covered() ? 0 : free + 1;
        }
    }

    bool Enter(const Route& r) {
        SettleApp();
        // A fresh screen has no panel up, and a panel outlasts a scene switch.
        for (int i = 0; i < 4; ++i) {
            auto close = PlayApp::PanelCloseButton();
            if (!close) break;
            _monkey.Tap(*close);
            SettleApp();
        }
        PlayApp::SwitchTo(r.scene);
        SettleApp();
        if (PlayApp::ActiveSceneIndex() != r.scene) return false;
        // A press whose target the app no longer shows (it remembers it was made) is left out.
        for (const std::string& path : r.presses) {
            Button* b = nullptr;
            auto at = TapPoint(path, &b);
            if (!at || !PlayApp::MayPress(*at, 0)) continue;
            _monkey.Tap(*at);
            SettleApp();
        }
        return r.expected.empty() || Signature() == r.expected;
    }

    // A burst repeats one digit on a gate key, and no year of four equal digits is accepted; it
    // must start on an empty entry, so the digits before it cannot complete a year.
    static bool MayMash(Vector2 at) {
        auto digit = PlayApp::GateKeyAt(at);
        if (!digit) return true;
        auto entry = PlayApp::GateEntry();
        return entry && entry->find_first_not_of('-') == std::string::npos &&
               !PlayApp::AcceptedYear(std::string(entry->size(), static_cast<char>('0' + *digit)));
    }

    bool Press(const std::string& path, const Pattern& p) {
        Button* b = nullptr;
        auto at = TapPoint(path, &b);
        if (!at) return false;
        if (p.gapFrames < 0 && !MayMash(*at)) return true;
        ++_pressed;
        _monkey.Note(std::string(p.name) + " on '" + path + "'");
        const int loads = _monkey.GetStats().sceneLoads;
        const int refused = _monkey.CountWarnings("is not started");
        int clicks = 0;
        Ref<Button> button(b);
        int listener = !b ? -1 : b->onClick.AddListener([&, path] {
            ++clicks;
            // The press of this click went down a frame before the release; a press made while
            // the screen was covered must never arrive.
            uint64_t f = _monkey.FrameCount();
            if (f >= 2 && _coveredAfter[f - 2])
                _monkey.Fail("a press on '" + path + "' (" + p.name + ") got through the covered screen");
        });
        if (p.gapFrames < 0) {
            for (int i = 0; i < p.taps; ++i) _monkey.Down(0, *at), _monkey.Up(0, *at);
        } else {
            for (int i = 0; i < p.taps; ++i) {
                _monkey.Settle(0);
                if (!PlayApp::MayPress(*at, 0)) break;
                _monkey.Tap(*at);
                _monkey.Frame(p.gapFrames);
            }
        }
        SettleApp();
        if (button) button->onClick.RemoveListener(listener);
        int started = _monkey.GetStats().sceneLoads - loads;
        if (started > 1)
            _monkey.Fail("'" + path + "' (" + p.name + ") loaded " + std::to_string(started) +
                         " scenes: a second switch started while one ran");
        std::printf("toddler: %-22s %-64s clicks %2d, scene loads %d, switches refused %d\n", p.name,
                    path.c_str(), b ? clicks : -1, started,
                    _monkey.CountWarnings("is not started") - refused);
        return true;
    }

    static constexpr size_t MaxDepth = 2;
    static constexpr int MaxScreens = 40;
    static constexpr size_t MaxTargetsPerScreen = 24;

    Monkey _monkey;
    std::vector<bool> _coveredAfter;
    std::set<std::string> _visited;
    int _pressed = 0;
};
}  // namespace

TEST(Toddler, MashesAndDoubleTapsEveryButtonWithoutStartingAnythingTwice) {
    Harness h;
    PlayApp::Boot(h, 7);
    Toddler t(h, 7);
    t.Explore();
    std::printf("%s", t.GetMonkey().Report().c_str());
    EXPECT_GT(t.Pressed(), 0) << "nothing to press was found on any screen";
    EXPECT_FALSE(t.GetMonkey().Failed());
}
