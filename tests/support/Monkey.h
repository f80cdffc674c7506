#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/VirtualFinger.h"
#include "support/MonkeyTargets.h"

class Harness;

// A seeded random player for whole-app soak tests: taps (random and aimed at things that take
// touches), quick mashes, drags, swipes, long presses, bursts of several fingers and back-key
// presses (the key and the screen's own back control, also at busy moments: a switch, a panel
// sliding, a celebration), at the harness's fixed frame time. After every frame it checks the app's health:
//
// - no error line in the log unless a probe says it is no fault (warnings are collected);
// - with multi-touch off, never more than one touch, and never one of the extra fingers;
// - the screen is never covered (touches held off) for longer than a limit, and no touch begins
//   while it is;
// - after every scene load and every panel close, once the screen is uncovered, a tap reaches the
//   screen rather than a cover nobody lifted;
// - no URL is opened;
// - the objects alive right after a scene loads do not grow from one visit to the next, and the
//   process stays under a resident-memory bound.
//
// Everything it does comes from its own generator, so a seed replays the same run; failures name
// the frame, the scene and the gestures before it. It reads the harness's log and clears it as it
// goes, so hours of play do not pile up lines.
class Monkey {
public:
    // What the monkey asks of the app under test; every probe is optional.
    struct Probes {
        std::function<bool()> covered;  // default: Input::TouchBlocked()
        // False: no press is made there. `pressesAhead` presses of other fingers went down before
        // it and may still land first (they should not, with multi-touch off).
        std::function<bool(Vector2 screen, int pressesAhead)> mayPress;
        std::function<void(int index)> switchScene;                 // default: SceneManager::LoadScene
        std::function<bool(const std::string& line)> allowedError;  // an error line that is no fault
        std::function<void()> afterFrame;                           // scripted tests watch here
        // Whether no touch may begin now (default: `covered`); a probe may leave out a known case.
        std::function<bool()> pressesHeldOff;
        // Where the screen's own back control is, when one is up.
        std::function<std::optional<Vector2>()> backButton;
        // Something moves that a back press must not upset (a switch, a panel, a celebration).
        std::function<bool()> busy;
        // How many panels are up, to notice one closing.
        std::function<int()> panelsShown;
        // What a tap at the point lands on when that is a cover rather than the screen; empty when
        // it reaches the screen.
        std::function<std::string(Vector2)> swallowedBy;
    };
    struct Limits {
        float maxCoveredSeconds = 6;
        // After a load or a panel close, uncovered this long and still no tap reaches the screen.
        float maxUnreachedSeconds = 2;
        // Per frame of a busy moment, the chance of a back-key press.
        double busyBackChance = 0.02;
        // Objects alive when a scene has just loaded may exceed the fewer of its first two loads
        // by this many, plus this fraction of it.
        uint32_t liveGrowth = 64;
        float liveGrowthFraction = 0.05f;
        size_t maxRssMB = 2048;
        int maxFailures = 10;  // the run stops there
    };
    struct Failure {
        uint64_t frame;
        std::string what;
    };
    struct Stats {
        int taps = 0, aimedTaps = 0, mashes = 0, drags = 0, swipes = 0, longPresses = 0, bursts = 0,
            backPresses = 0, backButtonTaps = 0, busyBackPresses = 0, idles = 0, vetoed = 0,
            forcedSwitches = 0, sceneLoads = 0;
        float maxCoveredSeconds = 0;
        uint32_t peakLiveObjects = 0;
        size_t peakRssMB = 0;
        std::map<int, std::vector<uint32_t>> liveAtLoad;  // by scene index, one entry per load
        std::map<std::string, int> warnings;              // text (cut short) -> times
        std::map<std::string, int> allowedErrors;
    };

    Monkey(Harness& h, uint64_t seed, Probes probes, Limits limits);
    Monkey(Harness& h, uint64_t seed) : Monkey(h, seed, Probes(), Limits()) {}
    ~Monkey();
    Monkey(const Monkey&) = delete;

