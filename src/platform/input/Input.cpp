#include "platform/input/Input.h"

#include <array>

#include "platform/core/World.h"

namespace {
std::array<bool, 4> gKeys{};
struct ResetOnWorldReset {
    ResetOnWorldReset() {
        World::OnReset([] { Input::Reset(); });
    }
} gReset;
}  // namespace

bool Input::GetKey(KeyCode key) { return gKeys[static_cast<size_t>(key)]; }
void Input::SetKey(KeyCode key, bool down) { gKeys[static_cast<size_t>(key)] = down; }

void Input::Reset() {
    gKeys.fill(false);
    _multiTouch = true;
}
