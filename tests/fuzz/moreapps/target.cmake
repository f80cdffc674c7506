# The more-apps catalogue parser and the icon decoder: what a download may hand the app.
fuzz_target(moreapps
  SOURCES src/moreapps/MoreAppData.cpp src/moreapps/IconImage.cpp src/platform/core/Json.cpp
          src/platform/core/Log.cpp src/platform/core/Image.cpp
  SEEDS tests/fuzz/moreapps/corpus)
