#pragma once
#include <ctime>
#include <functional>
#include <string>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

class UIText;

// The phone's clock: the device's local time as "HH:mm", set when the label is created and
// then every 60 s from then on (not at the turn of the minute).
class CurrentTimeScript : public Component {
public:
    Ref<UIText> currentTimeText;

    static std::string Format(const std::tm& local);
    // The device's local time; tests put a clock of their own here.
    static inline std::function<std::tm()> localTime;

    void Awake() override;

    static void Reflect(ClassBuilder<CurrentTimeScript>& t);

private:
    Routine Tick();
};
