#pragma once
#include <functional>
#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Template.h"
#include "platform/ui/LayoutGroup.h"

class ScrollRect;
class RectTransform;
template <class T>
class ClassBuilder;

// A long list that builds only the cells in sight. It sits beside a ScrollRect and lays
// `totalCount` cells along the scroll view's axis (top to bottom, or left to right), `perLine`
// side by side; a cell that scrolls out of sight is reused for one coming in, and the fill
// callback (onFillCell from content, fillCell from code) gives it the data of its new index.
// Cells are made from `cellTemplate`, or copied from `cellObject` (an object of the scene, often
// kept inactive). Without either, the content's own children are the list, and Reinitialize
// only lays them out again and returns to the start.
class InfiniteScroll : public Component {
public:
    TemplateRef cellTemplate;
    Ref<SceneObject> cellObject;
    int totalCount = 0;
    Vector2 cellSize{0, 0};  // zero: the cell's own size
    float spacing = 0;
    RectOffset padding;
    int perLine = 1;
    Event<SceneObject*, int> onFillCell;
    std::function<void(SceneObject* cell, int index)> fillCell;

    // Builds the list again for the current totalCount, from its start.
    void Reinitialize() { RefillCells(0); }
    // Builds the list again with `startIndex` at the start of the view.
    void RefillCells(int startIndex = 0);
    // Fills the cells in sight again, in place (the data changed).
    void RefreshCells();
    // Puts every cell away.
    void ClearCells();
    void ScrollToCell(int index);

    // The cells in use, by index.
    std::vector<std::pair<int, SceneObject*>> Cells() const;
    int CellCountBuilt() const { return static_cast<int>(_cells.size() + _pool.size()); }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void Reflect(ClassBuilder<InfiniteScroll>& t);

private:
    bool Vertical() const;
    Vector2 CellSize();
    void LayOutContent();
    void MoveTo(int index);
    void UpdateCells(bool refill);
    SceneObject* TakeCell();
    void Place(SceneObject* cell, int index);
    void Fill(SceneObject* cell, int index);

    Ref<ScrollRect> _scroll;
    std::map<int, Ref<SceneObject>> _cells;
    std::vector<Ref<SceneObject>> _pool;
    int _listener = 0;
    int _builtCount = -1;
    bool _sizeWarned = false;
};
