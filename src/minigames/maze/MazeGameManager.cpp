/*
 * Runs one maze from its opening to the end of its mini-game. Awake resolves the chosen maze and
 * subscribes to its MazeGenerator, Start lets the maze grow from nothing, and the generator's
 * events are raised again under the same names. On completion OnGameComplete either ends the
 * mini-game at once or starts Travel, which moves a new object along the correct tiles and
 * announces both ends of the walk through _onMovementStart and _onMovementEnd.
 */
#include "minigames/maze/MazeGameManager.h"

#include <algorithm>
#include <cmath>

#include "minigames/maze/MazeGenerator.h"
#include "minigames/maze/MazeTile.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "shell/gamehost/MiniGame.h"

namespace {
// Leaves out z, so a difference in depth between traveller and tiles does not lengthen the walk.
float Planar(Vector3 a, Vector3 b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}
}  // namespace

void MazeGameManager::Reflect(ClassBuilder<MazeGameManager>& t) {
    t.Field("_mazeIndex", &MazeGameManager::_mazeIndex)
        .Field("_mazeObjects", &MazeGameManager::_mazeObjects)
        .Field("_startObject", &MazeGameManager::_startObject)
        .Field("_endObject", &MazeGameManager::_endObject)
        .Field("_sparkleParticle", &MazeGameManager::_sparkleParticle)
        .Field("_moveObjectOnMaze", &MazeGameManager::_moveObjectOnMaze)
        .Field("_objectToMoveTemplate", &MazeGameManager::_objectToMoveTemplate)
        .Field("_moveSpeed", &MazeGameManager::_moveSpeed)
        .Field("_maxTravelSeconds", &MazeGameManager::_maxTravelSeconds)
        .Field("_rotateObject", &MazeGameManager::_rotateObject)
        .Field("_onMovementStart", &MazeGameManager::_onMovementStart)
        .Field("_onMovementEnd", &MazeGameManager::_onMovementEnd)
        .Field("OnPointerDown", &MazeGameManager::OnPointerDown)
        .Field("OnPointerUp", &MazeGameManager::OnPointerUp)
        .Field("OnMazeStart", &MazeGameManager::OnMazeStart)
        .Field("OnMazeComplete", &MazeGameManager::OnMazeComplete)
        .Field("OnCorrectTileEnter", &MazeGameManager::OnCorrectTileEnter)
        .Field("OnIncorrectTileEnter", &MazeGameManager::OnIncorrectTileEnter)
        .Field("OnOffRoad", &MazeGameManager::OnOffRoad)
        .Field("OnTileChanged", &MazeGameManager::OnTileChanged);
}

// A bad index or a missing maze leaves _mazeTransform and _mazeGenerator empty, which Open and
// MazeAutoplay take as nothing to do. A maze without a generator still opens, because its
// transform is stored before that check.
void MazeGameManager::Awake() {
    if (_mazeIndex < 0 || _mazeIndex >= static_cast<int>(_mazeObjects.size())) {
        LogSink::Error("MazeGameManager on '" + Name() + "': _mazeIndex " + std::to_string(_mazeIndex) +
                       " is outside the " + std::to_string(_mazeObjects.size()) + " mazes");
        return;
    }
    SceneObject* maze = _mazeObjects[static_cast<size_t>(_mazeIndex)].Resolve(GetTransform());
    if (!maze) {
        LogSink::Error("MazeGameManager on '" + Name() + "': maze " + std::to_string(_mazeIndex) +
                       " is missing");
        return;
    }
    _mazeTransform = maze->GetTransform();
    // Must be read before Open sets the scale to zero, as it is the size the pop grows back to.
    _initialScale = maze->GetTransform()->LocalScale();
    _start = _startObject.Resolve(GetTransform());
    _end = _endObject.Resolve(GetTransform());
    if (_end) _endObjectPosition = _end->GetTransform()->Position();
    auto* generator = maze->GetComponent<MazeGenerator>();
    if (!generator) {
        LogSink::Error("MazeGameManager on '" + Name() + "': maze '" + maze->Name() +
                       "' has no MazeGenerator");
        return;
    }
    _mazeGenerator = generator;
    Ref<Object> self(this);
    // Ending the mini-game comes before the activity's content hears of the completion.
    generator->OnMazeComplete.AddListener(self, [this](MazeTile* t) { OnGameComplete(t); });
    generator->OnPointerDown.AddListener(self, [this](MazeTile* t) { OnPointerDown.Invoke(t); });
    generator->OnPointerUp.AddListener(self, [this](MazeTile* t) { OnPointerUp.Invoke(t); });
    generator->OnMazeStart.AddListener(self, [this](MazeTile* t) { OnMazeStart.Invoke(t); });
    generator->OnMazeComplete.AddListener(self, [this](MazeTile* t) { OnMazeComplete.Invoke(t); });
    generator->OnCorrectTileEnter.AddListener(self, [this](MazeTile* t) { OnCorrectTileEnter.Invoke(t); });
    generator->OnOffRoad.AddListener(self, [this](MazeTile* t) { OnOffRoad.Invoke(t); });
    generator->OnIncorrectTileEnter.AddListener(self,
                                                [this](MazeTile* t) { OnIncorrectTileEnter.Invoke(t); });
    generator->OnTileChanged.AddListener(self,
                                         [this](MazeTile* a, MazeTile* b) { OnTileChanged.Invoke(a, b); });
}

void MazeGameManager::Start() {
    StartRoutine(Open());
}

