#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

class Camera;
class SpriteRenderer;
class UIImage;

// The start-up scene's splash: plays the portrait splash video full screen while the framework
// starts, checks for AR support, and when the video is over asks for the menu music and opens
// the selection scene once the asset labels are known. A video that cannot be played ends the
// splash at once (the selection scene still waits for the labels).
class SplashScreenHandler : public Component {
public:
    Ref<Camera> mainCamera;             // carries the video player
    Ref<SpriteRenderer> videoRenderer;  // shows the video's pictures, sized to cover the screen
    // Shows them instead on a canvas of its own, above the scene curtain that covers the start.
    Ref<UIImage> videoImage;
    static constexpr const char* MainBg = "MainBg ED.mp3";
    static constexpr const char* VideoFile = "video/PemkoSplashScreenPortrait.mp4";

    void Start() override;
    void Update() override;

    static void Reflect(ClassBuilder<SplashScreenHandler>& t);

private:
    void OnVideoEnd();
    void GoOnWhenReady();
    bool _ended = false;
    bool _goneOn = false;
};
