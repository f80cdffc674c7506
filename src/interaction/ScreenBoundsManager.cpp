/*
 * Derives the half width from the screen's aspect: 1920 by 1080 gives 10.24.
 */
#include "interaction/ScreenBoundsManager.h"

#include "platform/core/Screen.h"

float ScreenBoundsManager::GetScreenHalfWidth() {
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()) * HalfHeight;
}
