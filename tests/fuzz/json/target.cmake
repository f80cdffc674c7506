fuzz_target(json
  SOURCES src/platform/core/Json.cpp
  SEEDS content/scenes content/templates content/animations content/config content/json)
