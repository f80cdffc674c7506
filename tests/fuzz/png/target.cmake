# stb_image copies zero bytes from a null buffer for an empty first IDAT chunk: harmless, and in
# Debian's header, not ours; every other undefined behaviour still stops the run.
fuzz_target(png SOURCES src/platform/core/Image.cpp src/platform/core/Log.cpp SEEDS tests/fuzz/png/seeds
  FLAGS -fno-sanitize=nonnull-attribute)
