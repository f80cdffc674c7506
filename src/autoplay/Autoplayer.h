#pragma once
#include <string>

#include "platform/app/Application.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

class RectTransform;
class TabAutoplayHook;

// `toyphone --autoplay NAME`: a scripted player that goes the whole road of one activity with
// real taps, as a child would: from the splash to the home screen, play, the category NAME in the
// grid (scrolling to it), the activity played through its AutoplayHook to its celebration, and
// back to the selection screen. The activity counts as played once its hook has made its last
// move, it has celebrated, and no celebration has come for a moment. The program then exits 0; on any
// failure, or past the time limit
// (`--autoplay-seconds`, game time), it exits 1 with the reason in the log.
// NAME may list several activities ("Maze,Bath"), played one after another in one session, or be
// "all": every activity of the grid in its order. The time limit is the whole session's.
class Autoplayer : public Component {
public:
    // The program module behind --autoplay and --autoplay-seconds.
    static AppModule Module();
    std::string category;  // one name, a comma-separated list, or "all"
    float timeLimit = 300;

    // Where the run stands, for the log and the tests.
    const std::string& Step() const { return _step; }
    bool Finished() const { return _finished; }
    bool Succeeded() const { return _succeeded; }
    // The process exits when the run ends (the program); tests keep running instead.
    bool quitWhenDone = true;

    void Start() override;
    void Update() override;

    // A persistent autoplayer for `category`, started with the next frame.
    static Autoplayer* Begin(const std::string& category, float timeLimit);

    static void Reflect(ClassBuilder<Autoplayer>& t);

private:
    Routine Run();
    TabAutoplayHook* TabHookFor(const std::string& name) const;
    Routine PlayTab(TabAutoplayHook* hook);
    // Plays `_playing` from the quiet grid back to the quiet grid; `_played` says how it went.
    Routine PlayOne();
    Routine WaitForQuietGrid();
    Routine CloseRateUsDialog();
    Routine WaitFor(std::string step, std::function<bool()> condition, float seconds = 60);
    Routine TapUi(RectTransform* rect);
    Routine ScrollIntoView(RectTransform* button);
    void Finish(bool ok, const std::string& why);

    std::string _step = "starting";
    std::string _playing;  // the activity being played now
    std::string _played;   // how the last one ended, for the log
    float _started = 0;
    bool _finished = false, _succeeded = false;
    bool _failedWait = false;
};