    // Plays for `seconds` of frame time. The first visit plays whatever the app shows; then it
    // tours `scenes`, shuffled each round, forcing a switch into each and playing `secondsPerVisit`
    // there (the app may well navigate elsewhere meanwhile).
    void Run(float seconds, const std::vector<int>& scenes, float secondsPerVisit);
    // One random gesture and the pause after it.
    void Gesture();

    // Scripted play, checked like the random kind.
    void Frame(int frames = 1);
    // A press and release before one frame; the next press of that finger waits until both are in.
    void Tap(Vector2 screen, int finger = 0);
    void PressBack(int frames);
    // Fingers through here, so the monkey knows which presses are still on their way in.
    void Down(int finger, Vector2 p);
    void Move(int finger, Vector2 p);
    void Up(int finger, Vector2 p);
    // Steps until everything queued for `finger` (every finger for -1) has reached the app, so
    // the next press is judged on the state it will land in.
    void Settle(int finger = -1);
    // Records a line in the trace (shown before a failure).
    void Note(const std::string& what);
    // A fault a scripted test found, reported with the frame and the trace like the monkey's own.
    void Fail(const std::string& what);
    // Warnings logged so far that contain `fragment`.
    int CountWarnings(const std::string& fragment) const;

    bool Failed() const { return _failureCount > 0; }
    const std::vector<Failure>& Failures() const { return _failures; }
    const Stats& GetStats() const { return _stats; }
    // Seed, failures with their frame and the gestures before the first, counts and measurements.
    std::string Report() const;
    // A digest of every gesture and where it landed: equal for two runs of one seed.
    uint64_t TraceHash() const { return _traceHash; }
    uint64_t FrameCount() const { return _frame; }
    uint64_t Seed() const { return _seed; }

    static size_t RssMB();

private:
    void Check();
    void CheckLoad(int index);
    void CheckReach(bool covered);
    void DoBack();

    std::optional<Vector2> PickPoint(bool aimed, int pressesAhead = 0);
    bool MayPress(Vector2 p, int pressesAhead = 0);
    Vector2 RandomPoint();
    Vector2 InRect(const Rect& r);
    double Uniform();
    int Int(int lo, int hi);  // both ends included
    bool Chance(double p) { return Uniform() < p; }

    void DoTap(bool aimed);
    void DoMash();
    void DoDrag(bool swipe);
    void DoLongPress();
    void DoBurst();
    void DoIdle();

    Harness& _h;
    uint64_t _seed;
    Probes _probes;
    Limits _limits;
    std::mt19937_64 _rng;
    std::array<VirtualFinger, 6> _fingers{VirtualFinger(0), VirtualFinger(1), VirtualFinger(2),
                                          VirtualFinger(3), VirtualFinger(4), VirtualFinger(5)};
    std::array<int, 6> _backlog{};  // queued presses and releases not yet seen, per finger
    std::vector<TapTarget> _targets;
    std::string _aimedAt;

    uint64_t _frame = 0;
    int _failureCount = 0;
    std::vector<Failure> _failures;
    std::vector<std::string> _traceAtFirstFailure;
    std::deque<std::string> _recent;
    uint64_t _traceHash = 1469598103934665603ull;
    Stats _stats;

    int _coveredFrames = 0;
    bool _heldOff = false;  // as of the end of the last frame
    bool _coveredReported = false;
    std::vector<std::string> _urls;
    size_t _urlsSeen = 0;
    int _loadListener = -1;
    int _loadedIndex = -2;  // set by the load listener, checked after the frame
    std::set<int> _growthReported;
    bool _rssReported = false;
    bool _busyBackDown = false;  // a busy-moment press went down before this frame
    std::string _reachAfter;     // the load or close whose next tap is still to reach the screen
    int _unreachedFrames = 0;
    int _panelsShown = 0;
    // Where the fingers are that went down while another was held (finger i at [i - 1]); empty
    // for one that is not checked.
    std::vector<std::optional<Vector2>> _ghosts;
    std::optional<Vector2> _primary;
};
