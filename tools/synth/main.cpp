// toyphone_synth RECIPE.sound.json OUT.wav [--espeak PROGRAM]
// Renders one sound recipe (format in SoundRecipe.h). Errors name the recipe and the line.
#include <cstdio>
#include <string>

#include "SoundRecipe.h"
#include "Synthesiser.h"

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--espeak")) {
        std::fprintf(stderr, "usage: %s RECIPE.sound.json OUT.wav [--espeak PROGRAM]\n", argv[0]);
        return 2;
    }
    std::string error;
    SoundRecipe recipe;
    WavFile wav;
    Synthesiser synth(argc == 5 ? argv[4] : "espeak-ng");
    if (!SoundRecipe::Load(argv[1], recipe, &error) || !synth.Render(recipe, wav, &error) ||
        !wav.Save(argv[2], &error)) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
