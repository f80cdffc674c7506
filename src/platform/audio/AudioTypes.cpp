/*
 * Registers the audio component types by name, which also runs their field and method
 * declarations.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassDB.h"

void RegisterAudioTypes() {
    ClassDB::Define<AudioListener>("AudioListener");
    ClassDB::Define<AudioSource>("AudioSource");
}
