#pragma once

class Transform;

// The carousel's one motion, shared by its pictures and the free-standing ring: turn `t` by
// `degrees` about its parent's up axis through the parent's position, then face it to the main
// camera (its forward axis from it to the camera, world up as up). A parentless transform turns
// about the world's up axis through the origin; without a camera it turns as it orbits.
void OrbitAndFaceCamera(Transform* t, float degrees);
