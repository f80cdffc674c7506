#pragma once

class SceneObject;

// Slow motion that only keeps an idle screen alive (a play button that breathes, a balloon that
// bobs): the animator states and tweens that run it say so ("ambient" in a controller's state),
// and mark the object they move each frame. A window whose frame differs from the one it shows
// only in things moved by ambient motion draws it at Renderer::SetAmbientFrameRate; anything else
// that changes on screen (a touch answered, a video frame, any other tween or animation) is drawn
// at once, at the display's full rate.
//
// Marks last one frame: the frame loop clears them before the tweens and animators advance, and
// the renderer reads them while it draws that frame. They are compared, never followed.
namespace AmbientMotion {
void BeginFrame();
void Mark(const SceneObject* moved);
// Whether `object` or one of its ancestors was marked this frame.
bool Moves(const SceneObject* object);
bool IsMarked(const SceneObject* object);  // itself, not its ancestors
bool Any();
void Reset();
}  // namespace AmbientMotion
