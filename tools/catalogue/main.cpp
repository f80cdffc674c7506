// toyphone_catalogue MANIFEST CONTENT_DIR OUT.json
// Writes the asset catalogue (rules in Catalogue.h) for the files the manifest lists, and removes
// files that an earlier run built from sources that are gone (recorded in MANIFEST.built).
#include <cstdio>

#include "Catalogue.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s MANIFEST CONTENT_DIR OUT.json\n", argv[0]);
        return 2;
    }
    std::string error;
    std::vector<ManifestEntry> manifest;
    std::vector<CatalogueEntry> entries;
    bool ok = Catalogue::ReadManifest(argv[1], manifest, &error);
    for (size_t i = 0; ok && i < manifest.size(); ++i) {
        CatalogueEntry e;
        ok = Catalogue::Describe(manifest[i], argv[2], e, &error);
        entries.push_back(std::move(e));
    }
    if (!ok || !Catalogue::Write(std::move(entries), argv[3], &error)) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return 1;
    }
    std::vector<std::string> built;
    for (auto& m : manifest)
        for (auto& f : Catalogue::FilesOf(m)) built.push_back(f);
    Catalogue::Prune(argv[2], std::string(argv[1]) + ".built", built);
    return 0;
}
