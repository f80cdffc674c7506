#pragma once
#include <memory>
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

class Sprite;

// Two signs that show two pictures drawn at random when they appear; the second keeps its own
// picture when the draw repeats the first.
class SpawnPanelObject : public Component {
public:
    std::vector<std::shared_ptr<Sprite>> fruits;
    Ref<SceneObject> panel_01;
    Ref<SceneObject> panel_02;

    void Start() override;

    static void Reflect(ClassBuilder<SpawnPanelObject>& t);
};
