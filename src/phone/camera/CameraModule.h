#pragma once
#include "platform/app/Application.h"

// The camera's program settings: --camera FILE plays a video or a folder of pictures as the
// webcam, and --gallery-dir DIR is where the gallery's albums go (headless runs default to the
// data folder's Pictures, never the real home).
AppModule CameraModule();
