/*
 * Turns a maze layout into two JSON templates, the mini-game and the traveller that walks through
 * it. The constructor reads the measurements once, and TileAt derives tile, animal, home and
 * traveller positions from them, so these agree. MiniGame builds one Tile per cell, and Tile asks
 * HomeSide and RoadPiece which art the cell needs. Objects refer to one another by paths such as
 * "Maze/Tiles/T_2_0", so a name given to a child must match the paths that mention it.
 */
#include "MazeTemplateWriter.h"

#include <cmath>
#include <cstdlib>

namespace {
using Side = MazeLayout::Side;
// The order matters: HomeSide takes the first side that fits, so Up is preferred and Down comes
// last.
constexpr Side kSides[] = {MazeLayout::Up, MazeLayout::Right, MazeLayout::Left, MazeLayout::Down};

// Sorting orders inside a maze, back to front.
constexpr int kBoardOrder = 0, kRoadOrder = 1, kGrassOrder = 2;
// The animal's art is one unit across; on its tile it leaves a little road showing.
constexpr float kAnimalScale = 0.85f;

// Three decimals keep float noise out of the JSON: 1.1f widens to 1.10000002..., and is written as
// 1.1.
double Round(double v) {
    return std::round(v * 1000.0) / 1000.0;
}
Json Num(double v) {
    return Json::Number(Round(v));
}
Json Vec(double x, double y, double z) {
    return Json::Array({Num(x), Num(y), Num(z)});
}
Json Ref(const std::string& path) {
    return Json::Object({{"ref", Json::String(path)}});
}

// Art is drawn at twice the size it is shown at, so it stays crisp on big screens.
Json Art(const std::string& file) {
    return Json::Object(
        {{"texture", Json::String("art/maze/" + file + ".png")}, {"pixelsPerUnit", Json::Number(200)}});
}
// The rotation is in degrees, and the key is left out when it is 0.
Json SpriteObject(const std::string& name, Json sprite, int order, double rotation = 0) {
    Json renderer = Json::Object({{"type", Json::String("SpriteRenderer")},
                                  {"sprite", std::move(sprite)},
                                  {"sortingOrder", Json::Number(order)}});
    Json o = Json::Object({{"name", Json::String(name)}});
    if (rotation != 0) o.Set("rotation", Json::Number(rotation));
    o.Set("components", Json::Array({std::move(renderer)}));
    return o;
}

// Turns a set of side flags a quarter counter-clockwise: Right|Up becomes Up|Left. Four turns give
// the first set back.
int Turn(int sides) {
    int out = 0;
    if (sides & MazeLayout::Right) out |= MazeLayout::Up;
    if (sides & MazeLayout::Up) out |= MazeLayout::Left;
    if (sides & MazeLayout::Left) out |= MazeLayout::Down;
    if (sides & MazeLayout::Down) out |= MazeLayout::Right;
    return out;
}
}  // namespace

MazeTemplateWriter::MazeTemplateWriter(const MazeLayout& layout, std::string name,
                                       std::string travellerAddress)
    : _layout(layout), _name(std::move(name)), _travellerAddress(std::move(travellerAddress)) {
    // The settings are text, and strtof gives 0 for text that does not start with a number. The
    // distance between tile centres is used everywhere as size plus spacing.
    _size = std::strtof(layout.Setting("size", "1.1").c_str(), nullptr);
    _spacing = std::strtof(layout.Setting("spacing", "0").c_str(), nullptr);
    _offsetY = std::strtof(layout.Setting("offset", "-0.9").c_str(), nullptr);
}

// Finds the drawn piece and the turn that open exactly the given sides. For Up|Left, the end and
// straight pieces never match, and the corner, drawn as Right|Up, matches after one turn, giving
// 90 degrees. Five pieces and their turns cover all 15 non-empty sets of sides, so of the possible
// sets only the empty one returns false, leaving both outputs untouched.
bool MazeTemplateWriter::RoadPiece(int sides, std::string& piece, int& degrees) {
    // Each piece as drawn, by the sides its road leaves the tile through.
    const std::pair<const char*, int> drawn[] = {
        {"road_end", MazeLayout::Right},
        {"road_straight", MazeLayout::Left | MazeLayout::Right},
        {"road_corner", MazeLayout::Right | MazeLayout::Up},
        {"road_t", MazeLayout::Left | MazeLayout::Right | MazeLayout::Up},
        {"road_cross", MazeLayout::Left | MazeLayout::Right | MazeLayout::Up | MazeLayout::Down},
    };
    for (auto [name, base] : drawn) {
        int turned = base;
        // The first match wins, so a symmetric piece gets its smallest turn: a cross is always 0,
        // a straight road 0 or 90.
        for (int quarter = 0; quarter < 4; ++quarter, turned = Turn(turned)) {
            if (turned == sides) {
                piece = name;
                degrees = quarter * 90;
                return true;
            }
        }
    }
    return false;
}

