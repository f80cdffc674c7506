/*
 * Turns the camera's two command-line settings into process-wide overrides, one for the webcam's
 * source and one for the gallery's root, and clears both again at shutdown.
 */
#include "phone/camera/CameraModule.h"

#include "phone/camera/PhotoGallery.h"
#include "platform/core/Paths.h"
#include "platform/media/CameraFeed.h"

AppModule CameraModule() {
    return {
        .name = "camera",
        .flags = {{"--camera", "FILE", "play a video or a folder of pictures as the webcam"},
                  {"--gallery-dir", "DIR", "where saved pictures go (headless: the data folder's Pictures)"}},
        .init =
            [](const CommandLine& cl) {
                CameraFeed::SetSourceOverride(cl.Get("--camera"));
                // A folder given by hand wins even in a headless run; a normal run without one
                // sets no override, so the gallery looks up the user's own folder.
                if (cl.Has("--gallery-dir"))
                    PhotoGallery::SetRootOverride(cl.Get("--gallery-dir"));
                else if (Application::IsHeadless())
                    PhotoGallery::SetRootOverride(Paths::Data("Pictures"));
                return true;
            },
        .shutdown =
            [] {
                CameraFeed::SetSourceOverride("");
                PhotoGallery::SetRootOverride("");
            },
        .beginFrame = nullptr,
    };
}
