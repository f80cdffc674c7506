#pragma once

class Collider2D;

class Collider2DExtension {
public:
    // Copies the shape by the source's kind (box: size, polygon: points, circle: radius), then
    // the offset. Colliders of different kinds are left as they are, with a log line.
    static void CopyFrom(Collider2D* dest, const Collider2D* source);
};
