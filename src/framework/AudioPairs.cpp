/*
 * Reads one name and clip pair from a JSON object.
 */
#include "framework/AudioPairs.h"

bool FieldCodec<AudioPairs>::Read(const Json& j, AudioPairs& out, LoadContext& ctx) {
    if (!j.IsObject())
        return ctx.Error(j, std::string("expected { \"name\", \"audioClip\" }, found ") + j.TypeName()),
               false;
    // Kept aside so the clip is read even after a bad name; both must succeed.
    bool ok = FieldCodec<CommonSound>::Read(j["name"], out.name, ctx);
    return FieldCodec<AudioClipPtr>::Read(j["audioClip"], out.audioClip, ctx) && ok;
}
