#pragma once
#include <string>
#include <vector>

#include "interaction/Entity.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

class Draggable;

// A drop target: it takes the draggables whose tag equals its own, puts them under its storage
// transform and moves them to a fixed slot (in turn) or a random one inside a box. Its drop zone
// is a collider on a child (normally its "Interaction Collider").
class Container : public Entity {
public:
    bool acceptObjects = true;
    bool setSortingLayer = false;
    std::string sortingLayer;
    Ref<Transform> storageParent;
    bool setPositionOnHandle = true;
    bool useFixedPositions = false;
    std::vector<Vector3> fixedPositions;
    Vector3 minStoragePosition{0, 0, 0};
    Vector3 maxStoragePosition{0, 0, 0};
    bool animate = false;
    bool setScaleOnHandle = false;
    float childLocalScale = 1;
    float scalingDuration = 0.5f;
    bool setRotationOnHandle = false;
    float rotationDuration = 0.5f;
    ::Event<Transform*> onHandleInteraction;
    ::Event<> onHandleTweenCompletion;
    int _positionIndex = 0;

    // Whether the container took the object.
    virtual bool OnHandlingObject(Draggable* draggable);
    void SpawnTheStars(Transform* at);
    void SetAcceptObjects(bool value) { acceptObjects = value; }
    bool IsAcceptingObjects() const { return acceptObjects; }

    static void Reflect(ClassBuilder<Container>& t);
};
