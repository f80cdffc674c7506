/*
 * Reads a mini-game group from a JSON object and reports what it rejects through the load context.
 */
#include "shell/gamehost/MiniGameGroupAddress.h"

bool FieldCodec<MiniGameGroupAddress>::Read(const Json& j, MiniGameGroupAddress& out, LoadContext& ctx) {
    if (!j.IsObject())
        return ctx.Error(j, std::string("expected a group object, found ") + j.TypeName()), false;
    bool ok = true;
    // A bad member does not stop the loop, so one load reports every unknown member, and one
    // failure is enough to return false.
    for (auto& [key, v] : j.Members()) {
        if (key == "miniGamesGroup")
            ok &= FieldCodec<std::vector<std::string>>::Read(v, out.miniGamesGroup, ctx);
        else
            ok = false, ctx.Error(v, "unknown group member \"" + key + "\" (miniGamesGroup)");
    }
    return ok;
}
