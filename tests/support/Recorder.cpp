/*
 * Holds the single event list behind all recorders and registers the type, with the fields and
 * methods reachable by name, during static initialisation.
 */
#include "support/Recorder.h"

#include "platform/core/ClassDB.h"
#include "platform/core/World.h"

void Recorder::Awake() {
    Add("Awake");
    // The step is already in the list here, whatever the check or the destroy request leads to.
    if (onAwakeCheck) onAwakeCheck(this);
    if (destroySelfInAwake) Destroy(Owner());
}

std::vector<std::string>& Recorder::Events() {
    static std::vector<std::string> events;
    return events;
}

std::vector<std::string> Recorder::Take() {
    // Copies before clearing, so the next Take returns only later steps.
    auto e = Events();
    Events().clear();
    return e;
}

void Recorder::Reflect(ClassBuilder<Recorder>& t) {
    t.Field("label", &Recorder::label)
        .Field("destroySelfInAwake", &Recorder::destroySelfInAwake)
        .Field("probe", &Recorder::probe)
        .Method("Hit", &Recorder::Hit)
        .Method("HitFloat", &Recorder::HitFloat)
        .Method("HitString", &Recorder::HitString);
}
[[maybe_unused]] const bool kRecorderType = ClassDB::Define<Recorder>("Recorder");
