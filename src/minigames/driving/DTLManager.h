#pragma once
#include <vector>

#include "platform/anim/TweenHandle.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

// The two-lane drive: a vehicle rolls right over three background tiles that leapfrog each
// other behind the camera, towards a finish it slows down for and stops at. Taps move the body
// between the bottom and the top lane (or, with the alternate control, holding climbs and letting
// go descends, the body tilting as it goes).
//
// Positions are in this object's own space, the road's: the activity sits scaled inside the
// phone's screen, so the camera's position is read back into road units before it is compared.
// The vehicle is a child of this object and its first child is the body that changes lanes.
class DTLManager : public Component {
public:
    Ref<Transform> _vehicleTransform;
    std::vector<Ref<Transform>> _tires;
    Ref<SceneObject> _background;
    // As configured, the cruise speed; 0 while the vehicle waits for StartVehicle.
    float _currentSpeed = 0;
    float _minY = 0, _maxY = 0;
    Ref<Transform> _endTransform;
    Vector3 _endPosition{0, 0, 0};
    bool _stopInstantlyOnGameOver = false;
    bool _useAlternateControl = false;
    float _angleChange = 0;
    float _maxAngle = 0;
    float _ySpeedMultiplier = 0;
    ::Event<> OnPickObject, OnHitObject, OnGameOver;
    // A tap has sent the body to the other lane (content plays its swish).
    ::Event<> OnLaneChange;

    std::vector<Ref<Transform>> _backgrounds;
    Ref<Transform> _mainCameraTransform;
    Ref<Transform> _thisTransform;
    Ref<Transform> _motor;
    bool _isInBottomLane = false;
    bool _acceptInput = true;
    bool _carStopped = false;
    float _currentSpeedBackup = 0;
    bool _moveUp = false, _moveDown = false;
    float _yChange = 0;
    static constexpr float Width = 25.6f;
    static constexpr float EaseDuration = 0.5f;
    // A tile this far behind the camera jumps ahead by all three tiles.
    static constexpr float RecycleDistance = 50.2f;
    // The vehicle starts slowing down this far before the finish.
    static constexpr float SlowDownDistance = 10;

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnTap();
    void OnPointerDown();
    void OnPointerUp();
    void StartVehicle();
    void StopVehicle(Vector3 endPosition, bool gameOver);

    // Where the vehicle is along the road.
    float VehicleX() const;
    // The body's height on the road.
    float BodyY() const;
    bool IsStopped() const { return _carStopped && _currentSpeed == 0; }
    bool GameOverRaised() const { return _gameOverRaised; }

    static void Reflect(ClassBuilder<DTLManager>& t);

private:
    Routine SlowDown(float endX, bool gameOver);
    void StartSlowing(float endX, bool gameOver);
    void RecycleBackgrounds();
    void Steer(float dt);
    float CameraX() const;
    void SetBodyY(float y);
    void RaiseGameOver();

    RoutineHandle _slowing;
    TweenHandle _speedTween;
    bool _gameOverRaised = false;
};
