/*
 * Keeps a window of live cells over a long list and recycles them as it scrolls. RefillCells puts
 * old cells away, sizes the content for totalCount, moves to the wanted index and calls
 * UpdateCells. UpdateCells then runs on scroll events and in LateUpdate: it turns the scroll
 * position into an index range, pools cells outside it, and takes, places and fills the missing
 * ones. _cells holds cells in use by index and _pool the inactive spares. _builtCount is -1 until
 * a build, and a changed totalCount reaches the cells only through another refill.
 */
#include "platform/ui/InfiniteScroll.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ClassDB.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace {
RectTransform* RectOf(SceneObject* o) {
    return o ? dynamic_cast<RectTransform*>(o->GetTransform()) : nullptr;
}
}  // namespace

// Horizontal only when the ScrollRect scrolls horizontally and not vertically; both, neither or no
// ScrollRect count as vertical.
bool InfiniteScroll::Vertical() const {
    ScrollRect* s = _scroll.Get();
    return !s || s->vertical || !s->horizontal;
}

void InfiniteScroll::Start() {
    _scroll = GetComponent<ScrollRect>();
    if (!_scroll) {
        LogSink::Error("InfiniteScroll on '" + Name() + "' needs a ScrollRect on the same object");
        return;
    }
    _listener = _scroll->onValueChanged.AddListener(this, [this](Vector2) { UpdateCells(false); });
    // RefillCells may have been called before Start; building again here would lose its start
    // index.
    if (_builtCount < 0) RefillCells(0);
}

void InfiniteScroll::OnDestroy() {
    // The listener captures this, so it must not outlive the component.
    if (ScrollRect* s = _scroll.Get()) s->onValueChanged.RemoveListener(_listener);
}

// Catches changes that don't arrive as a scroll event, such as a resized view.
void InfiniteScroll::LateUpdate() {
    if (_builtCount >= 0) UpdateCells(false);
}

// Each positive component of cellSize wins over the measured one: {0, 40} keeps the cell's own
// width with a height of 40. Measuring a template may instantiate a cell, which stays inactive in
// the pool for TakeCell.
Vector2 InfiniteScroll::CellSize() {
    if (cellSize.x > 0 && cellSize.y > 0) return cellSize;
    Vector2 size(0, 0);
    if (cellTemplate) {
        // The template's own rectangle, read from a cell (made once, then pooled).
        if (_pool.empty() && _cells.empty())
            if (SceneObject* c = TakeCell()) _pool.emplace_back(c), c->SetActive(false);
        for (auto& r : _pool)
            if (RectTransform* rt = RectOf(r.Get())) size = rt->Size();
        for (auto& [i, r] : _cells)
            if (RectTransform* rt = RectOf(r.Get())) size = rt->Size();
    } else if (RectTransform* rt = RectOf(cellObject.Get())) {
        size = rt->Size();
    }
    if (cellSize.x > 0) size.x = cellSize.x;
    if (cellSize.y > 0) size.y = cellSize.y;
    return size;
}

void InfiniteScroll::LayOutContent() {
    ScrollRect* s = _scroll.Get();
    RectTransform* content = s ? s->content.Get() : nullptr;
    if (!content) return;
    Vector2 cell = CellSize();
    // Rounds up, so a partly filled line counts: 10 cells at 3 per line make (10 + 2) / 3 = 4
    // lines. Four lines of 50 with spacing 10 and padding 20 are 20 + 200 + 30 = 250 long.
    int lines = (std::max(0, totalCount) + perLine - 1) / std::max(1, perLine);
    bool v = Vertical();
    float along = v ? cell.y : cell.x;
    float length =
        (v ? padding.Vertical() : padding.Horizontal()) + lines * along + std::max(0, lines - 1) * spacing;
    // The content hangs from the start edge, so its anchored position is how far it is scrolled.
    if (v) {
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, length});
    } else {
        content->SetAnchorMin({0, 0});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({length, 0});
    }
}

