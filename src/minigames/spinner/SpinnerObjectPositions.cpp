/*
 * Reads two positions from a JSON object. A missing key leaves that position as it was, and a bad
 * one fails the read, though the other is still read.
 */
#include "minigames/spinner/SpinnerObjectPositions.h"

#include "platform/core/ClassDB.h"
#include "platform/core/Json.h"

bool FieldCodec<SpinnerObjectPositions>::Read(const Json& j, SpinnerObjectPositions& out, LoadContext& ctx) {
    if (!j.IsObject())
        return ctx.Error(j, "expected positions {\"initialPosition\", \"fianlPosition\"}"), false;
    bool ok = true;
    if (const Json* p = j.Find("initialPosition"))
        ok &= FieldCodec<Vector2>::Read(*p, out.initialPosition, ctx);
    if (const Json* p = j.Find("fianlPosition")) ok &= FieldCodec<Vector2>::Read(*p, out.fianlPosition, ctx);
    return ok;
}
