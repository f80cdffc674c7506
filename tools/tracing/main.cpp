// toyphone_tracing FIGURES.txt OUTPUT_DIR WORK_DIR RSVG SYNTH ESPEAK
// Reads the hand-drawn figures (format in src/tracing/FigureSheet.h), checks every one of them
// and writes, under OUTPUT_DIR, for each figure: templates/tracing/Trace_<id>.json (the
// mini-game), art/tracing/<id>.png (the coloured picture the trace reveals) and
// audio/tracing/say_<id>.wav (its name, spoken). A figure that breaks the rules fails the build
// with its file and line.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Json.h"
#include "tools/common/Process.h"
#include "tracing/FigureSheet.h"

namespace fs = std::filesystem;

namespace {
// Px and the picture size in main both scale by this, so the drawing fills the canvas it is given.
constexpr float PixelsPerUnit = 100;
constexpr const char* Outline = "#3B2A4A";
// Where figures stand: on the paper of the backdrop, below the star row.
constexpr float FigureY = -0.84f;

// Rounds to four decimals, so 0.123456 is written as 0.1235 and floats widened to double do not
// drag their noise digits into the template.
Json Num(double v) {
    return Json::Number(std::round(v * 10000) / 10000);
}
Json Vec(Vector2 v, float z = 0) {
    return Json::Array({Num(v.x), Num(v.y), Num(z)});
}
// Wraps an object path, which Template starts at "Figure"; the path has to match the names given
// to the objects there.
Json Ref(const std::string& path) {
    return Json::Object({{"ref", Json::String(path)}});
}

// Grid to picture pixels (SVG y runs down).
std::string Px(Vector2 g) {
    const float cell = FigureSheet::UnitsPerCell * PixelsPerUnit;
    char buf[64];
    // The margin shifts the grid inwards on both axes. Grid y = GridHeight lands Margin cells
    // below the top edge, and y = 0 lands GridHeight + Margin cells below it.
    std::snprintf(buf, sizeof buf, "%.1f %.1f", (g.x + FigureSheet::Margin) * cell,
                  (FigureSheet::GridHeight + FigureSheet::Margin - g.y) * cell);
    return buf;
}

// Gathers all lines and curves into one path and all dots into a list, then draws that whole set
// three times with different widths and colours.
std::string Svg(const Figure& f, int width, int height) {
    std::string path, dots;
    for (const FigurePiece& p : f.pieces) {
        if (p.kind == FigurePiece::Kind::Dot) {
            // Dots are kept as "x y;" text, which strokes splits and parses again on each pass.
            dots += Px(p.Start()) + ";";
            continue;
        }
        // A new subpath starts unless the piece continues the one before; continuing pieces share
        // a subpath and so get a round join. Path data must begin with a move, hence the check for
        // an empty path even when the piece says it continues.
        if (!p.continues || path.empty()) path += "M " + Px(p.Start()) + " ";
        if (p.kind == FigurePiece::Kind::Line)
            path += "L " + Px(p.End()) + " ";
        else
            path += "C " + Px(p.points[1]) + " " + Px(p.points[2]) + " " + Px(p.points[3]) + " ";
    }
    std::ostringstream s;
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height << "\">\n";
    // Draws the figure once in one colour and width. Dots become circles of radius w / 2, as wide
    // as the round-ended strokes; a figure made only of dots skips the path and still gets its
    // circles.
    auto strokes = [&](const char* colour, float w, const char* extra) {
        if (!path.empty())
            s << "<path d=\"" << path << "\" fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"" << w
              << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" " << extra << "/>\n";
        std::istringstream list(dots);
        std::string at;
        while (std::getline(list, at, ';')) {
            float x, y;
            std::sscanf(at.c_str(), "%f %f", &x, &y);
            s << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"" << w / 2 << "\" fill=\"" << colour
              << "\" " << extra << "/>\n";
        }
    };
    // Later passes cover earlier ones, so the order matters: 76 under 62 leaves a rim of (76 - 62)
    // / 2 = 7 pixels on each side.
    strokes(Outline, 76, "");
    strokes(f.colour.c_str(), 62, "");
    // The translucent highlight is moved 8 pixels up and left. It reaches at most about 11.3 + 6 =
    // 17.3 pixels from the centre line, inside the 31 of the coloured stroke.
    strokes("#FFFFFF", 12, "opacity=\"0.35\" transform=\"translate(-8 -8)\"");
    s << "</svg>\n";
    return s.str();
}

// Builds the mini-game's object tree bottom up: one child object per piece, then the Figure that
// holds them with its tracing components, then the root with the game component. Pieces and refs
// grow in step, so the container lists the pieces in drawing order.
Json Template(const Figure& f) {
    Json pieces = Json::Array(), refs = Json::Array();
    for (size_t i = 0; i < f.pieces.size(); ++i) {
        const FigurePiece& p = f.pieces[i];
        const char* type = p.kind == FigurePiece::Kind::Line    ? "Line"
                           : p.kind == FigurePiece::Kind::Curve ? "Curve"
                                                                : "Dot";
        Json c = Json::Object({{"type", Json::String(type)},
                               {"Name", Json::String(f.id + " " + std::to_string(i + 1))},
                               {"ShouldContinue", Json::Bool(p.continues)},
                               {"Start", Vec(FigureSheet::ToLocal(p.Start()))},
                               {"End", Vec(FigureSheet::ToLocal(p.End()))}});
        // Only curves have inner control points. They are written as positions in the same local
        // space as Start and End, not as offsets from them.
        if (p.kind == FigurePiece::Kind::Curve) {
            c.Set("StartTangent", Vec(FigureSheet::ToLocal(p.points[1])));
            c.Set("EndTangent", Vec(FigureSheet::ToLocal(p.points[2])));
        }
        // Numbering starts at 1, and the same name goes into the object and its reference;
        // changing one alone would break the link.
        std::string name = "P" + std::to_string(i + 1);
        pieces.Push(
            Json::Object({{"name", Json::String(name)}, {"components", Json::Array({std::move(c)})}}));
        refs.Push(Ref("Figure/Pieces/" + name));
    }
    // Relative to OUTPUT_DIR, and must stay equal to the png path that main hands to the
    // rasteriser.
    const std::string picture = "art/tracing/" + f.id + ".png";
    // The brush starts at the beginning of the first piece. The figure needs at least one piece,
    // since front() on an empty vector is undefined.
    Vector2 first = FigureSheet::ToLocal(f.pieces.front().Start());
    // A null colour leaves the "color" key out altogether.
    auto sprite = [](const std::string& address, int order, const char* colour) {
        Json r = Json::Object({{"type", Json::String("SpriteRenderer")},
                               {"sprite", Json::String(address)},
                               {"sortingOrder", Json::Number(order)}});
        if (colour) r.Set("color", Json::String(colour));
        return r;
    };
    Json painter = Json::Object({{"type", Json::String("TracePainter")},
                                 {"TraceObject", Ref("Figure/Picture")},
                                 {"BrushObject", Ref("Figure/Brush")},
                                 {"BrushTexture", Json::String("art/tracing/stamp.png")},
                                 {"BrushExtraBounds", Json::Array({Num(0.5), Num(0.5)})},
                                 {"RenderTextureQuality", Json::String("Medium")}});
    Json mover = Json::Object({{"type", Json::String("TraceBrushMover")}, {"Speed", Num(1.6)}});
    Json input = Json::Object({{"type", Json::String("TraceInput")},
                               {"TracePainter", Ref("Figure")},
                               {"GeometryContainer", Ref("Figure")},
                               {"BrushMover", Ref("Figure")},
                               {"ConnectRadius", Num(0.1)},
                               {"BreakRange", Num(1.6)},
                               {"rotateBrush", Json::Bool(false)}});
    Json container =
        Json::Object({{"type", Json::String("GeometryContainer")}, {"Objects", std::move(refs)}});
    // Guide and Picture show the same image at the same place. Guide lies beneath with order 1 and
    // a tint, Picture above it with order 2 is the object the painter works on, and the brush at
    // order 20 is over both. The names here are the ones that the references above spell out.
    Json figure = Json::Object(
        {{"name", Json::String("Figure")},
         {"position", Vec(Vector2(0, FigureY))},
         {"components",
          Json::Array({std::move(container), std::move(painter), std::move(mover), std::move(input)})},
         {"children",
          Json::Array(
              {Json::Object({{"name", Json::String("Guide")},
                             {"components", Json::Array({sprite(picture, 1, "#FFFFFF50")})}}),
               Json::Object({{"name", Json::String("Picture")},
                             {"components", Json::Array({sprite(picture, 2, nullptr)})}}),
               Json::Object({{"name", Json::String("Brush")},
                             {"position", Vec(first, -0.1f)},
                             {"components", Json::Array({sprite("art/tracing/brush.png", 20, nullptr)})}}),
               Json::Object({{"name", Json::String("Pieces")}, {"children", std::move(pieces)}})})}});
    // The voice address must match the wav path built in main, without OUTPUT_DIR in front.
    Json game = Json::Object({{"type", Json::String("TraceFigureGame")},
                              {"input", Ref("Figure")},
                              {"picture", Ref("Figure/Picture")},
                              {"nameVoice", Json::String("audio/tracing/say_" + f.id + ".wav")}});
    return Json::Object({{"template", Json::String("templates/tracing/TraceGame.json")},
                         {"name", Json::String("Trace_" + f.id)},
                         {"components", Json::Array({std::move(game)})},
                         {"children", Json::Array({std::move(figure)})}});
}

// Creates missing folders, writes beside the target and then renames, so the target's name is not
// used for a file still being written.
bool WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    fs::path part = path;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary);
        out << text;
        if (!out) {
            std::fprintf(stderr, "error: %s: cannot be written\n", part.string().c_str());
            return false;
        }
    }
    // The inner block has ended, so the stream is closed before its file is renamed.
    fs::rename(part, path);
    return true;
}

