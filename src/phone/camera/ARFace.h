#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Sprite;
class UIImage;

// One tracked face on the camera screen: the object the face tracker made for it, placed over the
// face in the picture (its width scale is the face's width over 100, so decorations are laid out
// for a face 100 units wide), with the look ("material") drawn on the face and the decorations
// as its children. `updated` is raised on the main thread each time a camera picture moved it.
class ARFace : public Component {
public:
    bool tracking = false;
    uint64_t faceId = 0;
    Event<> updated;

    // The face's own picture (a filter's tint or mask), drawn by the UIImage on this object.
    void SetMaterial(const std::shared_ptr<Sprite>& material);
    std::shared_ptr<Sprite> Material() const;
    // Children that are not on their way out (destroys happen at the end of the frame).
    int LiveChildCount() const;
    void DestroyAllChildren();

    static void Reflect(ClassBuilder<ARFace>& t);
};
