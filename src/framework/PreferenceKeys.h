#pragma once

// Every stored-preference key of the application. Integers unless noted; a missing key reads
// as the default given.
namespace PreferenceKeys {
constexpr const char* Music = "music";                          // 1/0, default 1 (written on first read)
constexpr const char* Sounds = "sounds";                        // 1/0, default 1 (written on first read)
constexpr const char* MyMusicStatus = "MyMusicStatus";          // copy of the music switch
constexpr const char* MySoundStatus = "MySoundStatus";          // copy of the sounds switch
constexpr const char* Rated = "Rated";                          // 1 once the parent chose to rate
constexpr const char* NativeCounterPref = "NativeCounterPref";  // store reviews requested so far
constexpr const char* FirstTimeShowAllGame = "FirstTimeShowAllGame";  // presence only
constexpr const char* MoreAppsVersion = "MoreAppsVersion";            // string, default empty
constexpr const char* FaceFilterAR = "FaceFilterAR";                  // string: last face-filter picture
constexpr const char* RunningCount = "RunningCount";                  // trace driver starts
constexpr const char* ParentalGateFails = "ParentalGateFails";        // wrong answers in a row
constexpr const char* ParentalGateLockEnd = "ParentalGateLockEnd";    // string: wall-clock seconds
}  // namespace PreferenceKeys
