#pragma once
#include <string>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// A letter's hooks, called from its configured events: the correct drop, the wrong drop, the press.
class OnGameEnd : public Component {
public:
    Vector2 initialPosition{0, 0};

    void Start() override;
    void GameOver(SceneObject* letter);
    void SpawnNextAlphabet();
    void HideTutorial();
    void PlayWorngSelectSound();
    // The clip by its content path ("audio/alphabet/letter_0.wav").
    void PlayAlphabetSound(const std::string& clip);

    static void Reflect(ClassBuilder<OnGameEnd>& t);
};
