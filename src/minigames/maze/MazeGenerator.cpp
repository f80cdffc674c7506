/*
 * Turns pointer events on the tiles of a maze into a path. In Play mode a press picks the path up,
 * entering a tile steps forward or back, and reaching the end completes the maze; Draw and Erase
 * edit colours and links instead. The handlers share _previousTile, _previousOrientation,
 * _startConnecting and the two invoked flags, so an entry has an effect only after a press that
 * set _startConnecting and before the release that clears it. GetCorrectTiles stands apart: it
 * follows the tiles marked correct, whatever has been drawn.
 */
#include "minigames/maze/MazeGenerator.h"

#include <algorithm>
#include <string>

#include "minigames/maze/MazeTile.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Sprite.h"

namespace {
const char* NameOf(MazeGenerator::Orientation o) {
    switch (o) {
        case MazeGenerator::Orientation::Top:
            return "Top";
        case MazeGenerator::Orientation::Bottom:
            return "Bottom";
        case MazeGenerator::Orientation::Left:
            return "Left";
        case MazeGenerator::Orientation::Right:
            return "Right";
    }
    return "?";
}

Vector3 At(const MazeTile* t) {
    return t->GetTransform()->Position();
}

// Compares the squared distance over all four channels with 1e-10, which is a distance of 0.00001,
// so rounding does not make a tile in the default colour look painted.
bool SameColour(Color a, Color b) {
    Vector4 d = Vector4(a.r, a.g, a.b, a.a) - Vector4(b.r, b.g, b.b, b.a);
    return glm::dot(d, d) < 1e-10f;
}
}  // namespace

void MazeGenerator::Reflect(ClassBuilder<MazeGenerator>& t) {
    t.Field("OnPointerDown", &MazeGenerator::OnPointerDown)
        .Field("OnPointerUp", &MazeGenerator::OnPointerUp)
        .Field("OnMazeStart", &MazeGenerator::OnMazeStart)
        .Field("OnMazeComplete", &MazeGenerator::OnMazeComplete)
        .Field("OnCorrectTileEnter", &MazeGenerator::OnCorrectTileEnter)
        .Field("OnIncorrectTileEnter", &MazeGenerator::OnIncorrectTileEnter)
        .Field("OnTileChanged", &MazeGenerator::OnTileChanged)
        .Field("OnOffRoad", &MazeGenerator::OnOffRoad)
        .Field("_mazeTileTextures", &MazeGenerator::_mazeTileTextures)
        .Field("_startTileTexture", &MazeGenerator::_startTileTexture)
        .Field("_endTileTexture", &MazeGenerator::_endTileTexture)
        .Field("_mazeTileColor", &MazeGenerator::_mazeTileColor)
        .Field("_width", &MazeGenerator::_width)
        .Field("_height", &MazeGenerator::_height)
        .Field("_size", &MazeGenerator::_size)
        .Field("_spacing", &MazeGenerator::_spacing)
        .Field("_mazeParent", &MazeGenerator::_mazeParent)
        .Field("_mazeTileTemplate", &MazeGenerator::_mazeTileTemplate)
        .Field("_currentMode", &MazeGenerator::_currentMode)
        .Field("_mazeTiles", &MazeGenerator::_mazeTiles)
        .Field("_defaultColor", &MazeGenerator::_defaultColor)
        .Field("_highlightColors", &MazeGenerator::_highlightColors)
        .Method("ChangeTool", &MazeGenerator::ChangeTool)
        .Method("ResetMaze", &MazeGenerator::ResetMaze);
}

