#pragma once
#include "framework/GameSession.h"

// Run-time app-state flags, held in memory only (in the run's GameSession); a new run starts
// from GameSession's values.
class GameConstants {
public:
    static inline bool& isParentalGateOpen = GameSession::Current().isParentalGateOpen;
    static inline bool& isSettingPanelOpen = GameSession::Current().isSettingPanelOpen;
    static inline bool& isShowHomeScreen = GameSession::Current().isShowHomeScreen;
    static inline bool& isFirstTimeSelScreenAnim = GameSession::Current().isFirstTimeSelScreenAnim;
    static inline bool& isArSupported = GameSession::Current().isArSupported;

    static bool GetParentalGateOpen() { return isParentalGateOpen; }
    static void SetParentalGateOpen(bool v) { isParentalGateOpen = v; }
    static bool GetSettingPanelOpen() { return isSettingPanelOpen; }
    static void SetSettingPanelOpen(bool v) { isSettingPanelOpen = v; }
    static bool GetIsShowHomeScreen() { return isShowHomeScreen; }
    static void SetIsShowHomeScreen(bool v) { isShowHomeScreen = v; }
    static bool GetIsFirstTimeSelScreenAnim() { return isFirstTimeSelScreenAnim; }
    static void SetIsFirstTimeSelScreenAnim(bool v) { isFirstTimeSelScreenAnim = v; }
    static bool GetIsArSupported() { return isArSupported; }
    static void SetIsArSupported(bool v) { isArSupported = v; }

    // Stored preferences "MyMusicStatus" and "MySoundStatus": 1 for on, 0 for off.
    static void SetMusicStatus(bool on);
    static void SetSoundStatus(bool on);
};
