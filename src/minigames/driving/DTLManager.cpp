/*
 * Rolls a vehicle along a road, keeps the background around the camera and ends the drive once.
 * Awake and Start find the body, lay out the tiles and put the configured speed aside, so the
 * vehicle stands until StartVehicle eases that speed back in. Update moves the vehicle by
 * _currentSpeed, which StartVehicle's tween and the SlowDown routine take turns to write.
 * StopVehicle and nearness to the finish both lead through StartSlowing to SlowDown, which raises
 * OnGameOver when asked to.
 */
#include "minigames/driving/DTLManager.h"

#include <algorithm>
#include <cmath>

#include "minigames/driving/SignedDegrees.h"
#include "platform/anim/Tween.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

void DTLManager::Reflect(ClassBuilder<DTLManager>& t) {
    t.Field("_vehicleTransform", &DTLManager::_vehicleTransform)
        .Field("_tires", &DTLManager::_tires)
        .Field("_background", &DTLManager::_background)
        .Field("_currentSpeed", &DTLManager::_currentSpeed)
        .Range(0, 100)
        .Field("_minY", &DTLManager::_minY)
        .Field("_maxY", &DTLManager::_maxY)
        .Field("_endTransform", &DTLManager::_endTransform)
        .Field("_endPosition", &DTLManager::_endPosition)
        .Field("_stopInstantlyOnGameOver", &DTLManager::_stopInstantlyOnGameOver)
        .Field("_useAlternateControl", &DTLManager::_useAlternateControl)
        .Field("_angleChange", &DTLManager::_angleChange)
        .Field("_maxAngle", &DTLManager::_maxAngle)
        .Range(0, 90)
        .Field("_ySpeedMultiplier", &DTLManager::_ySpeedMultiplier)
        .Field("OnPickObject", &DTLManager::OnPickObject)
        .Field("OnHitObject", &DTLManager::OnHitObject)
        .Field("OnGameOver", &DTLManager::OnGameOver)
        .Field("OnLaneChange", &DTLManager::OnLaneChange)
        .Method("OnTap", &DTLManager::OnTap)
        .Method("OnPointerDown", &DTLManager::OnPointerDown)
        .Method("OnPointerUp", &DTLManager::OnPointerUp)
        .Method("StartVehicle", &DTLManager::StartVehicle);
}

void DTLManager::Awake() {
    _thisTransform = GetTransform();
    if (_vehicleTransform && _vehicleTransform->ChildCount() > 0) _motor = _vehicleTransform->GetChild(0);
    _yChange = std::fabs(_maxY - _minY);
}

void DTLManager::Start() {
    if (SceneObject* tile = _background.Get()) {
        Transform* first = tile->GetTransform();
        _backgrounds = {first};
        const float z = first->LocalPosition().z;
        // The copies go to fixed places, -25.6 and 25.6, so the three tiles are evenly spaced only
        // when the first lies at x 0.
        for (float x : {-Width, Width}) {
            if (SceneObject* copy = Instantiate(tile, GetTransform())) {
                copy->GetTransform()->SetLocalPosition({x, first->LocalPosition().y, z});
                _backgrounds.push_back(copy->GetTransform());
            }
        }
    }
    if (_endTransform) _endTransform->SetPosition(GetTransform()->TransformPoint(_endPosition));
    if (Camera* cam = Camera::Main()) _mainCameraTransform = cam->GetTransform();
    // StartVehicle eases up to this saved value, so calling it before Start would aim at 0.
    _currentSpeedBackup = _currentSpeed;
    _currentSpeed = 0;
    if (!_useAlternateControl && _motor) {
        // OnTap moves by a relative amount, so the body has to begin on the lane that
        // _isInBottomLane names.
        SetBodyY(_minY);
        _isInBottomLane = true;
    }
}

float DTLManager::VehicleX() const {
    return _vehicleTransform ? _vehicleTransform->LocalPosition().x : 0;
}

float DTLManager::BodyY() const {
    return _motor ? GetTransform()->InverseTransformPoint(_motor->Position()).y : 0;
}

void DTLManager::SetBodyY(float y) {
    if (!_motor) return;
    Vector3 p = GetTransform()->InverseTransformPoint(_motor->Position());
    p.y = y;
    _motor->SetPosition(GetTransform()->TransformPoint(p));
}

float DTLManager::CameraX() const {
    return _mainCameraTransform ? GetTransform()->InverseTransformPoint(_mainCameraTransform->Position()).x
                                : VehicleX();
}

void DTLManager::Update() {
    if (!_vehicleTransform) return;
    // One-sided, so a vehicle that somehow got past the finish still stops there.
    if (!_carStopped && _endPosition.x - VehicleX() <= SlowDownDistance) StartSlowing(_endPosition.x, true);
    RecycleBackgrounds();
    const float dt = Time::DeltaTime();
    if (_currentSpeed != 0) {
        Vector3 p = _vehicleTransform->LocalPosition();
        p.x += _currentSpeed * dt;
        _vehicleTransform->SetLocalPosition(p);
        for (Ref<Transform>& tire : _tires) {
            if (!tire) continue;
            Vector3 e = tire->LocalEulerAngles();
            // A quarter turn per road unit: at speed 5 and a 0.02 s frame the vehicle moves 0.1
            // and the tire turns 9 degrees.
            e.z -= _currentSpeed * dt * 90;
            tire->SetLocalEulerAngles(e);
        }
    }
    if (_useAlternateControl) Steer(dt);
}

