#pragma once
#include <cstdint>
#include <string>

// What one run of the app remembers in memory only, never stored: the app-state flags, the
// activity the child chose last, where the grid was scrolled to and the returns counted towards a
// rate-us prompt. The classes that own these in the system's vocabulary (GameConstants,
// CategoryManager, SelectionScreenHandler) name them as references into the one session, so a new
// run is one assignment: GameSession::Reset().
struct GameSession {
    bool isParentalGateOpen = false;
    bool isSettingPanelOpen = false;
    bool isShowHomeScreen = true;
    bool isFirstTimeSelScreenAnim = true;
    bool isArSupported = false;

    std::string selectedCategory;
    bool loadingFromGameScreen = false;
    float lastScrollPos = 0;
    uint8_t rateUsCounter = 0;

    static GameSession& Current() {
        static GameSession session;
        return session;
    }
    static void Reset() { Current() = GameSession{}; }
};
