/*
 * Picks the shape by testing the source's runtime type and copies it only if the target passes the
 * same test.
 */
#include "interaction/Collider2DExtension.h"

#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"

void Collider2DExtension::CopyFrom(Collider2D* dest, const Collider2D* source) {
    if (!dest || !source) return;
    if (auto* s = dynamic_cast<const BoxCollider2D*>(source)) {
        // A box copied onto a circle leaves through the else branch with a warning, before the
        // offset is copied.
        if (auto* d = dynamic_cast<BoxCollider2D*>(dest))
            d->size = s->size;
        else
            return LogSink::Warning("CopyFrom: a box's shape cannot go onto '" + dest->Name() + "'");
    } else if (auto* s = dynamic_cast<const PolygonCollider2D*>(source)) {
        if (auto* d = dynamic_cast<PolygonCollider2D*>(dest))
            d->points = s->points;
        else
            return LogSink::Warning("CopyFrom: a polygon's shape cannot go onto '" + dest->Name() + "'");
    } else if (auto* s = dynamic_cast<const CircleCollider2D*>(source)) {
        if (auto* d = dynamic_cast<CircleCollider2D*>(dest))
            d->radius = s->radius;
        else
            return LogSink::Warning("CopyFrom: a circle's shape cannot go onto '" + dest->Name() + "'");
    }
    // Reached after a matching copy, and also for a source of none of the three kinds, which
    // passes on its offset alone.
    dest->offset = source->offset;
}
