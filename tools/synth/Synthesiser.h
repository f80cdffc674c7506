#pragma once
#include <string>

#include "SoundRecipe.h"
#include "WavFile.h"

// Renders a recipe: every sound is mixed into one float buffer (wrapping around for loops),
// then the whole clip is scaled so that its peak sits at the recipe's level.
class Synthesiser {
public:
    explicit Synthesiser(std::string espeak = "espeak-ng") : _espeak(std::move(espeak)) {}
    bool Render(const SoundRecipe& recipe, WavFile& out, std::string* error);

private:
    bool Speak(const SoundEvent& e, int sampleRate, std::vector<float>& out, std::string* error);
    std::string _espeak;
};
