#pragma once
#include <memory>
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderAssets.h"

class ARFaceManager;
class Sprite;

// A plain look cycler: each press gives every face the next look (after the first round the
// first look is skipped), and the flip switches between the user's and the world's camera.
class FaceSwapScript : public Component {
public:
    Ref<ARFaceManager> arFaceManager;
    std::vector<std::shared_ptr<Sprite>> faceMaterialsList;
    int faceMaterialIndex = 0;

    void SwapFace();
    void FlipCamera();

    static void Reflect(ClassBuilder<FaceSwapScript>& t);
};
