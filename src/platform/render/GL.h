#pragma once
// The one include for GL calls: OpenGL ES 3.0, which also keeps a later WebGL 2 build possible.
#include <GLES3/gl3.h>

#include <string>

// Logs the first GL error after `what` and clears the error queue; true when there was none.
bool GlCheck(const char* what);
// Whether a GL context made by the renderer is current; GL objects are only made or deleted then.
bool GlContextAlive();
// Bumped each time the renderer makes a new context; GL names from an older one are stale.
unsigned GlContextGeneration();