// Members may come in any order, and one that is absent leaves its slot as it was. A bad member
// does not stop the loop: the rest are still read, and the result is false if one of them failed.
bool FieldCodec<MazeGenerator::MazeSprites>::Read(const Json& j, MazeGenerator::MazeSprites& out,
                                                  LoadContext& ctx) {
    if (!j.IsObject())
        return ctx.Error(j, std::string("expected the six path pieces, found ") + j.TypeName()), false;
    const std::pair<const char*, std::shared_ptr<Sprite>*> slots[] = {
        {"TopLeft", &out.TopLeft},         {"TopRight", &out.TopRight},     {"BottomLeft", &out.BottomLeft},
        {"BottomRight", &out.BottomRight}, {"Horizontal", &out.Horizontal}, {"Vertical", &out.Vertical},
        {"TipTop", &out.TipTop},           {"TipBottom", &out.TipBottom},   {"TipLeft", &out.TipLeft},
        {"TipRight", &out.TipRight}};
    bool ok = true;
    for (auto& [key, value] : j.Members()) {
        auto slot = std::find_if(std::begin(slots), std::end(slots), [&](auto& s) { return key == s.first; });
        if (slot == std::end(slots)) {
            ctx.Error(value, "no path piece \"" + key +
                                 "\" (TopLeft, TopRight, BottomLeft, BottomRight, "
                                 "Horizontal, Vertical, TipTop, TipBottom, TipLeft, TipRight)");
            ok = false;
        } else {
            ok &= FieldCodec<std::shared_ptr<Sprite>>::Read(value, *slot->second, ctx);
        }
    }
    return ok;
}

const std::shared_ptr<Sprite>& MazeGenerator::MazeSprites::Of(Piece piece) const {
    switch (piece) {
        case Piece::TopLeft:
            return TopLeft;
        case Piece::TopRight:
            return TopRight;
        case Piece::BottomLeft:
            return BottomLeft;
        case Piece::BottomRight:
            return BottomRight;
        case Piece::Horizontal:
            return Horizontal;
        case Piece::Vertical:
            // Leaves the switch for the return below, so the function also has a sprite to refer
            // to for a value outside the enum.
            break;
    }
    return Vertical;
}

const std::shared_ptr<Sprite>& MazeGenerator::MazeSprites::TipOf(Orientation step) const {
    const std::shared_ptr<Sprite>* tip = &TipTop;
    switch (step) {
        case Orientation::Top:
            break;
        case Orientation::Bottom:
            tip = &TipBottom;
            break;
        case Orientation::Left:
            tip = &TipLeft;
            break;
        case Orientation::Right:
            tip = &TipRight;
            break;
    }
    // A tip sprite is optional. Without TipLeft, for example, a step Left shows the Horizontal
    // piece.
    return *tip ? *tip : Of(StraightPiece(step));
}

// Picks one of four directions from the cosine to the upward axis: between -0.5 and 0.5 the step
// is sideways, otherwise vertical. A step of (2, 0) gives up = 0 and n.x = 1, so Right; (0, -2)
// gives up = -1, so Bottom. Two equal points give a zero vector and so Right.
MazeGenerator::Orientation MazeGenerator::GetOrientation(Vector3 from, Vector3 to) {
    Vector3 v = to - from;
    float length = glm::length(v);
    Vector3 n = length > 0.00001f ? v / length : Vector3(0);
    float up = glm::dot(n, Vector3(0, 1, 0));
    if (up > -0.5f && up < 0.5f) return n.x < -0.5f ? Orientation::Left : Orientation::Right;
    return up > 0.5f ? Orientation::Top : Orientation::Bottom;
}

// Chooses the piece for the tile being left, from the way in and the way out. Coming in by a step
// Right and going on Top reads table[0][3], BottomRight. The empty entries are the four reversals,
// such as Top after Bottom. The enum values index the table directly, so their order must stay
// Top, Bottom, Left, Right.
std::optional<MazeGenerator::Piece> MazeGenerator::LeavingPiece(Orientation step, Orientation came) {
    using P = Piece;
    // Rows: the new step; columns: the step that led in (Top, Bottom, Left, Right).
    static constexpr std::optional<P> table[4][4] = {
        {P::Vertical, std::nullopt, P::BottomLeft, P::BottomRight},
        {std::nullopt, P::Vertical, P::TopLeft, P::TopRight},
        {P::TopRight, P::BottomRight, P::Horizontal, std::nullopt},
        {P::TopLeft, P::BottomLeft, std::nullopt, P::Horizontal},
    };
    return table[static_cast<int>(step)][static_cast<int>(came)];
}

MazeGenerator::Piece MazeGenerator::StraightPiece(Orientation step) {
    return step == Orientation::Top || step == Orientation::Bottom ? Piece::Vertical : Piece::Horizontal;
}

