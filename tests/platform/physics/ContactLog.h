#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsCallbacks.h"

// Writes every contact callback it hears as "Self event Other" into one shared list; a hook per
// event lets a test destroy or move things from inside a callback.
class ContactLog : public Component, public PhysicsCallbacks {
public:
    std::function<void(Collider2D*)> onEnter, onExit;

    void OnTriggerEnter2D(Collider2D* o) override {
        Add("enter", o);
        if (onEnter) onEnter(o);
    }
    void OnTriggerStay2D(Collider2D* o) override { Add("stay", o); }
    void OnTriggerExit2D(Collider2D* o) override {
        Add("exit", o);
        if (onExit) onExit(o);
    }
    void OnCollisionEnter2D(Collider2D* o) override {
        Add("hit", o);
        if (onEnter) onEnter(o);
    }
    void OnCollisionStay2D(Collider2D* o) override { Add("touch", o); }
    void OnCollisionExit2D(Collider2D* o) override {
        Add("part", o);
        if (onExit) onExit(o);
    }

    void Add(const char* what, Collider2D* o) { Lines().push_back(Name() + " " + what + " " + o->Name()); }

    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static std::vector<std::string> Take() {
        auto out = std::move(Lines());
        Lines().clear();
        return out;
    }
    // Only the lines with this event word, e.g. Only("exit").
    static std::vector<std::string> Only(const std::vector<std::string>& lines, const std::string& what) {
        std::vector<std::string> out;
        for (auto& l : lines)
            if (l.find(" " + what + " ") != std::string::npos) out.push_back(l);
        return out;
    }
};

// An object at a world position, optionally under a parent.
inline SceneObject* Place(const std::string& name, float x, float y, Transform* parent = nullptr) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->GetTransform()->SetPosition({x, y, 0});
    return o;
}

template <class C>
C* AddLogged(SceneObject* o) {
    o->AddComponent<ContactLog>();
    return o->AddComponent<C>();
}
