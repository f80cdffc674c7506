fuzz_target(preferences
  SOURCES src/platform/system/Preferences.cpp src/platform/system/Files.cpp src/platform/core/Json.cpp
          src/platform/core/Log.cpp src/platform/core/Paths.cpp
  SEEDS tests/fuzz/preferences/seeds)
