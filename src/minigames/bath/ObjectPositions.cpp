/*
 * Reads a pair of rest positions from JSON; a missing key leaves that position as it was.
 */
#include "minigames/bath/ObjectPositions.h"

#include "platform/core/ClassDB.h"
#include "platform/core/Json.h"

bool FieldCodec<ObjectPositions>::Read(const Json& j, ObjectPositions& out, LoadContext& ctx) {
    if (!j.IsObject())
        return ctx.Error(j, "expected rest positions {\"initialPosition\", \"finalPosition\"}"), false;
    // Both positions are read even if the first fails, so errors in each get reported.
    bool ok = true;
    if (const Json* p = j.Find("initialPosition"))
        ok &= FieldCodec<Vector2>::Read(*p, out.initialPosition, ctx);
    if (const Json* p = j.Find("finalPosition")) ok &= FieldCodec<Vector2>::Read(*p, out.finalPosition, ctx);
    return ok;
}
