#pragma once
#include <string>
#include <vector>

// A sound recipe: content/audio/<name>.sound.json, rendered to <name>.wav at build time.
//
//   {
//     "peak": -3,          // dBFS the finished clip is normalised to (default -3, never above)
//     "length": 4.0,       // seconds (default: until the last sound has faded)
//     "loop": false,       // true: sound running past "length" wraps to the start (seamless loop)
//     "location": "...",   // catalogue location, when the default "Assets/Audios/<path>.wav" won't do
//     "seed": 1,           // noise is seeded, so builds are reproducible
//     "sounds": [ ... ]
//   }
//
// Every sound has "at" (seconds, default 0), "gain" (linear, default 1), an envelope
// ("attack", "decay", "sustain", "release"; seconds except sustain, a level) and may repeat
// ("repeat": count, "every": seconds). Kinds, by the key that names them:
//   { "tone": [440, 480], "duration": 1.0, "wave": "sine", "to": [880], "partials": [1, 0.3] }
//       one or more frequencies in Hz (a chord); "to" glides there; "partials" adds overtones
//   { "dtmf": "5", "duration": 0.15 }        the digit's two real telephone frequencies
//   { "noise": "white", "duration": 0.05, "lowpass": 3000, "highpass": 200 }
//   { "notes": "C5:1 E5:1 G5:2 -:1 C4+E4+G4:2", "bpm": 110, "wave": "triangle", "legato": 0.9 }
//       a melody or bass line: note names with beats after the colon, "-" rests, "+" chords
//   { "voice": "Great job!", "espeak": "en+f3", "pitch": 70, "speed": 140 }
// Waves: sine, triangle, square, saw. "duration" is the time before the release begins.
struct Envelope {
    double attack = 0.005, decay = 0, sustain = 1, release = 0.02;
};

struct SoundEvent {
    enum class Kind { Tone, Noise, Voice } kind = Kind::Tone;
    double at = 0, duration = 0.1, gain = 1;
    Envelope envelope;
    std::string wave = "sine";
    std::vector<double> freqs, toFreqs, partials{1.0};
    double lowpass = 0, highpass = 0;  // Hz, 0 = off
    std::string text, voice = "en+f3";
    int pitch = 70, speed = 140;
};

struct SoundRecipe {
    std::string path;
    int sampleRate = 44100;
    double peakDb = -3;
    double length = 0;  // 0 = automatic
    bool loop = false;
    unsigned seed = 1;
    std::vector<SoundEvent> events;  // repeats and melodies already expanded

    // On failure `error` names the file, the line and what is wrong.
    static bool Load(const std::string& path, SoundRecipe& out, std::string* error);
};

// "A4" -> 440, "C#5", "Db3"; false for anything else.
bool NoteFrequency(const std::string& name, double& hz);
