/*
 * Reads groups of painting pictures from a JSON document and completes them with the picture names
 * found on disk. Load gathers errors in a LoadContext and returns a set only if there were none;
 * LoadResources is a separate step, called on the loaded set, that scans each group's template
 * folder.
 */
#include "coloring/levels/PaintingLevelSet.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Sprite.h"

bool FieldCodec<PaintingLevelUIInfo>::Read(const Json& j, PaintingLevelUIInfo& out, LoadContext& ctx) {
    if (!j.IsObject())
        return ctx.Error(j, std::string("expected a painting group, found ") + j.TypeName()), false;
    bool ok = true;
    // A missing key leaves the member at its default, and a bad field does not stop the ones after
    // it from being read.
    auto field = [&](const char* name, auto& value) {
        if (j.Has(name)) ok &= FieldCodec<std::decay_t<decltype(value)>>::Read(j[name], value, ctx);
    };
    field("levelname", out.levelname);
    field("leftSideBg", out.leftSideBg);
    field("rightButtonBg", out.rightButtonBg);
    field("rightButtonImage", out.rightButtonImage);
    field("Path", out.Path);
    field("animationTemplate", out.animationTemplate);
    field("levels", out.levels);
    field("levelImage", out.levelImage);
    return ok;
}

std::optional<PaintingLevelSet> PaintingLevelSet::Load(const std::string& path) {
    std::string error;
    const Json root = Json::ParseFile(Paths::Content(path), &error);
    if (!error.empty()) {
        LogSink::Error("painting levels " + path + ": " + error);
        return std::nullopt;
    }
    LoadContext ctx;
    ctx.file = path;
    PaintingLevelSet set;
    if (root.IsObject() && root.Has("PaintingLevelUI"))
        FieldCodec<std::vector<PaintingLevelUIInfo>>::Read(root["PaintingLevelUI"], set.PaintingLevelUI, ctx);
    else
        ctx.Error(root, "expected { \"PaintingLevelUI\": [ ... ] }");
    // One bad group rejects the whole document, after each gathered error has been logged.
    if (!ctx.Ok()) {
        for (const std::string& e : ctx.errors) LogSink::Error(e);
        return std::nullopt;
    }
    return set;
}

void PaintingLevelSet::LoadResources() {
    namespace fs = std::filesystem;
    for (PaintingLevelUIInfo& group : PaintingLevelUI) {
        const fs::path folder = Paths::Content(group.Path);
        std::error_code ec;
        // With an error code passed, a missing folder gives false instead of an exception; the
        // group is skipped and the others still load.
        if (group.Path.empty() || !fs::is_directory(folder, ec)) {
            LogSink::Error("painting levels: no template folder '" + group.Path + "'");
            continue;
        }
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
        // Directory iteration has no specified order, so sorting keeps the menu order the same on
        // each run.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const auto t = Template::Load((fs::path(group.Path) / file.filename()).string());
            if (!t) continue;  // named in the log by the loader
            const Json& name = t->Root()["name"];
            // Names listed in the document stay in front. A template without a string name goes by
            // its file: apple.json becomes "apple".
            group.levels.push_back(name.IsString() ? name.AsString() : file.stem().string());
        }
    }
    Template::ReleaseUnused();
}
