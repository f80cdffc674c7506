/*
 * Ties a component to its owner and hands its routines and timers to the scheduler and the timer
 * list, passing the component itself to say whose they are. The calls here that need the owner
 * also cope with having none. SetEnabled runs the enable and disable callbacks, using _awoken and
 * _enableCalled to keep them paired. The destructor withdraws the component from the world, the
 * scheduler and the timers.
 */
#include "platform/core/Component.h"

#include <cxxabi.h>

#include "platform/core/ClassDB.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Timers.h"
#include "platform/core/World.h"

// Only the class and the enabled switch carry over. Owner, lifecycle flags, update slot and
// routines start from their defaults, so a copy is unattached and not yet awoken.
Component::Component(const Component& other)
    : Object(other), _class(other._class), _enabled(other._enabled) {}

Component::~Component() {
    World::Unregister(this);
    RoutineScheduler::StopAllOf(this);
    Timers::CancelAll(this);
}

Transform* Component::GetTransform() const {
    return _owner ? _owner->GetTransform() : nullptr;
}

const std::string& Component::Name() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    return _owner ? _owner->Name() : none;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The switch is already stored at this point, so only the callbacks are skipped.
    if (!_owner || !_owner->ActiveInHierarchy() || !_owner->_built) return;
    if (enabled) {
        if (!_awoken) {
            _awoken = true;
            Awake();
        }
        // Awake may itself have called SetEnabled(false), so the switch is read again; in that
        // case neither OnEnable nor OnDisable runs.
        if (!_enableCalled && _enabled) {
            // Set before the callback, so that disabling from inside OnEnable still reaches
            // OnDisable.
            _enableCalled = true;
            OnEnable();
            World::QueueStart(this);
        }
    } else if (_enableCalled) {
        _enableCalled = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _owner && _owner->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_owner || !_owner->ActiveInHierarchy()) {
        LogSink::Warning("a routine of " + TypeName() + " on '" + Name() +
                         "' was not started: its object is inactive");
        return {};
    }
    return RoutineScheduler::Start(this, std::move(routine));
}

RoutineHandle Component::StartRoutine(std::function<Routine()> factory) {
    if (!_owner || !_owner->ActiveInHierarchy()) {
        LogSink::Warning("a routine of " + TypeName() + " on '" + Name() +
                         "' was not started: its object is inactive");
        return {};
    }
    return RoutineScheduler::Start(this, std::move(factory));
}

void Component::StopRoutine(RoutineHandle& handle) {
    RoutineScheduler::Stop(handle.Serial());
    handle.Reset();
}

void Component::StopAllRoutines() {
    RoutineScheduler::StopAllOf(this);
}

void Component::Invoke(const std::string& method, float delay) {
    Timers::Add(this, method, delay, -1);
}

void Component::InvokeRepeating(const std::string& method, float delay, float repeatRate) {
    Timers::Add(this, method, delay, repeatRate);
}

void Component::CancelInvoke() {
    Timers::CancelAll(this);
}
void Component::CancelInvoke(const std::string& method) {
    Timers::Cancel(this, method);
}
bool Component::IsInvoking(const std::string& method) const {
    return Timers::IsPending(this, method);
}
bool Component::IsInvoking() const {
    return Timers::IsPending(this, {});
}

std::string Component::TypeName() const {
    if (_class) return _class->name;
    int status = 0;
    // The demangled name is a malloc buffer, copied into the string before it is freed. On failure
    // the raw typeid name is used, and freeing null does nothing.
    char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(*this).name();
    std::free(demangled);
    return name;
}