void DTLManager::RecycleBackgrounds() {
    const float camX = CameraX();
    for (Ref<Transform>& tile : _backgrounds) {
        if (!tile) continue;
        Vector3 p = tile->LocalPosition();
        // Only tiles behind the camera: it never turns back.
        if (camX - p.x > RecycleDistance) {
            // With tiles at 0, 25.6 and 51.2, a camera past 50.2 sends the first to 76.8, one
            // width beyond the last.
            p.x += 3 * Width;
            tile->SetLocalPosition(p);
        }
    }
}

void DTLManager::Steer(float dt) {
    // Neither flag is set before the first press, so the body keeps its height until then.
    if (!_motor || (!_moveUp && !_moveDown)) return;
    // The clamps below are centred on zero; an unsigned 350 would be cut to _maxAngle instead of
    // counting as -10.
    float a = SignedDegrees(_motor->LocalEulerAngles().z);
    float y = BodyY();
    const float step = _angleChange * dt;
    const float climb = _currentSpeed * _ySpeedMultiplier * dt;
    if (_moveUp) {
        y = std::clamp(y + climb, _minY, _maxY);
        // At the top the body levels out, say from 10 towards 0 in steps of _angleChange * dt;
        // below it, the tilt grows up to _maxAngle. The descent mirrors this.
        a = std::fabs(y - _maxY) < 0.0001f ? std::clamp(a - step, 0.f, _maxAngle)
                                           : std::clamp(a + step, -_maxAngle, _maxAngle);
    } else {
        y = std::clamp(y - climb, _minY, _maxY);
        a = std::fabs(y - _minY) < 0.0001f ? std::clamp(a + step, -_maxAngle, 0.f)
                                           : std::clamp(a - step, -_maxAngle, _maxAngle);
    }
    Vector3 e = _motor->LocalEulerAngles();
    e.z = a;
    _motor->SetLocalEulerAngles(e);
    SetBodyY(y);
}

void DTLManager::OnTap() {
    if (_useAlternateControl || !_acceptInput || _carStopped || !_motor) return;
    // Relative moves that overlapped would leave the body off its lanes, so taps are refused until
    // this one completes.
    _acceptInput = false;
    const float by = _isInBottomLane ? _yChange : -_yChange;
    _isInBottomLane = !_isInBottomLane;
    Ref<DTLManager> self(this);
    Tween::LocalMoveY(_motor.Get(), by, EaseDuration).SetRelative().SetEase("InOutSine").OnComplete([self] {
        if (self) self->_acceptInput = true;
    });
    OnLaneChange.Invoke();
}

void DTLManager::OnPointerDown() {
    _moveUp = true;
    _moveDown = false;
}

void DTLManager::OnPointerUp() {
    _moveUp = false;
    _moveDown = true;
}

void DTLManager::StartVehicle() {
    // The drive is over once the finish was reached; the speed has one owner at a time.
    if (_gameOverRaised) return;
    StopRoutine(_slowing);
    _speedTween.Kill();
    _speedTween = Tween::Float(this, &_currentSpeed, _currentSpeedBackup, EaseDuration).SetEase("InSine");
    _carStopped = false;
}

void DTLManager::StopVehicle(Vector3 endPosition, bool gameOver) {
    StartSlowing(endPosition.x, gameOver);
}

void DTLManager::StartSlowing(float endX, bool gameOver) {
    _speedTween.Kill();
    StopRoutine(_slowing);
    // Set here so that Update does not start the slowing afresh every frame.
    _carStopped = true;
    _slowing = StartRoutine(SlowDown(endX, gameOver));
}

void DTLManager::RaiseGameOver() {
    if (_gameOverRaised) return;
    // Set before the listeners run, so one that calls back in can neither raise the event again
    // nor restart the vehicle.
    _gameOverRaised = true;
    OnGameOver.Invoke();
}

Routine DTLManager::SlowDown(float endX, bool gameOver) {
    if (gameOver && _stopInstantlyOnGameOver) {
        _currentSpeed = 0;
        RaiseGameOver();
        co_return;
    }
    while (true) {
        if (_currentSpeed <= 0.1f) {
            _currentSpeed = 0;
            if (gameOver) RaiseGameOver();
            co_return;
        }
        // Speed equals the distance left, capped at cruise speed: with a cruise of 5 the vehicle
        // keeps 5 until 5 units remain, and at 3 units it drives at 3. It closes in ever more
        // slowly, and the test above ends that at 0.1.
        _currentSpeed = std::clamp(endX - VehicleX(), 0.f, _currentSpeedBackup);
        co_await Wait::NextFrame();
    }
}
