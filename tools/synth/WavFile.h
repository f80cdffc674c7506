#pragma once
#include <string>
#include <vector>

// Mono 16-bit PCM WAV, the format the game's mixer reads without a decoder.
struct WavFile {
    int sampleRate = 44100;
    std::vector<float> samples;  // -1..1

    // Writes beside the target and renames, so a failed build leaves no half file behind.
    bool Save(const std::string& path, std::string* error) const;
    // Reads 8/16-bit PCM, mono or stereo (mixed down), as espeak-ng writes it.
    static bool Load(const std::string& path, WavFile& out, std::string* error);
};