// Runs one program and shows its captured output only when it fails. Several workers call this at
// once, so it keeps no shared state of its own.
bool Run(const std::vector<std::string>& argv) {
    std::string output;
    int status = RunProgram(argv, &output);
    if (status == 0) return true;
    std::fprintf(stderr, "error: %s failed (%d): %s\n", argv[0].c_str(), status, output.c_str());
    return false;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s FIGURES.txt OUTPUT_DIR WORK_DIR RSVG SYNTH ESPEAK\n", argv[0]);
        return 2;
    }
    const std::string file = argv[1];
    const fs::path out = argv[2], work = argv[3];
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "error: %s: cannot be read\n", file.c_str());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<Figure> figures;
    std::vector<std::string> errors;
    FigureSheet::Parse(text.str(), file, figures, errors);
    // Parsing and checking add to the same list, so one run reports the problems of all figures,
    // and nothing is written unless the list is empty.
    for (const Figure& f : figures) FigureSheet::Check(f, file, errors);
    if (!errors.empty()) {
        for (const std::string& e : errors) std::fprintf(stderr, "error: %s\n", e.c_str());
        return 1;
    }
    // Uses the same cell size as Px, with a margin on both sides; the cast drops any fraction of a
    // pixel.
    const int width = static_cast<int>((FigureSheet::GridWidth + 2 * FigureSheet::Margin) *
                                       FigureSheet::UnitsPerCell * PixelsPerUnit);
    const int height = static_cast<int>((FigureSheet::GridHeight + 2 * FigureSheet::Margin) *
                                        FigureSheet::UnitsPerCell * PixelsPerUnit);
    // Only the file name goes into the generated note, so the output does not change with the
    // folder the build runs in.
    const std::string source = fs::path(file).filename().string();
    std::vector<std::vector<std::string>> jobs;
    for (const Figure& f : figures) {
        // Intermediate files go to WORK_DIR, and what the game loads goes to OUTPUT_DIR.
        const fs::path svg = work / (f.id + ".svg"), png = out / "art/tracing" / (f.id + ".png");
        const fs::path recipe = work / ("say_" + f.id + ".sound.json"),
                       wav = out / "audio/tracing" / ("say_" + f.id + ".wav");
        // WriteText makes its own folders, but the png and wav are written by other programs, so
        // theirs are made here.
        fs::create_directories(png.parent_path());
        fs::create_directories(wav.parent_path());
        Json voice = Json::Object({{"peak", Json::Number(-4)},
                                   {"sounds", Json::Array({Json::Object({{"voice", Json::String(f.voice)},
                                                                         {"espeak", Json::String("en+f3")},
                                                                         {"pitch", Json::Number(70)},
                                                                         {"speed", Json::Number(130)}})})}});
        // The first failed write ends the run before any program has started, because jobs are
        // only collected in this loop.
        if (!WriteText(svg, Svg(f, width, height)) || !WriteText(recipe, voice.Dump() + "\n") ||
            !WriteText(out / "templates/tracing" / ("Trace_" + f.id + ".json"),
                       "// Made by toyphone_tracing from " + source +
                           "; edit the figure there, not this file.\n" + Template(f).Dump() + "\n"))
            return 1;
        // Both jobs read only files written just above and write different targets, so they can
        // run in any order. The second follows the synthesiser's argument order: recipe, output,
        // --espeak, program.
        jobs.push_back({argv[4], "-o", png.string(), svg.string()});
        jobs.push_back({argv[5], recipe.string(), wav.string(), "--espeak", argv[6]});
    }
    // The rasteriser and the synthesiser are separate programs: a few at a time keep the build
    // short on a small machine without crowding it.
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0 when the count is unknown; the clamp then still gives one
    // worker.
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    for (unsigned w = 0; w < count; ++w)
        workers.emplace_back([&] {
            // The atomic increment gives each job to exactly one worker: with four workers and six
            // jobs, whoever finishes first takes index 4. After a failure no new job is started,
            // but those already running are left to finish.
            for (size_t i = next++; i < jobs.size() && ok; i = next++)
                if (!Run(jobs[i])) ok = false;
        });
    // The workers hold references to jobs, next and ok, so all must be joined before the result is
    // read and these locals go away.
    for (std::thread& t : workers) t.join();
    return ok ? 0 : 1;
}