// Outside Play mode a new grid is built; in Play the tiles already listed in _mazeTiles are used
// and only the correctness check is hooked up.
void MazeGenerator::Start() {
    if (_currentMode != Mode::Play) {
        GenerateMaze();
        return;
    }
    // Dropping the stored listener first keeps a single subscription if Start runs again; two
    // would report each tile twice.
    OnTileChanged.RemoveListener(_correctnessListener);
    _correctnessListener = OnTileChanged.AddListener(
        Ref<Object>(this), [this](MazeTile* a, MazeTile* b) { CheckCorrectness(a, b); });
}

// Judges the tile moved onto, not the one left. StepBack raises OnTileChanged as well, so a tile
// returned to is judged again.
void MazeGenerator::CheckCorrectness(MazeTile*, MazeTile* tile) {
    if (!tile) return;
    if (tile->IsCorrectTile())
        OnCorrectTileEnter.Invoke(tile);
    else
        OnIncorrectTileEnter.Invoke(tile);
}

void MazeGenerator::GenerateMaze() {
    if (_width == 0 || _height == 0 || _size < 0.5f) {
        LogSink::Error("Width and Height cannot be zero. And Size cannot be less than 0.5");
        return;
    }
    Transform* parent = _mazeParent.Get();
    if (!parent || !_mazeTileTemplate) {
        LogSink::Error("MazeGenerator on '" + Name() + "': a grid needs _mazeParent and _mazeTileTemplate");
        return;
    }
    // Goes from the last child to the first, so a removal cannot shift the indices still to be
    // visited.
    for (int i = parent->ChildCount() - 1; i >= 0; --i) Destroy(parent->GetChild(i)->Owner());
    const float step = _size + _spacing;
    for (int row = 0; row < _height; ++row) {
        for (int column = 0; column < _width; ++column) {
            // Centres the grid on zero: with _width 4 and a step of 1 the columns lie at -1.5,
            // -0.5, 0.5 and 1.5. Rows work the same way, row 0 having the lowest y.
            Vector3 at{step * (1 - _width) / 2.f + step * static_cast<float>(column),
                       step * (1 - _height) / 2.f + step * static_cast<float>(row), 0};
            SceneObject* o = Instantiate(*_mazeTileTemplate.Get(), at, glm::identity<Quaternion>(), parent);
            if (!o) continue;
            o->GetTransform()->SetLocalScale(Vector3(_size));
            if (auto* tile = o->GetComponent<MazeTile>()) _mazeTiles.emplace_back(tile);
        }
    }
}

void MazeGenerator::ChangeTool(int tool) {
    // A negative tool would pass an "at most 2" test and leave the maze in no mode at all.
    if (tool < 0 || tool > 2) return;
    _currentMode = static_cast<Mode>(tool);
}

void MazeGenerator::ResetMaze() {
    for (const Ref<MazeTile>& t : _mazeTiles)
        if (t) t->DisableTile();
}

void MazeGenerator::Tile_OnPointerDown(MazeTile* tile) {
    if (_mazeCompleteInvoked || !tile) return;
    // Stored before the mode decides anything, so the release has a tile to report even when the
    // press picks up no path.
    _previousTile = tile;
    switch (_currentMode) {
        case Mode::Erase:
            _startConnecting = true;
            tile->ClearInletsAndOutlets();
            return;
        case Mode::Draw:
            _startConnecting = true;
            // A tile in the default colour starts a line in the next highlight colour, while a
            // painted one carries its own colour on. With three highlights, successive presses on
            // unpainted tiles use 0, 1, 2 and then 0 again. The empty list is handled apart
            // because the modulo would divide by zero.
            if (SameColour(tile->CurrentColor(), _defaultColor)) {
                if (_highlightColors.empty()) {
                    _selectedColor = _defaultColor;
                } else {
                    _selectedColor =
                        _highlightColors[static_cast<size_t>(_colorIndex) % _highlightColors.size()];
                    ++_colorIndex;
                }
            } else {
                _selectedColor = tile->CurrentColor();
            }
            tile->SetColor(_selectedColor);
            return;
        case Mode::Play:
            PressInPlay(tile);
            return;
    }
    LogSink::Error("MazeGenerator on '" + Name() + "': invalid mode " +
                   std::to_string(static_cast<int>(_currentMode)) + "; the press is dropped");
}

