#pragma once
#include "platform/core/ClassDB.h"
#include "shell/blocks/RoundsActivity.h"

class MiniGame;

// The driving activity around its sequence of drives (the two-lane road, then the hills): a
// star for every drive that reaches its flag.
class DrivingActivity : public RoundsActivity {
public:
    int DrivesFinished() const { return RoundsWon(); }
    MiniGame* CurrentDrive() const;

    static void Reflect(ClassBuilder<DrivingActivity>& t);

protected:
    Component* WatchNewRound() override;
};