MazeTemplateWriter::Point MazeTemplateWriter::TileAt(int cell) const {
    // The grid is centred on the maze's origin with row 0 at the bottom, as MazeGenerator lays it.
    float step = _size + _spacing;
    // With a width of 5 and a step of 1.1, column 0 lies at 1.1 * -4 / 2 = -2.2, column 2 at 0 and
    // column 4 at 2.2.
    return {step * (1 - _layout.width) / 2.f + step * static_cast<float>(_layout.Column(cell)),
            step * (1 - _layout.height) / 2.f + step * static_cast<float>(_layout.Row(cell))};
}

// The path starts at the mini-game's root, and its last part must equal the name Tile gives the
// cell.
std::string MazeTemplateWriter::TilePath(int cell) const {
    return "Maze/Tiles/T_" + std::to_string(_layout.Column(cell)) + "_" + std::to_string(_layout.Row(cell));
}

// Where the animal's home stands: beside the end tile, off the board if the end is on its edge,
// else on a grass cell next to it; 0 puts it on the end tile itself.
int MazeTemplateWriter::HomeSide() const {
    // A negative neighbour means off the board. This loop must run first: once it finds none, all
    // four neighbours exist and the next loop can use them as indexes.
    for (Side s : kSides)
        if (_layout.Neighbour(_layout.end, s) < 0) return s;
    for (Side s : kSides)
        if (!_layout.road[static_cast<size_t>(_layout.Neighbour(_layout.end, s))]) return s;
    // Reached only when the end tile has road on all four sides.
    return 0;
}

Json MazeTemplateWriter::Tile(int cell) const {
    Json inlets = Json::Array(), outlets = Json::Array();
    // A tile has at most one inlet, the next tile back toward the start; a negative value leaves
    // the list empty.
    if (int back = _layout.towardStart[static_cast<size_t>(cell)]; back >= 0)
        inlets.Push(Ref(TilePath(back)));
    for (int next : _layout.Outlets(cell)) outlets.Push(Ref(TilePath(next)));
    Json tile = Json::Object({{"type", Json::String("MazeTile")},
                              {"_inlets", std::move(inlets)},
                              {"_outlets", std::move(outlets)},
                              {"_isStartTile", Json::Bool(cell == _layout.start)},
                              {"_isEndTile", Json::Bool(cell == _layout.end)},
                              {"_isCorrectTile", Json::Bool(_layout.IsCorrect(cell))}});
    // Stays empty for the grass cell where the home stands, so that no plant shares its place.
    Json children = Json::Array();
    if (_layout.road[static_cast<size_t>(cell)]) {
        int sides = _layout.Sides(cell);
        // The end tile's road also opens toward the home. An end entered from the left with its
        // home on the right becomes a straight piece instead of a dead end.
        if (cell == _layout.end) sides |= HomeSide();
        std::string piece;
        int degrees = 0;
        if (RoadPiece(sides, piece, degrees))
            children.Push(SpriteObject("Road", Art(piece), kRoadOrder, degrees));
    } else if (!(HomeSide() && _layout.Neighbour(_layout.end, static_cast<Side>(HomeSide())) == cell)) {
        // Bushes and flowers in a fixed scatter, so a maze looks the same every time.
        static const char* kGrass[] = {"bush", "bush", "flowers", "bush_round"};
        // Column 2, row 1 and width 5 give 14 + 13 + 5 = 32, so index 0, a bush. One column
        // further adds 7 and one row further adds 13, neither a multiple of 4, so adjacent cells
        // never share an index.
        int pick = (_layout.Column(cell) * 7 + _layout.Row(cell) * 13 + _layout.width) % 4;
        children.Push(SpriteObject("Grass", Art(kGrass[pick]), kGrassOrder));
    }
    Point at = TileAt(cell);
    return Json::Object({{"template", Json::String("templates/maze/MazeTile.json")},
                         {"name", Json::String("T_" + std::to_string(_layout.Column(cell)) + "_" +
                                               std::to_string(_layout.Row(cell)))},
                         {"position", Vec(at.x, at.y, 0)},
                         {"scale", Num(_size)},
                         {"components", Json::Array({std::move(tile)})},
                         {"children", std::move(children)}});
}