// OnPointerDown is raised before the test below, so listeners also hear of presses that pick
// nothing up.
void MazeGenerator::PressInPlay(MazeTile* tile) {
    OnPointerDown.Invoke(tile);
    // Only the start of an empty path, or the tip of the path drawn so far, picks the path up.
    bool canHold = tile->IsStartTile() || tile->IsTileEnabled();
    // An enabled outlet means the path already leads on from this tile, so it is not the tip.
    if (!canHold || tile->AnyOutletEnabled()) return;
    _startConnecting = true;
    tile->EnableTile(_startTileTexture, _mazeTileColor);
    // OnMazeStart belongs to the first successful pick-up; after a lift, picking the path up again
    // finds the flag set.
    if (!_mazeStartInvoked) {
        _mazeStartInvoked = true;
        OnMazeStart.Invoke(tile);
    }
}

// Letting go stops the connecting in all modes, so tiles entered afterwards are ignored until the
// next press that holds. Listeners receive the last tile the path handled, whereas the arrival
// test below looks at the tile passed in.
void MazeGenerator::Tile_OnPointerUp(MazeTile* tile) {
    _startConnecting = false;
    if (_currentMode != Mode::Play) return;
    OnPointerUp.Invoke(_previousTile.Get());
    // Lifting on the end tile with the path right next to it counts as arriving.
    if (!_mazeCompleteInvoked && tile && tile->IsEndTile() && tile->FirstEnabledInlet()) Complete(tile);
}

// Entries count only while a press holds and the maze is unfinished. Entering the current tile
// again is dropped too, since it is no step.
void MazeGenerator::Tile_OnPointerEnter(MazeTile* tile) {
    if (_mazeCompleteInvoked || !_startConnecting || !tile || tile == _previousTile.Get()) return;
    MazeTile* previous = _previousTile.Get();
    switch (_currentMode) {
        case Mode::Erase:
            tile->ClearInletsAndOutlets();
            _previousTile = tile;
            return;
        case Mode::Draw:
            if (previous) {
                // A link is kept at both ends, as an outlet of the tile left and an inlet of the
                // tile entered. The tests look for the link the other way round: after drawing
                // from A to B, dragging back from B to A adds nothing, so the two tiles never lead
                // into each other.
                if (!previous->HasInlet(tile)) previous->AddOutlets(tile);
                if (!tile->HasOutlet(previous)) tile->AddInlets(previous);
            }
            tile->SetColor(_selectedColor);
            _previousTile = tile;
            return;
        case Mode::Play:
            if (!previous) return;
            // An enabled tile is already part of the path, so entering it can only mean going
            // back.
            if (tile->IsTileEnabled())
                StepBack(tile);
            else
                StepForward(tile);
            return;
    }
    LogSink::Error("MazeGenerator on '" + Name() + "': invalid mode " +
                   std::to_string(static_cast<int>(_currentMode)) + "; the entry is dropped");
}

// Extends the path by one tile. The tile must list the current one among its inlets; if not,
// OnOffRoad is raised and _previousTile stays, so the path can go on from the same tip.
void MazeGenerator::StepForward(MazeTile* tile) {
    MazeTile* previous = _previousTile.Get();
    if (!tile->HasInlet(previous)) {
        OnOffRoad.Invoke(tile);
        return;
    }
    MazeTile* startInlet = nullptr;
    for (const Ref<MazeTile>& in : tile->GetInlets())
        if (in && in->IsStartTile()) startInlet = in.Get();
    // Everything the step changes is worked out first, so that a step the table refuses is
    // neither heard by listeners nor half applied.
    Orientation d;
    std::optional<Piece> leaving;
    // A tile fed by the start has no earlier step to turn from, so leaving stays empty and the
    // start tile keeps the look it was given when pressed.
    if (startInlet) {
        d = GetOrientation(At(startInlet), At(tile));
    } else {
        MazeTile* from = tile->FirstEnabledInlet();
        if (!from) from = previous;
        d = GetOrientation(At(from), At(tile));
        leaving = LeavingPiece(d, _previousOrientation);
        if (!leaving) {
            LogSink::Error(std::string("MazeGenerator on '") + Name() + "': a step " + NameOf(d) +
                           " right after a step " + NameOf(_previousOrientation) + " into '" + tile->Name() +
                           "' turns back on itself; the step is dropped");
            return;
        }
    }
    // Raised before a texture or _previousTile changes, so listeners still find the path as it was
    // before the step.
    OnTileChanged.Invoke(previous, tile);
    // The tile left gets its lasting piece only now, because its shape depends on the way out. The
    // new tile shows a tip until the next step replaces it in turn.
    if (leaving && previous) previous->EnableTile(_mazeTileTextures.Of(*leaving), _mazeTileColor);
    tile->EnableTile(_mazeTileTextures.TipOf(d), _mazeTileColor);
    _previousOrientation = d;
    _previousTile = tile;
    if (tile->IsEndTile()) {
        // Replaces the tip set just above with the end tile's own texture before completion is
        // announced.
        tile->EnableTile(_endTileTexture, _mazeTileColor);
        Complete(tile);
    }
}

