#pragma once

// The asset loaders of the engine's own types, registered once at start-up.
void RegisterAudioClipLoader();  // "Audios": the audio module's clip cache
void RegisterSpriteLoaders();    // "Sprites" and "SpriteAtlas": the renderer's caches
