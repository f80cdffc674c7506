/*
 * Registers VideoPlayer with ClassDB under the name content uses.
 */
#include "platform/media/MediaTypes.h"

#include "platform/core/ClassDB.h"
#include "platform/media/VideoPlayer.h"

void RegisterMediaTypes() {
    ClassDB::Define<VideoPlayer>("VideoPlayer");
}