void InfiniteScroll::RefillCells(int startIndex) {
    // Looked up here as well, so a refill works before Start has run.
    if (!_scroll) _scroll = GetComponent<ScrollRect>();
    ScrollRect* s = _scroll.Get();
    if (!s || !s->content) return;
    s->StopMovement();
    if (!cellTemplate && !cellObject) {
        // A list of the content's own children: lay them out again from the start.
        UILayout::Rebuild();
        if (Vertical())
            s->SetVerticalNormalizedPosition(1);
        else
            s->SetHorizontalNormalizedPosition(0);
        _builtCount = totalCount;
        return;
    }
    Vector2 cell = CellSize();
    // Without a size no index range can be worked out, so the cells are put away. The error is
    // logged once per component, however often the refill is repeated.
    if (cell.x <= 0 || cell.y <= 0) {
        if (!_sizeWarned)
            LogSink::Error("InfiniteScroll on '" + Name() + "': its cells have no size; set cellSize");
        _sizeWarned = true;
        ClearCells();
        return;
    }
    // The order matters. UpdateCells(false) fills only cells it newly takes, so the old ones must
    // go first to get new data; MoveTo clamps against the content length that LayOutContent sets;
    // and UpdateCells reads _builtCount.
    ClearCells();
    LayOutContent();
    _builtCount = totalCount;
    MoveTo(startIndex);
    UpdateCells(false);
}

void InfiniteScroll::ScrollToCell(int index) {
    MoveTo(index);
    // Brings in the cells at the new position at once, without waiting for LateUpdate.
    UpdateCells(false);
}

void InfiniteScroll::MoveTo(int index) {
    ScrollRect* s = _scroll.Get();
    RectTransform* content = s ? s->content.Get() : nullptr;
    if (!content) return;
    bool v = Vertical();
    Vector2 cell = CellSize();
    int line = std::max(0, index) / std::max(1, perLine);
    float pos = line * ((v ? cell.y : cell.x) + spacing);
    // Never past the end: the last cells rest at the far edge of the view.
    RectTransform* view = s->ViewRect();
    float viewLength = view ? (v ? view->Size().y : view->Size().x) : 0;
    float contentLength = v ? content->Size().y : content->Size().x;
    // The inner max keeps the range valid when the content is shorter than the view; the position
    // is then 0.
    pos = std::clamp(pos, 0.f, std::max(0.f, contentLength - viewLength));
    Vector2 ap = content->AnchoredPosition();
    // Scrolling on moves the content up (positive y) or left (negative x). UpdateCells reads the
    // offset back with the same signs.
    if (v)
        ap.y = pos;
    else
        ap.x = -pos;
    s->StopMovement();
    content->SetAnchoredPosition(ap);
}

void InfiniteScroll::ClearCells() {
    // Cells are deactivated and kept for reuse, not destroyed; references to cells already gone
    // are dropped.
    for (auto& [i, r] : _cells)
        if (SceneObject* c = r.Get()) {
            c->SetActive(false);
            _pool.push_back(r);
        }
    _cells.clear();
}

void InfiniteScroll::RefreshCells() {
    // Iterates over a copy, because a fill callback may refill or scroll the list and so change
    // _cells.
    auto cells = _cells;
    for (auto& [i, r] : cells)
        if (SceneObject* c = r.Get()) Fill(c, i);
}

std::vector<std::pair<int, SceneObject*>> InfiniteScroll::Cells() const {
    std::vector<std::pair<int, SceneObject*>> out;
    for (auto& [i, r] : _cells)
        if (r) out.emplace_back(i, r.Get());
    return out;
}

SceneObject* InfiniteScroll::TakeCell() {
    // Spares destroyed in the meantime are discarded until a live one turns up. Otherwise a new
    // cell is made under the content, from cellTemplate before cellObject; with neither, the
    // result is null.
    while (!_pool.empty()) {
        Ref<SceneObject> r = _pool.back();
        _pool.pop_back();
        if (r) return r.Get();
    }
    ScrollRect* s = _scroll.Get();
    Transform* parent = s && s->content ? s->content.Get() : nullptr;
    SceneObject* cell = nullptr;
    if (const Template* t = cellTemplate.Get())
        cell = Instantiate(*t, parent);
    else if (cellObject)
        cell = Instantiate(cellObject.Get(), parent);
    return cell;
}

