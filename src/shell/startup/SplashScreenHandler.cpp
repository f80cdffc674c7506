#include "shell/startup/SplashScreenHandler.h"

#include "framework/AssetAddressHelper.h"
#include "framework/GameConstants.h"
#include "platform/core/Log.h"
#include "platform/media/VideoPlayer.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIImage.h"
#include "shell/ShellServices.h"
#include "shell/startup/ARSupportChecker.h"

void SplashScreenHandler::Reflect(ClassBuilder<SplashScreenHandler>& t) {
    t.Field("mainCamera", &SplashScreenHandler::mainCamera)
        .Field("videoRenderer", &SplashScreenHandler::videoRenderer)
        .Field("videoImage", &SplashScreenHandler::videoImage);
}

void SplashScreenHandler::Start() {
    ShellServices::InitAssetAddresses();
    if (Camera* cam = mainCamera.Get()) {
        VideoPlayer* player = cam->GetComponent<VideoPlayer>();
        if (!player) player = cam->Owner()->AddComponent<VideoPlayer>();
        player->playOnAwake = false;
        player->url = VideoFile;
        player->isLooping = false;
        player->loopPointReached.AddListener(Ref<Object>(this), [this] { OnVideoEnd(); });
        player->errorReceived.AddListener(Ref<Object>(this), [this](std::string why) {
            LogSink::Error("SplashScreenHandler: the splash video cannot play (" + why + "); going on");
            OnVideoEnd();
        });
        player->Play();
    } else {
        LogSink::Error("SplashScreenHandler: no camera to play the splash video on; going on");
        OnVideoEnd();
    }
    // No until the check says yes; the camera may take its time, the splash does not wait.
    GameConstants::isArSupported = false;
    ARSupportChecker::CheckInBackground([](bool supported) {
        GameConstants::isArSupported = supported;
        LogSink::Info(supported ? "AR is supported on this device" : "AR is not supported on this device");
    });
}

void SplashScreenHandler::Update() {
    if (_ended) GoOnWhenReady();
    SpriteRenderer* view = videoRenderer.Get();
    Camera* cam = mainCamera.Get();
    VideoPlayer* player = cam ? cam->GetComponent<VideoPlayer>() : nullptr;
    if (UIImage* image = videoImage.Get(); image && player && !image->sprite && player->GetTexture()) {
        image->sprite = Sprite::Create(player->GetTexture(), 100.f);
        image->color = Color::White();
    }
    if (!view || !player || view->sprite || !player->GetTexture()) return;
    // Cover the whole view whatever the screen's shape; a portrait phone loses nothing.
    view->sprite = Sprite::Create(player->GetTexture(), 100.f);
    Vector2 size = view->sprite->Size();
    Vector2 shown = cam->ViewSize();
    float scale = std::max(shown.x / size.x, shown.y / size.y);
    view->GetTransform()->SetLocalScale({scale, scale, 1});
}

void SplashScreenHandler::OnVideoEnd() {
    if (_ended) return;
    _ended = true;
    GoOnWhenReady();
}

// A video that fails at once ends the splash before the asset labels are known; the music and
// the selection scene's grid are found through them, so both wait until they are, as they do
// after a whole video.
void SplashScreenHandler::GoOnWhenReady() {
    if (_goneOn || AssetAddressHelper::WaitForInit()->IsLoading()) return;
    _goneOn = true;
    // The music arrives when it arrives, maybe after the selection scene is up; the callback
    // keeps nothing of this scene, which is gone by then.
    auto music = ShellServices::LoadAsset<AudioClip>(MainBg);
    music.OnCompleted([](const AssetHandle<AudioClip>& h) { ShellServices::ChangeBgMusic(h.Result()); });
    ShellServices::LoadSceneDirectly(GameScenes::SelectionScene);
}
