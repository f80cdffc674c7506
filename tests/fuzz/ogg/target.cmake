# Decoding is the expensive part of a clip; 10^5 executions take about as long as 10^6 elsewhere.
fuzz_target(ogg SOURCES src/platform/audio/OggDecoder.cpp LIBS PkgConfig::VORBIS
  SEEDS tests/fuzz/ogg/seeds RUNS 100000)
