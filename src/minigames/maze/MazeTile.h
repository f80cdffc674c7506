#pragma once
#include <memory>
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/EventHandlers.h"

class MazeGenerator;
class Sprite;
class SpriteRenderer;

// One square of a maze. It knows which tiles it may be entered from and which it leads to, and
// shows a path piece while the child's path runs through it. Its pointer events go to the maze.
class MazeTile : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerEnterHandler {
public:
    std::vector<Ref<MazeTile>> _inlets;
    std::vector<Ref<MazeTile>> _outlets;
    bool _isStartTile = false;
    bool _isEndTile = false;
    bool _isCorrectTile = false;
    Ref<MazeGenerator> _mazeGenerator;
    Ref<SpriteRenderer> _spriteRenderer;
    Color _defaultColor = Color::White();

    bool IsStartTile() const { return _isStartTile; }
    bool IsEndTile() const { return _isEndTile; }
    bool IsCorrectTile() const { return _isCorrectTile; }
    bool IsTileEnabled() const { return _isTileEnabled; }
    Color CurrentColor() const;

    void Start() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;

    void SetColor(Color colour);
    void AddInlets(MazeTile* tile);
    void AddOutlets(MazeTile* tile);
    const std::vector<Ref<MazeTile>>& GetInlets() const { return _inlets; }
    const std::vector<Ref<MazeTile>>& GetOutlets() const { return _outlets; }
    // Forgets this tile's own connections; its neighbours keep theirs.
    void ClearInletsAndOutlets();
    // A null sprite keeps the one shown last.
    void EnableTile(const std::shared_ptr<Sprite>& sprite, Color colour);
    void DisableTile();

    bool HasInlet(const MazeTile* tile) const;
    bool HasOutlet(const MazeTile* tile) const;
    bool AnyOutletEnabled() const;
    // The first inlet showing a piece, or null.
    MazeTile* FirstEnabledInlet() const;

    static void Reflect(ClassBuilder<MazeTile>& t);

private:
    // Pointer events can reach a tile in the frame it was made, before its Start.
    MazeGenerator* Generator();

    bool _isTileEnabled = false;
};