// _opened turns true only when the tween completes, about 0.83 s after the start (0.33 s of
// waiting and 0.5 s of growth), and MazeAutoplay does not touch the maze before that. The
// transform is tested again after the wait because the maze may have gone meanwhile.
Routine MazeGameManager::Open() {
    if (!_mazeTransform) co_return;
    _mazeTransform->SetLocalScale(Vector3(0));
    co_await Wait::Seconds(0.33f);
    if (!_mazeTransform) co_return;
    Tween::Scale(_mazeTransform.Get(), _initialScale, 0.5f).SetEase(Ease::OutBack).OnComplete([this] {
        _opened = true;
    });
}

void MazeGameManager::OnGameComplete(MazeTile*) {
    if (!_moveObjectOnMaze) {
        if (_sparkleParticle) _sparkleParticle->Play();
        EndMiniGame();
        return;
    }
    // The path is taken before anything moves, so a maze that has none never starts a travel.
    std::vector<MazeTile*> tiles =
        _mazeGenerator ? _mazeGenerator->GetCorrectTiles() : std::vector<MazeTile*>{};
    std::string fault;
    // The first check that fails names the fault. Together they guard what Travel takes for
    // granted: path[0] and path[1] exist, the speed it divides by is above zero (a NaN fails this
    // test too), and there is a template to instantiate.
    if (tiles.size() < 2)
        fault = "there is no path of two tiles or more";
    else if (!(_moveSpeed > 0))
        fault = "_moveSpeed " + std::to_string(_moveSpeed) + " is not above 0";
    else if (!_objectToMoveTemplate)
        fault = "there is no _objectToMoveTemplate";
    if (!fault.empty()) {
        // Nothing else would ever end this mini-game: the child would be left on a finished maze.
        LogSink::Error("MazeGameManager on '" + Name() + "': no travel along the maze (" + fault +
                       "); the mini-game ends without it");
        if (_sparkleParticle) _sparkleParticle->Play();
        EndMiniGame();
        return;
    }
    std::vector<Vector3> path;
    for (MazeTile* t : tiles) path.push_back(t->GetTransform()->Position());
    StartRoutine(Travel(std::move(path)));
}

Routine MazeGameManager::Travel(std::vector<Vector3> path) {
    // Raised before the traveller exists, so a listener that needs it has to wait a frame, as
    // MazeCast does after hiding the waiting animal.
    _onMovementStart.Invoke();
    _traveller = Instantiate(*_objectToMoveTemplate.Get(), GetTransform());
    if (!_traveller) {
        LogSink::Error("MazeGameManager on '" + Name() + "': the travelling object could not be made");
        // The end is announced even without a traveller, because content waits for this event to
        // end the mini-game.
        _onMovementEnd.Invoke();
        co_return;
    }
    // The traveller keeps its own depth, so it stays in front of the maze it walks on.
    auto onPath = [this](Vector3 p) { return Vector3(p.x, p.y, _traveller->GetTransform()->Position().z); };
    Transform* t = _traveller->GetTransform();
    float speed = _moveSpeed;
    // The limit can only raise the speed. A way of 20 units, counted from where the traveller
    // appears, with _moveSpeed 2 and a limit of 5 s gives max(2, 20 / 5) = 4.
    if (_maxTravelSeconds > 0) {
        float length = Planar(t->Position(), path[0]);
        for (size_t i = 0; i + 1 < path.size(); ++i) length += Planar(path[i], path[i + 1]);
        speed = std::max(speed, length / _maxTravelSeconds);
    }
    float t0 = Planar(t->Position(), path[0]) / speed;
    Tween::Move(t, onPath(path[0]), t0).SetEase(Ease::Linear);
    co_await Wait::Seconds(t0);
    // One duration, taken from the first two tiles, serves each leg, which suits an evenly spaced
    // grid. Tiles 1 unit apart at speed 4 take 0.25 s each.
    const float step = Planar(path[0], path[1]) / speed;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        if (!_traveller) co_return;
        // Fetched afresh on each leg, after the test that the traveller outlived the wait.
        t = _traveller->GetTransform();
        if (_rotateObject) Face(t, path[i + 1]);
        Tween::Move(t, onPath(path[i + 1]), step).SetEase(Ease::Linear);
        co_await Wait::Seconds(step);
    }
    if (!_traveller) co_return;
    if (_rotateObject) Face(_traveller->GetTransform(), _endObjectPosition);
    _onMovementEnd.Invoke();
}

float MazeGameManager::FacingAngle(Vector3 from, Vector3 to) {
    Vector3 v = to - from;
    float length = glm::length(v);
    Vector3 n = length > 0.00001f ? v / length : Vector3(0);
    float r = glm::dot(n, Vector3(1, 0, 0));
    if (r > -0.5f && r < 0.5f) return n.y > 0.5f ? 90.f : -90.f;
    return r > 0.5f ? 0.f : 180.f;
}

// Replaces z alone, so a tilt about x or y set on the template is kept.
void MazeGameManager::Face(Transform* t, Vector3 target) const {
    Vector3 e = t->EulerAngles();
    e.z = FacingAngle(t->Position(), target);
    t->SetEulerAngles(e);
}

// The MiniGame is looked up on this same object; without one, nothing but the error line follows.
void MazeGameManager::EndMiniGame() {
    if (auto* miniGame = GetComponent<MiniGame>())
        miniGame->EndGame();
    else
        LogSink::Error("MazeGameManager on '" + Name() + "': no MiniGame to end");
}
