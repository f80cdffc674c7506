/*
 * Checks the shipped tracing figures by playing them, and the figure sheet parser by feeding it
 * faulty text. The first test loads each template into a fresh harness, moves a virtual finger
 * along the segment points that the trace input holds, and then compares the revealed mask with
 * the picture. The second takes small sheets through Parse and, where that succeeds, Check, and
 * looks at the first error. It ends with a sheet that both must accept.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Paths.h"
#include "platform/core/Screen.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/input/VirtualFinger.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "support/Harness.h"
#include "tracing/FigureSheet.h"
#include "tracing/TraceFigureGame.h"
#include "tracing/TraceInput.h"
#include "tracing/TracePainter.h"

namespace fs = std::filesystem;

// Every shipped figure, traced by a test finger the way the child is shown: from the brush
// along the rest of each piece, lifting where the brush glides on. The whole figure must be
// reachable, and tracing it must reveal the whole picture.
TEST(FigureContent, EveryShippedFigureCanBeTracedToItsEndAndRevealsItsWholePicture) {
    std::vector<fs::path> templates;
    for (auto& e : fs::directory_iterator(Harness::ContentDir() + "/templates/tracing"))
        if (e.path().filename().string().rfind("Trace_", 0) == 0) templates.push_back(e.path());
    // Directory order is unspecified; sorting makes the figures run in the same order everywhere.
    std::sort(templates.begin(), templates.end());
    // A lower bound, so new figures need no change here, while an empty or half-filled folder
    // cannot pass unnoticed.
    ASSERT_GE(templates.size(), 26u + 10u + 8u);

    for (const fs::path& path : templates) {
        // A new harness for each figure, so that no scene objects or logged errors carry over to
        // the next.
        Harness h;
        Screen::SetSize(720, 1280);
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        auto templ = Template::Load(path.string());
        ASSERT_TRUE(templ) << path;
        SceneObject* game = Instantiate(*templ);
        ASSERT_TRUE(game) << path;
        // The figure game lights the whole picture at the end; without it the mask shows only
        // what the finger revealed.
        DestroyImmediate(game->GetComponent<TraceFigureGame>());
        auto* input = game->GetComponentInChildren<TraceInput>();
        ASSERT_TRUE(input) << path;
        bool all = false;
        // The flag is captured by reference and ends every loop below as soon as the last piece is
        // done.
        input->OnAllGeometryFinish.AddListener([&](Geometry*) { all = true; });
        h.Step(2);

        VirtualFinger finger;
        const std::string name = path.filename().string();
        // One attempt is one touch, from finger down to finger up. The limit turns a figure that
        // never finishes into a failure below instead of an endless loop.
        for (int attempt = 0; attempt < 40 && !all; ++attempt) {
            // After a piece the brush may still be gliding to the next one, and its position is
            // only worth reading once it has come to rest.
            ASSERT_TRUE(h.RunUntil([&] { return !input->BrushMover || !input->BrushMover->IsBusy(); }, 5))
                << name;
            // Looked up anew for each touch, because the current piece changes as the tracing goes
            // on.
            const auto& points =
                input->GeometryContainer->SegmentsData[static_cast<size_t>(input->GeometryIndex())].Points;
            // The touch begins on the brush itself, as a child has to take hold of it.
            Vector3 at = input->TracePainter->BrushObject->Position();
            finger.DownWorld(at);
            h.Step();
            // Starts after the last point reached, so a piece left half done is continued and not
            // begun again.
            for (size_t i = static_cast<size_t>(input->PointIndex()) + 1; i < points.size() && !all; ++i) {
                Vector3 to = points[i];
                // Moves of about 0.1 units: a stretch of 0.35 gives 3 moves of roughly 0.117. The
                // lower bound of 1 keeps a very short stretch from having no move and from
                // dividing by zero.
                int n = std::max(1, static_cast<int>(glm::length(Vector2(to - at)) / 0.1f));
                for (int k = 1; k <= n; ++k) {
                    finger.MoveWorld(at + (to - at) * (static_cast<float>(k) / n));
                    // A step after each move lets the input see the points on the way and not just
                    // the end of the stretch.
                    h.Step();
                }
                at = to;
            }
            // Lifts even when the piece is finished, so that the next touch starts with a fresh
            // press.
            finger.UpWorld(at);
            h.Step();
        }
        EXPECT_TRUE(all) << name << " stopped at piece " << input->GeometryIndex() << " point "
                         << input->PointIndex();

        // Opaque picture pixels that the mask (half the resolution) reveals.
        TracePainter* painter = input->TracePainter.Get();
        const Image* picture =
            painter->TraceObject->GetComponent<SpriteRenderer>()->sprite->GetTexture()->Pixels();
        ASSERT_TRUE(picture) << name;
        int opaque = 0, shown = 0;
        // Picture pixels per mask pixel along each side. With 2, picture pixel (5, 7) is looked up
        // at mask pixel (2, 3).
        const int q = painter->Renderer().Quality();
        for (int y = 0; y < picture->height; ++y)
            for (int x = 0; x < picture->width; ++x)
                if (picture->At(x, y)[3] > 128) {
                    ++opaque;
                    // Adds 1 for a revealed pixel and 0 otherwise. Only opaque pixels are counted,
                    // so the clear area around the figure cannot raise the share.
                    shown += painter->Renderer().MaskAt(x / q, y / q) > 128;
                }
        // The small allowance leaves room for pixels at the edge that the brush only grazes.
        EXPECT_GT(static_cast<double>(shown) / opaque, 0.98) << name;
        EXPECT_TRUE(h.Errors().empty()) << name << ": " << (h.Errors().empty() ? "" : h.Errors()[0]);
    }
}

TEST(FigureSheet, RefusesFiguresThatCannotBeTracedWithTheirLine) {
    struct Case {
        const char* what;
        const char* sheet;
        const char* error;
    };
    // The values sit just past each rule. The joint jumps from (5, 1) to (5, 2), the short line is
    // 0.05 long, and the curve has both ends at height 11 but reaches 14.75 in its middle, so
    // testing the end points alone would miss it.
    const Case cases[] = {
        {"a piece that should go on from the last but starts elsewhere",
         "figure X \"x\" #FF5A5F\n line 1 1 5 1\n + line 5 2 5 8\nend\n",
         "sheet:3: figure 'X': piece 2: starts"},
        {"the first piece cannot go on from anything", "figure X \"x\" #FF5A5F\n + line 1 1 5 1\nend\n",
         "sheet:2: figure 'X': piece 1: the first piece cannot go on"},
        {"a piece of no length", "figure X \"x\" #FF5A5F\n line 1 1 1.05 1\nend\n",
         "sheet:2: figure 'X': piece 1: has no length"},
        {"a curve that bulges out of the picture",
         "figure X \"x\" #FF5A5F\n curve 1 11 1 16 9 16 9 11\nend\n",
         "sheet:2: figure 'X': piece 1: leaves the picture"},
        {"no pieces at all", "figure X \"x\" #FF5A5F\nend\n", "sheet:1: figure 'X': has no pieces"},
        {"a curve with too few numbers", "figure X \"x\" #FF5A5F\n curve 1 1 2 2 3 3\nend\n",
         "sheet:2: a curve takes 8 numbers"},
        {"a figure left open", "figure X \"x\" #FF5A5F\n line 1 1 5 1\n", "figure 'X' has no 'end'"},
    };
    for (const Case& c : cases) {
        std::vector<Figure> figures;
        std::vector<std::string> errors;
        // Syntax faults come from Parse and faults of shape from Check. Both add to the same list,
        // so a case need not say which of them refuses it.
        if (FigureSheet::Parse(c.sheet, "sheet", figures, errors))
            for (const Figure& f : figures) FigureSheet::Check(f, "sheet", errors);
        // Stops here when nothing was reported, since the next line reads the first error.
        ASSERT_FALSE(errors.empty()) << c.what;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << c.what << ": " << errors[0];
    }
    // A joint within the connect radius, a comment and a dot are fine.
    std::vector<Figure> figures;
    std::vector<std::string> errors;
    EXPECT_TRUE(
        FigureSheet::Parse("# letters\nfigure I \"i\" #FF5A5F\n line 5 8 5 0 # the stem\n + line 5.1 0 8 0\n"
                           " dot 5 11\nend\n",
                           "sheet", figures, errors));
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_TRUE(FigureSheet::Check(figures[0], "sheet", errors)) << (errors.empty() ? "" : errors[0]);
    // Line, joined line and dot: a piece that goes on from the last is still a piece of its own.
    EXPECT_EQ(figures[0].pieces.size(), 3u);
}
