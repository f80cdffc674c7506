/*
 * Walks through a script's commands, turning them into finger and key events. Start sets up the
 * playback state; PlayFrame, called once a frame, first sees to a drag or wait in progress, then
 * runs commands until one has to wait or none is left. Input::BeginFrame calls it ahead of
 * assembly, so what it queues can count in the same frame.
 */
#include "platform/input/InputScriptPlayer.h"

#include <optional>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualFinger.h"

namespace {
struct Drag {
    Vector2 from, to;
    double start = 0;
    float seconds = 0;
};
struct Playback {
    InputScript script;
    size_t next = 0;
    double resumeAt = 0;
    bool keyHeld = false;
    std::optional<Drag> drag;
};
std::optional<Playback> gPlay;

void Finger(PointerAction action, Vector2 topLeft) {
    // One finger serves all commands, so a Down and its later Move and Up belong to the same
    // press.
    static VirtualFinger finger = VirtualFinger::WithKey(VirtualFinger::ScriptKey);
    finger.Send(action, VirtualFinger::TopLeft(topLeft.x, topLeft.y));
}

// Runs one command; false when the script has to wait for a later frame.
bool Run(Playback& p, const InputCommand& c, double now) {
    using K = InputCommand::Kind;
    switch (c.kind) {
        case K::Tap:
            // Both go out in one frame; the input phase shows Began now and Ended a frame later.
            Finger(PointerAction::Down, c.point);
            Finger(PointerAction::Up, c.point);
            return true;
        case K::Down:
            Finger(PointerAction::Down, c.point);
            return true;
        case K::Move:
            Finger(PointerAction::Move, c.point);
            return true;
        case K::Up:
            Finger(PointerAction::Up, c.point);
            return true;
        case K::Drag:
            Finger(PointerAction::Down, c.point);
            p.drag = Drag{c.point, c.to, now, c.seconds};
            return false;
        case K::Wait:
            // Even 'wait 0' ends this frame's commands, so what follows runs on a later frame.
            p.resumeAt = now + c.seconds;
            return false;
        case K::Key:
            Input::QueueKey(KeyCode::Escape, true);
            p.keyHeld = true;
            p.resumeAt = now + InputScriptKeyHold;
            return false;
        case K::Screenshot:
            if (InputScriptPlayer::takeScreenshot)
                InputScriptPlayer::takeScreenshot(c.text);
            else
                LogSink::Warning(p.script.file + ":" + std::to_string(c.line) + ": no renderer to take '" +
                                 c.text + "'");
            return true;
        case K::Quit:
            LogSink::Info("input script " + p.script.file + ": quit at line " + std::to_string(c.line));
            if (InputScriptPlayer::quit) InputScriptPlayer::quit(0);
            // Skips whatever follows; the next PlayFrame finds nothing left and ends the playback.
            p.next = p.script.commands.size();
            return false;
    }
    return true;
}
}  // namespace

void InputScriptPlayer::Start(InputScript script) {
    gPlay = Playback{std::move(script)};
}
void InputScriptPlayer::Stop() {
    gPlay.reset();
}
bool InputScriptPlayer::IsPlaying() {
    return gPlay.has_value();
}

void InputScriptPlayer::PlayFrame() {
    if (!gPlay) return;
    Playback& p = *gPlay;
    const double now = Time::UnscaledTimeD();
    if (p.drag) {
        Drag& d = *p.drag;
        const double elapsed = now - d.start;
        // A drag from x 100 to 600 in 0.4 seconds is at 225 after 0.1. A drag of 0 seconds fails
        // this test, so the division below is never by zero.
        if (elapsed + 5e-4 < d.seconds) {
            Finger(PointerAction::Move, d.from + (d.to - d.from) * static_cast<float>(elapsed / d.seconds));
            return;
        }
        Finger(PointerAction::Move, d.to);
        Finger(PointerAction::Up, d.to);
        p.drag.reset();
    }
    // Waits written with a few digits (a recording) must not miss the frame they were measured on.
    if (now + 5e-4 < p.resumeAt) return;
    // The hold time of 'key back' has passed, so the release goes out ahead of the next command.
    if (p.keyHeld) {
        Input::QueueKey(KeyCode::Escape, false);
        p.keyHeld = false;
    }
    while (p.next < p.script.commands.size()) {
        // next moves on before the command runs, so one that has to wait is not run again.
        const InputCommand& c = p.script.commands[p.next++];
        if (!Run(p, c, now)) return;
    }
    LogSink::Info("input script " + p.script.file + ": done");
    gPlay.reset();
}
