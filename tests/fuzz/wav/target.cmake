fuzz_target(wav SOURCES src/platform/audio/WavDecoder.cpp SEEDS content:audio)