void InfiniteScroll::Place(SceneObject* cell, int index) {
    RectTransform* rt = RectOf(cell);
    if (!rt) return;
    Vector2 size = CellSize();
    int line = index / std::max(1, perLine), across = index % std::max(1, perLine);
    rt->SetPivot({0, 1});
    if (Vertical()) {
        rt->SetAnchorMin({0, 1});
        rt->SetAnchorMax({0, 1});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(
            {padding.left + across * (size.x + spacing), -(padding.top + line * (size.y + spacing))});
    } else {
        rt->SetAnchorMin({0, 1});
        rt->SetAnchorMax({0, 1});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(
            {padding.left + line * (size.x + spacing), -(padding.top + across * (size.y + spacing))});
    }
}

void InfiniteScroll::Fill(SceneObject* cell, int index) {
    // fillCell may destroy the cell; the event is then skipped.
    Ref<SceneObject> ref(cell);
    if (fillCell) fillCell(cell, index);
    if (ref) onFillCell.Invoke(cell, index);
}

void InfiniteScroll::UpdateCells(bool refill) {
    ScrollRect* s = _scroll.Get();
    RectTransform* content = s ? s->content.Get() : nullptr;
    RectTransform* view = s ? s->ViewRect() : nullptr;
    if (!content || !view || (!cellTemplate && !cellObject) || _builtCount < 0) return;
    Vector2 cell = CellSize();
    bool v = Vertical();
    float step = (v ? cell.y : cell.x) + spacing;
    // Guards the divisions by step below; a negative spacing can cancel out the cell size.
    if (step <= 0) return;
    float offset = v ? content->AnchoredPosition().y : -content->AnchoredPosition().x;
    float viewLength = v ? view->Size().y : view->Size().x;
    // Distance from the start of the first line to the start of the view, so dividing by step
    // gives a line number.
    float start = offset - (v ? padding.top : padding.left);
    int lines = (std::max(0, _builtCount) + perLine - 1) / std::max(1, perLine);
    // One line more on either side, so a cell is ready before it scrolls in.
    int first = std::max(0, static_cast<int>(std::floor(start / step)) - 1);
    int last = std::min(lines - 1, static_cast<int>(std::floor((start + viewLength) / step)) + 1);
    int from = first * perLine, to = std::min(_builtCount, (last + 1) * perLine);  // [from, to)
    // Release comes before taking, so cells leaving the range serve those entering it in the same
    // pass. Entries whose cell was destroyed are erased too, and their index gets a new cell
    // below.
    for (auto it = _cells.begin(); it != _cells.end();) {
        if (it->first >= from && it->first < to && it->second) {
            ++it;
            continue;
        }
        if (SceneObject* c = it->second.Get()) {
            c->SetActive(false);
            _pool.push_back(it->second);
        }
        it = _cells.erase(it);
    }
    // Fill runs outside code that may destroy this component; the check after it ends the loop
    // before any member is touched again.
    Ref<InfiniteScroll> self(this);
    for (int i = from; i < to; ++i) {
        auto found = _cells.find(i);
        bool fresh = found == _cells.end();
        SceneObject* c = fresh ? TakeCell() : found->second.Get();
        if (!c) return;
        if (fresh) {
            // Recorded before Fill, so a callback that asks for Cells() already finds it.
            _cells[i] = c;
            Place(c, i);
            c->SetActive(true);
        }
        if (fresh || refill) Fill(c, i);
        if (!self) return;
    }
}

void InfiniteScroll::Reflect(ClassBuilder<InfiniteScroll>& t) {
    // fillCell is not registered: it is a std::function set from code, while content uses
    // onFillCell.
    t.Field("cellTemplate", &InfiniteScroll::cellTemplate)
        .Field("cellObject", &InfiniteScroll::cellObject)
        .Field("totalCount", &InfiniteScroll::totalCount)
        .Count(10000)
        .Field("cellSize", &InfiniteScroll::cellSize)
        .Field("spacing", &InfiniteScroll::spacing)
        .Field("padding", &InfiniteScroll::padding)
        .Field("perLine", &InfiniteScroll::perLine)
        .Field("onFillCell", &InfiniteScroll::onFillCell)
        .Method("Reinitialize", &InfiniteScroll::Reinitialize)
        .Method("RefreshCells", &InfiniteScroll::RefreshCells)
        .Method("ClearCells", &InfiniteScroll::ClearCells)
        .Method("ScrollToCell", &InfiniteScroll::ScrollToCell);
}
