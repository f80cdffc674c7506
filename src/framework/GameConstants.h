#pragma once

// Run-time app-state flags, held in memory only; a new run starts from these values.
class GameConstants {
public:
    static inline bool isParentalGateOpen = false;
    static inline bool isSettingPanelOpen = false;
    static inline bool isShowHomeScreen = true;
    static inline bool isFirstTimeSelScreenAnim = true;
    static inline bool isArSupported = false;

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

    static void ResetFlags();
};
