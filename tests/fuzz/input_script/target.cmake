fuzz_target(input_script
  SOURCES src/platform/input/InputScript.cpp src/platform/system/Files.cpp src/platform/core/Log.cpp
          src/platform/core/Paths.cpp
  SEEDS tests/fuzz/input_script/seeds)
