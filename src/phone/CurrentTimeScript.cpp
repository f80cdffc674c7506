#include "phone/CurrentTimeScript.h"

#include <cstdio>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/UIText.h"

namespace {

std::tm DeviceTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}
}  // namespace

void CurrentTimeScript::Reflect(ClassBuilder<CurrentTimeScript>& t) {
    t.Field("currentTimeText", &CurrentTimeScript::currentTimeText);
}

std::string CurrentTimeScript::Format(const std::tm& local) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour % 100, local.tm_min % 100);
    return text;
}

void CurrentTimeScript::Awake() {
    if (!currentTimeText) currentTimeText = GetComponent<UIText>();
    StartRoutine(Tick());
}

Routine CurrentTimeScript::Tick() {
    for (;;) {
        if (UIText* label = currentTimeText.Get())
            label->SetText(Format(localTime ? localTime() : DeviceTime()));
        co_await Wait::Seconds{60.f};
    }
}
