#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "support/Harness.h"

// Receives animation events and writes each as "Method(arg)@frame".
class EventLog : public Component {
public:
    std::vector<std::string> calls;
    std::string playOnHit;  // Hit() makes the animator play this state

    void OnBegin() { Note("OnBegin()"); }
    void OnEnd() { Note("OnEnd()"); }
    void Hit();
    void TakeFloat(float v) { Note("TakeFloat(" + std::to_string(v).substr(0, 4) + ")"); }
    void TakeInt(int v) { Note("TakeInt(" + std::to_string(v) + ")"); }
    void TakeString(const std::string& v) { Note("TakeString(" + v + ")"); }
    void TakeObject(SceneObject* o) { Note("TakeObject(" + (o ? o->Name() : std::string("null")) + ")"); }
    void Vanish();
    int Count(const std::string& prefix) const;
    static void Reflect(ClassBuilder<EventLog>& t);

private:
    void Note(const std::string& s);
};

// An object "Hand" with a child "Glow", an EventLog and an Animator playing `controller`
// (a controller document as text; clips named by path come from files).
struct AnimatorRig {
    Harness h{0.1f};
    SceneObject* hand;
    SceneObject* glow;
    EventLog* log;
    Animator* anim;

    explicit AnimatorRig(const std::string& controller);
    static std::shared_ptr<const AnimatorController> Parse(const std::string& text,
                                                           std::vector<std::string>* errors);
};
