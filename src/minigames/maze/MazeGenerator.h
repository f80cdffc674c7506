#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

class MazeTile;
class Sprite;

// A maze: a grid of tiles whose stored connections lead from the start to the end. In Play the
// child traces the path with a finger and every tile on the way shows a piece of it; going back
// takes the pieces away again. In Draw and Erase a designer drags across tiles to connect them
// or to cut them loose.
class MazeGenerator : public Component {
public:
    enum class Mode { Draw = 0, Erase = 1, Play = 2 };
    // The direction of one step from tile A to tile B.
    enum class Orientation { Top = 0, Bottom = 1, Left = 2, Right = 3 };
    // Corners are named after the corners of a drawn box: TopLeft joins the right and bottom
    // sides of a tile, TopRight left and bottom, BottomLeft top and right, BottomRight top and left.
    enum class Piece { TopLeft, TopRight, BottomLeft, BottomRight, Horizontal, Vertical };

    struct MazeSprites {
        std::shared_ptr<Sprite> TopLeft, TopRight, BottomLeft, BottomRight, Horizontal, Vertical;
        // Optional: the tip of the path on the tile the finger is on, from the side it came in
        // to the middle, named after the step that led in (TipTop: the finger went up). Without
        // them the tip tile shows a straight piece, which pokes through the wall of a bend.
        std::shared_ptr<Sprite> TipTop, TipBottom, TipLeft, TipRight;
        const std::shared_ptr<Sprite>& Of(Piece piece) const;
        // The tip for a path that came in by `step`, or the straight piece when there is none.
        const std::shared_ptr<Sprite>& TipOf(Orientation step) const;
    };

    ::Event<MazeTile*> OnPointerDown;
    ::Event<MazeTile*> OnPointerUp;
    ::Event<MazeTile*> OnMazeStart;
    ::Event<MazeTile*> OnMazeComplete;
    ::Event<MazeTile*> OnCorrectTileEnter;
    ::Event<MazeTile*> OnIncorrectTileEnter;
    ::Event<MazeTile*, MazeTile*> OnTileChanged;
    // The finger, holding the path, went onto a tile no road joins to the path's tip (the grass,
    // or a road further off): the step is refused, and this says so.
    ::Event<MazeTile*> OnOffRoad;
    MazeSprites _mazeTileTextures;
    std::shared_ptr<Sprite> _startTileTexture;
    std::shared_ptr<Sprite> _endTileTexture;
    Color _mazeTileColor = Color::White();
    int _width = 0;
    int _height = 0;
    float _size = 1;
    float _spacing = 0;
    Ref<Transform> _mazeParent;
    TemplateRef _mazeTileTemplate;
    Mode _currentMode = Mode::Play;
    std::vector<Ref<MazeTile>> _mazeTiles;
    Color _defaultColor = Color::White();
    std::vector<Color> _highlightColors;
    int _colorIndex = 0;
    bool _startConnecting = false;
    Ref<MazeTile> _previousTile;
    Color _selectedColor = Color::White();
    bool _mazeStartInvoked = false;
    bool _mazeCompleteInvoked = false;
    Orientation _previousOrientation = Orientation::Top;

    void Start() override;

    void Tile_OnPointerDown(MazeTile* tile);
    void Tile_OnPointerUp(MazeTile* tile);
    void Tile_OnPointerEnter(MazeTile* tile);
    // 0 Draw, 1 Erase, 2 Play; anything else is ignored.
    void ChangeTool(int tool);
    // Hides every piece; where the path got to and whether it started or ended stays.
    void ResetMaze();
    // The way from the start to the end, both included. Empty, after a log line naming the
    // fault, when the stored maze breaks its rules (not one start or end, a fork or a loop on
    // the way).
    std::vector<MazeTile*> GetCorrectTiles() const;
    // Builds the grid from _width, _height, _size and _spacing under _mazeParent (authoring).
    void GenerateMaze();

    static Orientation GetOrientation(Vector3 from, Vector3 to);
    // The piece of a tile that was entered by `came` and is left by `step`; none for a reversal.
    static std::optional<Piece> LeavingPiece(Orientation step, Orientation came);
    static Piece StraightPiece(Orientation step);

    static void Reflect(ClassBuilder<MazeGenerator>& t);

private:
    void PressInPlay(MazeTile* tile);
    void EnterInPlay(MazeTile* tile);
    void StepForward(MazeTile* tile);
    void StepBack(MazeTile* tile);
    void CheckCorrectness(MazeTile* previous, MazeTile* tile);
    void Complete(MazeTile* tile);

    int _correctnessListener = 0;
};

ENUM_NAMES(MazeGenerator::Mode, {"Draw", MazeGenerator::Mode::Draw}, {"Erase", MazeGenerator::Mode::Erase},
           {"Play", MazeGenerator::Mode::Play})

template <>
struct FieldCodec<MazeGenerator::MazeSprites> {
    // { "TopLeft": sprite, "TopRight": ..., "Horizontal": ..., "Vertical": ... }
    static bool Read(const Json& j, MazeGenerator::MazeSprites& out, LoadContext& ctx);
};