// Undoes the last step. Only a tile with an outlet to the current one qualifies; entering another
// enabled tile changes nothing, so the path is never cut in the middle.
void MazeGenerator::StepBack(MazeTile* tile) {
    MazeTile* previous = _previousTile.Get();
    if (!tile->HasOutlet(previous)) return;
    OnTileChanged.Invoke(previous, tile);
    // A tile whose inlets show nothing (the start, when a designer gave it inlets) keeps the
    // direction it has: there is no step into it to measure.
    if (MazeTile* in = tile->FirstEnabledInlet()) {
        // The next StepForward reads this as the step that led in. Say the path went Right and
        // then Top, and Top is undone: with Top still stored, a step Bottom would be refused as a
        // reversal, whereas with Right restored it gives TopRight.
        _previousOrientation = GetOrientation(At(in), At(tile));
        // The tile is the tip again: its piece no longer leads on into the tile let go.
        if (!tile->IsStartTile())
            tile->EnableTile(_mazeTileTextures.TipOf(_previousOrientation), _mazeTileColor);
    }
    if (previous) previous->DisableTile();
    _previousTile = tile;
}

void MazeGenerator::Complete(MazeTile* tile) {
    // Set before the event goes out, so a listener that leads back into a pointer handler finds
    // the maze finished and cannot complete it a second time. MazeAutoplay reads the same flag.
    _mazeCompleteInvoked = true;
    OnMazeComplete.Invoke(tile);
}

// Returns the tiles from start to end in walking order, or an empty list and an error line with
// the reason. MazeGameManager and MazeAutoplay both treat fewer than two tiles as no path.
std::vector<MazeTile*> MazeGenerator::GetCorrectTiles() const {
    auto fail = [this](const std::string& why) {
        LogSink::Error("MazeGenerator on '" + Name() + "': no correct path: " + why);
        return std::vector<MazeTile*>{};
    };
    MazeTile* start = nullptr;
    MazeTile* end = nullptr;
    // Counted instead of stopping at the first match, so a maze with two starts or two ends is
    // reported and not walked from whichever comes last.
    int starts = 0, ends = 0;
    for (const Ref<MazeTile>& t : _mazeTiles) {
        if (!t) continue;
        if (t->IsStartTile()) start = t.Get(), ++starts;
        if (t->IsEndTile()) end = t.Get(), ++ends;
    }
    if (starts != 1) return fail(std::to_string(starts) + " start tiles");
    if (ends != 1) return fail(std::to_string(ends) + " end tiles");
    std::vector<MazeTile*> path;
    // A loop among the correct tiles would never reach the end; no path is longer than the grid.
    for (MazeTile* at = start; at;) {
        if (path.size() >= _mazeTiles.size()) return fail("the correct tiles go round in a loop");
        path.push_back(at);
        // Tested before the outlets are looked at, so the end tile needs none.
        if (at == end) return path;
        MazeTile* next = nullptr;
        int correct = 0;
        for (const Ref<MazeTile>& o : at->GetOutlets())
            if (o && o->IsCorrectTile()) next = o.Get(), ++correct;
        // Each tile before the end must lead on to exactly one correct tile: none is a dead end,
        // and two would be a fork with nothing to choose by.
        if (correct != 1)
            return fail("'" + at->Name() + "' leads on to " + std::to_string(correct) + " correct tiles");
        at = next;
    }
    return fail("the path breaks off");
}
