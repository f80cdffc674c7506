/*
 * Moves each enabled animator's playhead once a frame, writes the sampled curves to the object
 * tree, raises the clip's events and then looks for a transition to fire. Enter only sets a state
 * up; ShowFirstFrame samples it later and raises the events at its start time. Events run outside
 * code in the middle of an update, so the steps after them use a Ref to the animator and _serial
 * to learn whether it still exists and is in the same state entry.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/AmbientMotion.h"

namespace {
// Frame times add up in float steps; an event or exit time this close counts as reached.
constexpr double Slack = 1e-5;

std::vector<Ref<Animator>>& Active() {
    static std::vector<Ref<Animator>> list;
    return list;
}

const std::string NoState;

// Only these kinds are mixed by weight. In a cross-fade the others take the incoming state's value
// from its first frame on.
bool Continuous(AnimValueKind k) {
    return k == AnimValueKind::Float || k == AnimValueKind::Vector3 || k == AnimValueKind::Color;
}
}  // namespace

// Shares the controller but leaves playhead, parameters and bindings at their defaults: copied
// bindings would go on moving the original's children. Awake then finds _ctrl set and starts the
// default state.
Animator::Animator(const Animator& o)
    : Component(o),
      controller(o.controller),
      speed(o.speed),
      unscaledTime(o.unscaledTime),
      keepStateOnDisable(o.keepStateOnDisable),
      _ctrl(o._ctrl) {}

void Animator::Reflect(ClassBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("unscaledTime", &Animator::unscaledTime)
        .Field("keepStateOnDisable", &Animator::keepStateOnDisable)
        .Method("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play))
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger);
}

void Animator::Awake() {
    if (_ctrl)
        ResetToDefault();
    else if (!controller.empty())
        SetController(controller);
}

void Animator::OnEnable() {
    auto& list = Active();
    if (std::find(list.begin(), list.end(), Ref<Animator>(this)) == list.end()) list.emplace_back(this);
    if (_wasDisabled && !keepStateOnDisable) ResetToDefault();
    _wasDisabled = false;
}

void Animator::OnDisable() {
    std::erase_if(Active(), [this](const Ref<Animator>& r) { return !r || r.Get() == this; });
    _wasDisabled = true;
}

void Animator::AdvanceAll() {
    // A copy: events may create, enable or destroy animators.
    const std::vector<Ref<Animator>> list = Active();
    for (const Ref<Animator>& ref : list)
        if (Animator* a = ref.Get(); a && a->IsActiveAndEnabled()) {
            a->Advance(a->unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
            // An event of the clip may have destroyed the animator.
            if (!ref) continue;
            // Read after Advance, so a transition fired in this step counts. A blend is left
            // unmarked even if the incoming state is ambient.
            if (!a->_fading)
                if (const AnimatorController::State* s = a->StateAt(a->_cur.state); s && s->ambient)
                    AmbientMotion::Mark(a->Owner());
        }
    std::erase_if(Active(), [](const Ref<Animator>& r) { return !r; });
}

// Bindings are keyed by clip address and point to curves inside those clips, which may be freed
// with the old controller. They must be gone before the new default state binds.
void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    _ctrl = std::move(c);
    _bindings.clear();
    ResetToDefault();
}

// A failed load still replaces the old controller, with null: playback stops and Advance returns
// at once until another is set.
void Animator::SetController(const std::string& path) {
    controller = path;
    auto c = AnimationLibrary::LoadController(path);
    if (!c) LogSink::Error("animator on '" + Name() + "': no controller \"" + path + "\"");
    SetController(std::move(c));
}

// State -1 makes the Enter below a plain cut and, without a controller or states, leaves Advance
// nothing to do. Both value lists have a slot for every parameter, so one index fits both.
void Animator::ResetToDefault() {
    _cur = {};
    _fading = false;
    _entering = false;
    if (!_ctrl) return;
    _bools.assign(_ctrl->parameters.size(), false);
    _triggers.assign(_ctrl->parameters.size(), false);
    for (size_t i = 0; i < _ctrl->parameters.size(); ++i) _bools[i] = _ctrl->parameters[i].defaultValue;
    if (!_ctrl->states.empty()) Enter(_ctrl->defaultState, 0, 0);
}

const AnimatorController::State* Animator::StateAt(int index) const {
    if (!_ctrl || index < 0 || index >= static_cast<int>(_ctrl->states.size())) return nullptr;
    return &_ctrl->states[static_cast<size_t>(index)];
}

// A fade needs a state that has been shown; if the current one still waits for its first frame,
// the change is a cut. A fade started during another drops the older outgoing state, as only one
// is kept. With a 2 second clip, a normalizedTime of 0.5 starts at 1 second.
void Animator::Enter(int state, double normalizedTime, float fade) {
    if (fade > 0 && _cur.state >= 0 && !_entering) {
        _fade = _cur;
        _fading = true;
        _fadeDuration = fade;
        _fadeElapsed = 0;
    } else {
        _fading = false;
    }
    _cur.state = state;
    _cur.time = normalizedTime * StateAt(state)->clip->length;
    _entering = true;
    ++_serial;
    // Parts added since the clip was last bound are picked up on every entry.
    const AnimationClip& clip = *StateAt(state)->clip;
    // Forgetting lastKey makes string curves write again even if the key is unchanged, since the
    // value may have been altered meanwhile. Bind has already reported missing targets, so this
    // second look is silent.
    for (Bound& b : Bind(clip)) {
        b.lastKey = SIZE_MAX;
        if (!b.target) Resolve(b, clip, false);
    }
}

// The event window opens just before the start time: for 0 it runs from -0.00001 to 0.00001 and
// takes in an event at 0. In a fade the weight is still 0 here, so blended properties keep the
// outgoing value for this frame.
void Animator::ShowFirstFrame() {
    _entering = false;
    _eventTime = _cur.time - Slack;  // so that the events at the start time itself are raised
    Sample();
    FireEvents(_cur.time);
}

// The step that finds a newly entered state ignores dt. Other steps sample before raising events,
// so handlers see the pose of the current time. Transitions are skipped if a handler destroyed the
// animator or entered a state.
void Animator::Advance(float dt) {
    if (!_ctrl || _cur.state < 0) return;
    Ref<Animator> self(this);
    const uint32_t serial = _serial;
    if (_entering) {
        ShowFirstFrame();
        if (self && _serial == serial) CheckTransitions();
        return;
    }
    const AnimatorController::State& st = *StateAt(_cur.state);
    _cur.time += double(dt) * speed * st.speed;
    if (_fading) {
        _fade.time += double(dt) * speed * StateAt(_fade.state)->speed;
        _fadeElapsed += dt;
    }
    Sample();
    // Cleared after Sample, so the blend's last weight is still written, and before the events,
    // whose handlers then see IsInTransition as false.
    if (_fading && _fadeElapsed + Slack >= _fadeDuration) _fading = false;
    FireEvents(_cur.time);
    if (!self || _serial != serial) return;
    CheckTransitions();
}

// With length 1, a time of 2.5 reads the clip at 0.5 in a loop and at 1 otherwise, which holds the
// end pose.
float Animator::ClipTime(const Playhead& p) const {
    const AnimatorController::State* st = StateAt(p.state);
    const float length = st->clip->length;
    if (length <= 0) return 0;
    if (st->loop) return static_cast<float>(std::fmod(p.time, double(length)));
    return static_cast<float>(std::min(p.time, double(length)));
}

// Sample keeps one returned reference while asking for a second. That works because inserting into
// a std::map leaves references to its other entries valid.
std::vector<Animator::Bound>& Animator::Bind(const AnimationClip& clip) {
    auto it = _bindings.find(&clip);
    if (it != _bindings.end()) return it->second;
    std::vector<Bound>& bound = _bindings[&clip];
    for (const AnimationClip::Curve& c : clip.curves) {
        Bound b;
        b.curve = &c;
        Resolve(b, clip, true);
        bound.push_back(b);
    }
    return bound;
}

void Animator::Resolve(Bound& b, const AnimationClip& clip, bool report) {
    const AnimationClip::Curve& c = *b.curve;
    SceneObject* o = c.path.empty() || c.path == "." ? Owner() : Owner()->FindPath(c.path);
    Object* target = o ? AnimationBindings::ResolveTarget(o, *c.property) : nullptr;
    b.target = Ref<Object>(target);
    if (!target && report)
        LogSink::Warning(
            "animator on '" + Name() + "': clip '" + clip.name + "': " +
            (o ? "no " + c.property->type + " on '" + c.path + "'" : "no object at path '" + c.path + "'") +
            " for " + c.propertyName);
}

void Animator::Sample() {
    const AnimatorController::State& st = *StateAt(_cur.state);
    std::vector<Bound>& now = Bind(*st.clip);
    const float t = ClipTime(_cur);
    if (!_fading) {
        for (Bound& b : now) Write(b, t, nullptr, 0, 1);
        return;
    }
    std::vector<Bound>& before = Bind(*StateAt(_fade.state)->clip);
    const float ft = ClipTime(_fade);
    const float w = std::clamp(_fadeElapsed / _fadeDuration, 0.f, 1.f);
    auto match = [](const Bound& b, const std::vector<Bound>& in) -> const Bound* {
        for (const Bound& o : in)
            if (o.curve->property == b.curve->property && o.target == b.target) return &o;
        return nullptr;
    };
    for (Bound& b : before)
        if (!match(b, now)) Write(b, ft, nullptr, 0, 1);
    // A shared property is written once, already mixed, as its outgoing curve was left out above.
    // If both states use the same clip, its curves blend between their own two times.
    for (Bound& b : now) Write(b, t, match(b, before), ft, w);
}

void Animator::Write(Bound& b, float t, const Bound* from, float fromT, float weight) {
    Object* target = b.target.Get();
    if (!target) return;
    const AnimationProperty& p = *b.curve->property;
    const AnimationCurve& c = b.curve->curve;
    if (p.kind == AnimValueKind::String) {
        const size_t k = c.KeyAt(t);
        if (k == b.lastKey || k >= c.strings.size() || !p.setString) return;
        b.lastKey = k;
        p.setString(target, c.strings[k]);
        return;
    }
    float v[4] = {0, 0, 0, 0};
    c.Evaluate(t, v);
    // From 2 to 4 at weight 0.25 this gives 2 + 2 * 0.25 = 2.5. Curves of unequal width are not
    // mixed; the incoming value is written alone.
    if (from && Continuous(p.kind) && c.width == from->curve->curve.width) {
        float o[4] = {0, 0, 0, 0};
        from->curve->curve.Evaluate(fromT, o);
        for (int i = 0; i < c.width; ++i) v[i] = o[i] + (v[i] - o[i]) * weight;
    }
    if (p.setNumbers) p.setNumbers(target, v);
}

void Animator::FireEvents(double upTo) {
    // A handler may destroy this animator, the last owner of its controller and clips.
    const std::shared_ptr<const AnimatorController> keep = _ctrl;
    const AnimatorController::State& st = *StateAt(_cur.state);
    const AnimationClip& clip = *st.clip;
    const double length = clip.length;
    double from = _eventTime, to = upTo + Slack;
    // With length 1 the last window of a clip that stops ends at exactly 1 and takes in an event
    // there. From then on to equals from, and nothing is raised twice.
    if (!st.loop || length <= 0) to = std::min(to, std::max(length, 0.0));
    if (to <= from) return;
    _eventTime = to;
    if (clip.events.empty()) return;

    Ref<Animator> self(this);
    const uint32_t serial = _serial;
    SceneObject* owner = Owner();
    // False once the handler destroyed this animator or moved it to another state.
    auto raise = [&](const AnimationEvent& e) {
        Variant arg = e.arg;
        if (e.objectArg) {
            SceneObject* o =
                e.objectPath.empty() || e.objectPath == "." ? owner : owner->FindPath(e.objectPath);
            if (!o)
                LogSink::Error("animator on '" + Name() + "': event '" + e.method + "': no object at path '" +
                               e.objectPath + "'");
            arg = Ref<Object>(o);
        }
        ClassDB::SendMessage(owner, e.method, arg);
        return self && _serial == serial;
    };
    if (!st.loop || length <= 0) {
        for (const AnimationEvent& e : clip.events)
            if (e.time > from && e.time <= to && !raise(e)) return;
        return;
    }
    // Loops: every pass of the clip that (from, to] touches, at most a few per frame.
    double first = std::floor(std::max(from, 0.0) / length), last = std::floor(to / length);
    // At most nine passes are raised in one step: one that spans 20 loops from the start keeps
    // passes 12 to 20.
    first = std::max(first, last - 8);
    for (double k = first; k <= last; ++k)
        for (const AnimationEvent& e : clip.events) {
            // With length 1, a window from 0.95 to 1.05 raises an event at 0.97 in pass 0, then
            // one at 0.02 in pass 1, as 1.02. Without the clamp of from to 0 above, pass -1 would
            // raise an event at the clip's end when the loop starts.
            const double at = k * length + e.time;
            if (at > from && at <= to && !raise(e)) return;
        }
}

// Fires at most one transition. Those from any state are tried first, then those leaving the
// current one, both in list order. A trigger is cleared only by the transition that uses it.
bool Animator::CheckTransitions() {
    const double normalized = NormalizedTime();
    for (int pass = 0; pass < 2; ++pass)
        for (const AnimatorController::Transition& t : _ctrl->transitions) {
            const bool any = t.from < 0;
            if (pass == 0 ? !any : (any || t.from != _cur.state)) continue;
            // A trigger is used up when it restarts the current state; a bool or exit time could
            // hold again at every update and keep restarting it.
            if (any && t.to == _cur.state && t.trigger < 0) continue;
            if (t.trigger >= 0 && !_triggers[static_cast<size_t>(t.trigger)]) continue;
            if (t.boolParam >= 0 && _bools[static_cast<size_t>(t.boolParam)] != t.boolValue) continue;
            if (t.exitTime >= 0 && normalized + Slack < t.exitTime) continue;
            if (t.trigger >= 0) _triggers[static_cast<size_t>(t.trigger)] = false;
            Enter(t.to, 0, t.duration);
            // Events raised here may destroy the animator, so nothing after this call may touch
            // its members, here or in Advance.
            ShowFirstFrame();
            return true;
        }
    return false;
}

void Animator::Play(const std::string& state) {
    if (!_ctrl) {
        LogSink::Warning("animator on '" + Name() + "': Play(\"" + state + "\") without a controller");
        return;
    }
    const int s = _ctrl->FindState(state);
    if (s < 0) {
        LogSink::Error("animator on '" + Name() + "': no state '" + state + "' in controller '" +
                       _ctrl->name + "'");
        return;
    }
    if (s == _cur.state) return;
    Enter(s, 0, 0);
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (layer > 0) LogSink::Warning("animator on '" + Name() + "': only layer 0 exists; playing there");
    if (!(normalizedTime >= 0)) return Play(state);
    if (!_ctrl) return Play(state);
    const int s = _ctrl->FindState(state);
    if (s < 0) return Play(state);  // reports it
    _fading = false;
    Enter(s, normalizedTime, 0);
}

namespace {
// Yields an index only if the type matches too, so callers can use a result of 0 or more directly.
// A null controller counts as a missing parameter.
int FindParameter(const AnimatorController* c, const std::string& name,
                  AnimatorController::Parameter::Type type, const std::string& who) {
    const int p = c ? c->FindParameter(name) : -1;
    if (p < 0) {
        LogSink::Warning("animator on '" + who + "': no parameter '" + name + "'");
        return -1;
    }
    if (c->parameters[static_cast<size_t>(p)].type != type) {
        LogSink::Warning("animator on '" + who + "': parameter '" + name + "' is not a " +
                         (type == AnimatorController::Parameter::Type::Bool ? "bool" : "trigger"));
        return -1;
    }
    return p;
}
}  // namespace

void Animator::SetTrigger(const std::string& name) {
    const int p = FindParameter(_ctrl.get(), name, AnimatorController::Parameter::Type::Trigger, Name());
    if (p >= 0) _triggers[static_cast<size_t>(p)] = true;
}

void Animator::ResetTrigger(const std::string& name) {
    const int p = FindParameter(_ctrl.get(), name, AnimatorController::Parameter::Type::Trigger, Name());
    if (p >= 0) _triggers[static_cast<size_t>(p)] = false;
}

void Animator::SetBool(const std::string& name, bool value) {
    const int p = FindParameter(_ctrl.get(), name, AnimatorController::Parameter::Type::Bool, Name());
    if (p >= 0) _bools[static_cast<size_t>(p)] = value;
}

bool Animator::GetBool(const std::string& name) const {
    const int p = FindParameter(_ctrl.get(), name, AnimatorController::Parameter::Type::Bool, Name());
    return p >= 0 && _bools[static_cast<size_t>(p)];
}

bool Animator::HasState(const std::string& state) const {
    return _ctrl && _ctrl->FindState(state) >= 0;
}

const std::string& Animator::CurrentStateName() const {
    const AnimatorController::State* st = StateAt(_cur.state);
    return st ? st->name : NoState;
}

float Animator::CurrentStateLength() const {
    const AnimatorController::State* st = StateAt(_cur.state);
    return st ? st->clip->length : 0.f;
}

float Animator::NormalizedTime() const {
    const AnimatorController::State* st = StateAt(_cur.state);
    if (!st) return 0;
    // Counts as complete, so an exit time of 1 lets such a state go at the first check.
    if (st->clip->length <= 0) return 1;
    return static_cast<float>(_cur.time / st->clip->length);
}

// Animators still enabled are not advanced again until their next OnEnable lists them.
void Animator::ForgetAll() {
    Active().clear();
}