// Builds the whole mini-game: the board, tiles, animal and home go under "Maze", and the
// components that drive them refer to them by path.
Json MazeTemplateWriter::MiniGame() const {
    Json tiles = Json::Array(), tileRefs = Json::Array();
    for (int cell = 0; cell < _layout.width * _layout.height; ++cell) {
        tiles.Push(Tile(cell));
        // Pushed in cell order, so the position in _mazeTiles is the cell's number.
        tileRefs.Push(Ref(TilePath(cell)));
    }
    float step = _size + _spacing;
    // The board reaches this far past the grid on each side: five tiles at a step of 1.1 make 5.5
    // + 0.6 = 6.1. Its 60 pixel border at 200 pixels per unit is 0.3 as well.
    float margin = 0.3f;
    Json board = Json::Object(
        {{"name", Json::String("Board")},
         {"components",
          Json::Array({Json::Object(
              {{"type", Json::String("SpriteRenderer")},
               {"sprite", Json::Object({{"texture", Json::String("art/maze/board.png")},
                                        {"pixelsPerUnit", Json::Number(200)},
                                        {"border", Json::Array({Num(60), Num(60), Num(60), Num(60)})}})},
               {"drawMode", Json::String("Sliced")},
               {"size", Json::Array({Num(step * _layout.width + 2 * margin),
                                     Num(step * _layout.height + 2 * margin)})},
               {"sortingOrder", Json::Number(kBoardOrder)}})})}});
    Point start = TileAt(_layout.start);
    Point end = TileAt(_layout.end);
    int homeSide = HomeSide();
    Point home = end;
    // Off the board, half a step reaches the end cell's edge and 0.55 more clears it; on a grass
    // cell, a full step lands on that cell's centre. With a step of 1.5 these are 1.3 and 1.5.
    // When the side is 0, none of the moves below apply and the home stays on the end tile.
    float away = homeSide && _layout.Neighbour(_layout.end, static_cast<Side>(homeSide)) < 0
                     ? step * 0.5f + 0.55f
                     : step;
    if (homeSide == MazeLayout::Up) home.y += away;
    if (homeSide == MazeLayout::Down) home.y -= away;
    if (homeSide == MazeLayout::Left) home.x -= away;
    if (homeSide == MazeLayout::Right) home.x += away;
    Json animal = Json::Object({{"template", Json::String("templates/maze/Puppy.json")},
                                {"name", Json::String("Puppy")},
                                {"position", Vec(start.x, start.y, -0.1)},
                                {"scale", Num(_size * kAnimalScale)}});
    // Unlike the animal, the house gets no scale here, so the size setting moves it without
    // resizing it.
    Json house = Json::Object({{"template", Json::String("templates/maze/Doghouse.json")},
                               {"name", Json::String("Home")},
                               {"position", Vec(home.x, home.y, -0.05)}});
    // These must be the same numbers TileAt used, since the tiles are already placed by them.
    Json generator = Json::Object({{"type", Json::String("MazeGenerator")},
                                   {"_width", Json::Number(_layout.width)},
                                   {"_height", Json::Number(_layout.height)},
                                   {"_size", Num(_size)},
                                   {"_spacing", Num(_spacing)},
                                   {"_mazeParent", Ref("Maze/Tiles")},
                                   {"_mazeTiles", std::move(tileRefs)}});
    if (std::string colour = _layout.Setting("colour"); !colour.empty())
        generator.Set("_mazeTileColor", Json::String(colour));
    // The vertical offset is applied once, here on the parent; everything inside the maze is
    // placed relative to it.
    Json maze = Json::Object(
        {{"template", Json::String("templates/maze/MazeBoard.json")},
         {"name", Json::String("Maze")},
         {"position", Vec(0, _offsetY, 0)},
         {"components", Json::Array({std::move(generator)})},
         {"children",
          Json::Array({std::move(board),
                       Json::Object({{"name", Json::String("Tiles")}, {"children", std::move(tiles)}}),
                       std::move(animal), std::move(house)})}});
    // These paths repeat the names given above, so renaming "Maze", "Puppy" or "Home" means
    // changing them here too.
    Json manager = Json::Object({{"type", Json::String("MazeGameManager")},
                                 {"_mazeIndex", Json::Number(0)},
                                 {"_mazeObjects", Json::Array({Ref("Maze")})},
                                 {"_startObject", Ref("Maze/Puppy")},
                                 {"_endObject", Ref("Maze/Home")},
                                 {"_objectToMoveTemplate", Json::String(_travellerAddress)}});
    Json components = Json::Array({std::move(manager)});
    // Only the exact text "on" adds the hint; any other value leaves it out.
    if (_layout.Setting("hand") == "on")
        components.Push(
            Json::Object({{"type", Json::String("MazeHandHint")}, {"showHand", Json::Bool(true)}}));
    return Json::Object({{"template", Json::String("templates/maze/MazeGame.json")},
                         {"name", Json::String(_name)},
                         {"components", std::move(components)},
                         {"children", Json::Array({std::move(maze)})}});
}

Json MazeTemplateWriter::Traveller() const {
    // The animal gets the vertical offset from its parent, but the traveller is not under "Maze",
    // so the offset is added by hand. A start in row 0 of 5 with a step of 1.1 and an offset of
    // -0.9 gives y = -2.2 - 0.9 = -3.1, the height at which the animal stands. The scale matches
    // the animal's as well.
    Point start = TileAt(_layout.start);
    // The traveller is made under the mini-game's root, which stands at the origin.
    return Json::Object({{"template", Json::String("templates/maze/PuppyWalking.json")},
                         {"position", Vec(start.x, start.y + _offsetY, -0.2)},
                         {"scale", Num(_size * kAnimalScale)}});
}
