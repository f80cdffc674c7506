/*
 * Turns a text drawing into a playable scene in a fixed order: parse the layout, create the camera
 * and event objects, create the tiles, link them, attach the manager and its listeners, run
 * `configure`, and only then activate the game. The layout's cell index ties the parts together,
 * because the generator's tile list is filled in that order and looked up by it later. After
 * construction the finger methods act at tile positions and step a frame each, and the listeners
 * append to `events` until TakeEvents empties it.
 */
#include "MazeFixture.h"

#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Physics2DRaycaster.h"

namespace {
// The sprite carries the piece's name, which is what Shown hands back for a test to compare.
std::shared_ptr<Sprite> Named(const std::string& name) {
    return Sprite::Create(Texture::Create(4, 4, name), Rect{0, 0, 4, 4}, {0.5f, 0.5f}, 4, Vector4(0), name);
}
// Keeps the listeners usable for an event that carries no tile; it is recorded as "null".
std::string NameOf(const MazeTile* t) {
    return t ? t->Name() : "null";
}
}  // namespace

MazeFixture::MazeFixture(const std::string& drawing, bool open,
                         const std::function<void(MazeFixture&)>& configure) {
    Screen::SetSize(720, 1280);
    std::vector<std::string> errors;
    // GoogleTest's ASSERT macros cannot be used in a constructor, so a failed parse is recorded
    // here and the building goes on with whatever the layout holds.
    EXPECT_TRUE(MazeLayout::Parse(drawing, "fixture", layout, errors)) << (errors.empty() ? "" : errors[0]);
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    cam->AddComponent<Physics2DRaycaster>();
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();

    // Built inactive, so every field is in place before the creation steps run, as a template
    // load would have it.
    game = SceneObject::Create("Game");
    game->SetActive(false);
    maze = SceneObject::Create("Maze", game->GetTransform());
    SceneObject* tiles = SceneObject::Create("Tiles", maze->GetTransform());
    generator = maze->AddComponent<MazeGenerator>();
    // The sprites are matched to the generator's pieces by position, so this order must follow the
    // fields of _mazeTileTextures.
    generator->_mazeTileTextures = {Named("TopLeft"),     Named("TopRight"),   Named("BottomLeft"),
                                    Named("BottomRight"), Named("Horizontal"), Named("Vertical")};
    generator->_startTileTexture = Named("Start");
    generator->_endTileTexture = Named("End");
    generator->_width = layout.width;
    generator->_height = layout.height;
    generator->_mazeParent = tiles->GetTransform();
    const int cells = layout.width * layout.height;
    // Tiles are appended in cell order, so _mazeTiles[cell] is the tile of that layout cell. The
    // linking below and Tile() both depend on it.
    for (int cell = 0; cell < cells; ++cell) {
        int c = layout.Column(cell), r = layout.Row(cell);
        SceneObject* o =
            SceneObject::Create("T_" + std::to_string(c) + "_" + std::to_string(r), tiles->GetTransform());
        // Centres the grid on the origin: 3 columns land at -1, 0 and 1, and 2 columns at -0.5 and
        // 0.5.
        o->GetTransform()->SetLocalPosition({static_cast<float>(c) - (layout.width - 1) / 2.f,
                                             static_cast<float>(r) - (layout.height - 1) / 2.f, 0});
        o->AddComponent<SpriteRenderer>()->SetEnabled(false);
        // The 2D raycaster finds colliders, so without one the finger would pass over the tile
        // unnoticed.
        o->AddComponent<BoxCollider2D>()->isTrigger = true;
        auto* tile = o->AddComponent<MazeTile>();
        tile->_isStartTile = cell == layout.start;
        tile->_isEndTile = cell == layout.end;
        tile->_isCorrectTile = layout.IsCorrect(cell);
        generator->_mazeTiles.emplace_back(tile);
    }
    // Linking needs a second pass because a tile may lead to one created after it. A negative
    // towardStart adds no inlet. In kForked the tile at (1, 1) gets the inlet (0, 1) and the
    // outlets (2, 1) and (1, 2).
    for (int cell = 0; cell < cells; ++cell) {
        MazeTile* tile = generator->_mazeTiles[static_cast<size_t>(cell)].Get();
        int back = layout.towardStart[static_cast<size_t>(cell)];
        if (back >= 0) tile->_inlets.emplace_back(generator->_mazeTiles[static_cast<size_t>(back)].Get());
        for (int next : layout.Outlets(cell))
            tile->_outlets.emplace_back(generator->_mazeTiles[static_cast<size_t>(next)].Get());
    }
    miniGame = game->AddComponent<MiniGame>();
    manager = game->AddComponent<MazeGameManager>();
    manager->_mazeObjects.push_back({maze, {}});
    // This and the other listeners capture `this`, so a copied or moved fixture would still have
    // its events written to the old object.
    miniGame->onGameComplete.AddListener([this] { events.push_back("game complete"); });
    auto note = [this](const char* what) {
        return [this, what](MazeTile* t) { events.push_back(std::string(what) + " " + NameOf(t)); };
    };
    manager->OnPointerDown.AddListener(note("down"));
    manager->OnPointerUp.AddListener(note("up"));
    manager->OnMazeStart.AddListener(note("start"));
    manager->OnMazeComplete.AddListener(note("complete"));
    manager->OnCorrectTileEnter.AddListener(note("correct"));
    manager->OnIncorrectTileEnter.AddListener(note("incorrect"));
    manager->OnTileChanged.AddListener(
        [this](MazeTile* a, MazeTile* b) { events.push_back("changed " + NameOf(a) + ">" + NameOf(b)); });
    if (configure) configure(*this);
    game->SetActive(true);
    // The opening pop: 0.33 s hidden, then 0.5 s growing.
    if (open) {
        EXPECT_TRUE(h.RunUntil([this] { return manager->HasOpened(); }, 2));
    }
}

MazeTile* MazeFixture::Tile(int column, int row) const {
    return generator->_mazeTiles[static_cast<size_t>(layout.Cell(column, row))].Get();
}

Vector3 MazeFixture::At(int column, int row) const {
    return Tile(column, row)->GetTransform()->Position();
}

std::string MazeFixture::Shown(int column, int row) const {
    MazeTile* t = Tile(column, row);
    auto* r = t->GetComponent<SpriteRenderer>();
    // The tile flag, the renderer and the sprite must agree before a piece counts as shown.
    if (!t->IsTileEnabled() || !r->IsEnabled() || !r->sprite) return "-";
    return r->sprite->Name();
}

std::vector<std::string> MazeFixture::TakeEvents() {
    // Copying before clearing means that the next call returns only what was raised in between.
    auto out = events;
    events.clear();
    return out;
}

void MazeFixture::Down(int column, int row) {
    // The finger only sets the touch; the frame stepped after it lets the event system deliver it
    // to the maze.
    finger.DownWorld(At(column, row));
    h.Step();
}
void MazeFixture::Move(int column, int row) {
    finger.MoveWorld(At(column, row));
    h.Step();
}
void MazeFixture::Up(int column, int row) {
    finger.UpWorld(At(column, row));
    h.Step();
}

// With `lift` false the finger stays down on the last cell, so a test can go on with Move in the
// same stroke. A single cell gives a press and a release on that cell, and an empty list does
// nothing.
void MazeFixture::Trace(const std::vector<std::pair<int, int>>& cells, bool lift) {
    if (cells.empty()) return;
    Down(cells.front().first, cells.front().second);
    for (size_t i = 1; i < cells.size(); ++i) Move(cells[i].first, cells[i].second);
    if (lift) Up(cells.back().first, cells.back().second);
}
