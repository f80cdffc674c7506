/*
 * Turns live pointer and key events into script lines that carry their own timing. An accepted
 * event first writes the time gone by as a wait, then its own line, except that a move is held
 * back until something follows it. All state sits in gRec, which exists only between a successful
 * Start and Stop; the writing helpers rely on it being set.
 */
#include "platform/input/InputRecorder.h"

#include <cstdio>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/InputScript.h"

namespace {
struct Recording {
    std::FILE* file = nullptr;
    std::string path;
    double last = 0;
    std::optional<long long> finger;  // the tracked pointer's key
    std::optional<InputCommand> pendingMove;
};
std::optional<Recording> gRec;

long long KeyOf(const PointerEvent& e) {
    return e.source == PointerSource::Mouse ? -1 : e.id;
}

void WriteLine(const InputCommand& c) {
    std::string line = InputScript::Format(c) + "\n";
    std::fwrite(line.data(), 1, line.size(), gRec->file);
    std::fflush(gRec->file);
}

void FlushMove() {
    if (gRec->pendingMove) WriteLine(*gRec->pendingMove), gRec->pendingMove.reset();
}

// Writes the time passed since the last line as a wait, so the replay keeps the rhythm.
void Advance() {
    double now = Time::UnscaledTimeD();
    // Shorter gaps write nothing and leave last alone, so they add up until they count. Past this
    // test, the held move goes out before the wait, because it happened before that time passed.
    if (now - gRec->last < 0.0005) return;
    FlushMove();
    InputCommand wait;
    wait.seconds = static_cast<float>(now - gRec->last);
    WriteLine(wait);
    gRec->last = now;
}

Vector2 TopLeft(Vector2 screen) {
    return {screen.x, static_cast<float>(Screen::Height()) - screen.y};
}
}  // namespace

bool InputRecorder::Start(const std::string& path) {
    // Closes a running recording before the new file is opened, which matters when both use the
    // same path.
    Stop();
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        LogSink::Error("input recording " + path + ": cannot be written");
        return false;
    }
    gRec = Recording{f, path, Time::UnscaledTimeD()};
    std::fputs("# recorded input; play it with --script\n", f);
    return true;
}

void InputRecorder::Stop() {
    if (!gRec) return;
    FlushMove();
    std::fclose(gRec->file);
    LogSink::Info("input recording written to " + gRec->path);
    gRec.reset();
}

bool InputRecorder::IsRecording() {
    return gRec.has_value();
}

void InputRecorder::Record(const PointerEvent& e) {
    if (!gRec) return;
    // KeyOf gives every mouse button the same key, so presses of buttons other than 0 must be
    // stopped here or they would pass for the left one.
    const bool finger = e.source == PointerSource::Finger || e.action == PointerAction::Move || e.id == 0;
    if (!finger) return;
    const long long key = KeyOf(e);
    // With no tracked pointer only a Down gets in, which drops hovering; with one, other pointers
    // are ignored until it lifts.
    if (gRec->finger ? *gRec->finger != key : e.action != PointerAction::Down) return;
    Advance();
    InputCommand c;
    c.point = TopLeft(e.position);
    switch (e.action) {
        case PointerAction::Down:
            c.kind = InputCommand::Kind::Down;
            gRec->finger = key;
            break;
        case PointerAction::Move:
            // Many moves arrive between two frames; the last one is where the finger is.
            c.kind = InputCommand::Kind::Move;
            gRec->pendingMove = c;
            return;
        case PointerAction::Up:
        case PointerAction::Cancel:
            c.kind = InputCommand::Kind::Up;
            gRec->finger.reset();
            break;
    }
    FlushMove();
    WriteLine(c);
}

void InputRecorder::RecordKey(KeyCode key, bool down) {
    // The release is not written, because the player lets go of the key itself after 'key back'.
    if (!gRec || key != KeyCode::Escape || !down) return;
    Advance();
    FlushMove();
    InputCommand c;
    c.kind = InputCommand::Kind::Key;
    c.text = "back";
    WriteLine(c);
}
