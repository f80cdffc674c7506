// toyphone_maze DRAWING.txt OUT/Maze_N.json OUT/Traveller_N.json TRAVELLER_ADDRESS
// Reads one maze drawing (format in src/minigames/maze/MazeLayout.h), checks that its road is a
// tree from the start that reaches the end, and writes the mini-game template and the traveller
// template. A drawing that breaks the rules fails the build with its file and line.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "MazeTemplateWriter.h"

namespace fs = std::filesystem;

namespace {
// Indented like a hand-written document, with every value that fits on a line kept on one.
void Pretty(const Json& j, std::string& out, int level) {
    std::string compact = j.Dump();
    if (compact.size() + static_cast<size_t>(level) * 2 <= 100 || (!j.IsArray() && !j.IsObject())) {
        out += compact;
        return;
    }
    std::string pad(static_cast<size_t>(level + 1) * 2, ' ');
    out += j.IsArray() ? "[\n" : "{\n";
    size_t count = j.IsArray() ? j.Size() : j.Members().size();
    for (size_t i = 0; i < count; ++i) {
        out += pad;
        if (j.IsObject()) {
            out += Json::Quote(j.Members()[i].first) + ": ";
            Pretty(j.Members()[i].second, out, level + 1);
        } else {
            Pretty(j[i], out, level + 1);
        }
        out += i + 1 < count ? ",\n" : "\n";
    }
    out += std::string(static_cast<size_t>(level) * 2, ' ') + (j.IsArray() ? "]" : "}");
}

bool Write(const fs::path& path, const std::string& source, const Json& doc) {
    fs::create_directories(path.parent_path());
    fs::path part = path;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary);
        std::string text;
        Pretty(doc, text, 0);
        out << "// Made by toyphone_maze from " << source << "; edit the drawing, not this file.\n"
            << text << "\n";
        if (!out) {
            std::fprintf(stderr, "error: %s: cannot be written\n", part.string().c_str());
            return false;
        }
    }
    fs::rename(part, path);
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s DRAWING.txt OUT/Maze_N.json OUT/Traveller_N.json TRAVELLER_ADDRESS\n",
                     argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "error: %s: cannot be read\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    MazeLayout layout;
    std::vector<std::string> errors;
    if (!MazeLayout::Parse(text.str(), argv[1], layout, errors)) {
        for (const std::string& e : errors) std::fprintf(stderr, "error: %s\n", e.c_str());
        return 1;
    }
    MazeTemplateWriter writer(layout, fs::path(argv[2]).stem().string(), argv[4]);
    std::string source = fs::path(argv[1]).filename().string();
    return Write(argv[2], source, writer.MiniGame()) && Write(argv[3], source, writer.Traveller()) ? 0 : 1;
}
