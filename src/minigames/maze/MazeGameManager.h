#pragma once
#include <vector>

#include "minigames/maze/SceneObjectOrTemplate.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

class MazeGenerator;
class MazeTile;
class ParticleSystem;

// The mini-game of one maze: it shows the maze with a little pop, passes the maze's events on
// to the activity's content (sounds, the hand), and when the path reaches the end either
// sparkles and ends the mini-game, or first sends a travelling object along the path.
class MazeGameManager : public Component {
public:
    int _mazeIndex = 0;
    std::vector<SceneObjectOrTemplate> _mazeObjects;
    SceneObjectOrTemplate _startObject;
    SceneObjectOrTemplate _endObject;
    Ref<ParticleSystem> _sparkleParticle;
    bool _moveObjectOnMaze = false;
    TemplateRef _objectToMoveTemplate;
    float _moveSpeed = 1;
    // The walk home never takes longer than this (0: no limit), so a long road is walked faster
    // instead of keeping the next maze waiting.
    float _maxTravelSeconds = 0;
    bool _rotateObject = false;
    ::Event<> _onMovementStart;
    // In travel mode the only sign that the mini-game is over; content ends it from here.
    ::Event<> _onMovementEnd;
    ::Event<MazeTile*> OnPointerDown;
    ::Event<MazeTile*> OnPointerUp;
    ::Event<MazeTile*> OnMazeStart;
    ::Event<MazeTile*> OnMazeComplete;
    ::Event<MazeTile*> OnCorrectTileEnter;
    ::Event<MazeTile*> OnIncorrectTileEnter;
    ::Event<MazeTile*> OnOffRoad;
    ::Event<MazeTile*, MazeTile*> OnTileChanged;
    Ref<Transform> _mazeTransform;
    Vector3 _initialScale{1, 1, 1};
    Ref<MazeGenerator> _mazeGenerator;
    Vector3 _endObjectPosition{0, 0, 0};

    void Awake() override;
    void Start() override;

    // The maze has finished its opening pop and stands at its full size.
    bool HasOpened() const { return _opened; }
    // The travelling object while it travels (and after, until the mini-game goes).
    SceneObject* Traveller() const { return _traveller.Get(); }
    // The decorations at the start and the end, once made or found.
    SceneObject* StartObject() const { return _start.Get(); }
    SceneObject* EndObject() const { return _end.Get(); }

    // The z angle that faces from `from` towards `to`: 0 right, 180 left, 90 up, -90 down.
    static float FacingAngle(Vector3 from, Vector3 to);

    static void Reflect(ClassBuilder<MazeGameManager>& t);

private:
    Routine Open();
    Routine Travel(std::vector<Vector3> path);
    void OnGameComplete(MazeTile* tile);
    void EndMiniGame();
    void Face(Transform* t, Vector3 target) const;

    Ref<SceneObject> _traveller;
    Ref<SceneObject> _start, _end;
    bool _opened = false;
};
