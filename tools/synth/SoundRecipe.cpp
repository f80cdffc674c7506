/*
 * Reads a JSON sound recipe and flattens it into a list of timed events that can be rendered one
 * by one. Load checks the top-level settings, turns each entry of "sounds" into one or more
 * events, and copies those out once per repeat. Reader does the checking and keeps the error text,
 * which the done lambda hands to the caller on the way out. After a failure the recipe may be
 * partly filled, so the return value decides whether it can be used.
 */
#include "SoundRecipe.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <sstream>

#include "platform/core/Json.h"

namespace {
struct Reader {
    std::string path;
    std::string error;

    // Returns false so that a check can report and leave in one statement. Only the first error is
    // kept.
    bool Fail(const Json& at, const std::string& what) {
        if (error.empty()) error = path + ": line " + std::to_string(at.Line()) + ": " + what;
        return false;
    }
    // A missing key succeeds and leaves out alone, so whatever the caller put there is the
    // default. Both bounds are allowed values.
    bool Number(const Json& obj, const char* key, double& out, double min, double max) {
        const Json* v = obj.Find(key);
        if (!v) return true;
        if (!v->IsNumber() || v->AsNumber() < min || v->AsNumber() > max)
            return Fail(*v,
                        std::string("\"") + key + "\" must be a number from " + Str(min) + " to " + Str(max));
        out = v->AsNumber();
        return true;
    }
    // A misspelt key would otherwise be ignored without a word and the sound come out wrong.
    bool KnownKeys(const Json& obj, std::initializer_list<const char*> keys) {
        for (auto& [key, value] : obj.Members()) {
            bool known = false;
            for (const char* k : keys) known = known || key == k;
            if (!known) return Fail(value, "unknown key \"" + key + "\"");
        }
        return true;
    }
    static std::string Str(double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    bool Freqs(const Json& v, std::vector<double>& out) {
        out.clear();
        if (v.IsNumber()) out.push_back(v.AsNumber());
        if (v.IsArray())
            for (auto& f : v.Items())
                if (f.IsNumber()) out.push_back(f.AsNumber());
        // Items that are not numbers were left out above, so a shorter result gives them away:
        // [440, "x"] yields one frequency for two items.
        if (out.empty() || (v.IsArray() && out.size() != v.Size()))
            return Fail(v, "frequencies must be numbers");
        // The lower bound also matters to the synthesiser, which divides by the start frequency in
        // a glide.
        for (double f : out)
            if (f < 20 || f > 20000) return Fail(v, "frequency " + Str(f) + " Hz is outside 20..20000");
        return true;
    }
};

// The row gives the low tone and the column the high one: '5' is in row 1, column 1, so it gives
// 770 and 1336 Hz. Letters must be upper case.
bool DtmfPair(char digit, double& low, double& high) {
    static const char* rows[] = {"123A", "456B", "789C", "*0#D"};
    static const double lows[] = {697, 770, 852, 941}, highs[] = {1209, 1336, 1477, 1633};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (rows[r][c] == digit) {
                low = lows[r];
                high = highs[c];
                return true;
            }
    return false;
}
}  // namespace

// Accepts a capital letter, an optional # or b, and one octave digit from 0 to 8. The table counts
// semitones from C, where the octave number changes. C#5 is 12 * (5 + 1) + 1 = 73, four semitones
// above A4 at 69, so about 554.4 Hz. Cb4 gives 59, the same as B3.
bool NoteFrequency(const std::string& name, double& hz) {
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return false;
    int semi = semis[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#')
        semi++, at++;
    else if (name[at] == 'b')
        semi--, at++;
    // The length test comes first: for "A#" at is already 2, the size of the name, and there is no
    // digit to read.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return false;
    int midi = 12 * (name[at] - '0' + 1) + semi;
    hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

bool SoundRecipe::Load(const std::string& path, SoundRecipe& out, std::string* error) {
    Reader r{path, ""};
    // Starts from the defaults, so nothing from an earlier load survives in out.
    out = SoundRecipe{};
    out.path = path;
    std::string parseError;
    Json doc = Json::ParseFile(path, &parseError);
    auto done = [&](bool ok) {
        if (!ok && error) *error = r.error;
        return ok;
    };
    if (!parseError.empty()) {
        r.error = path + ": " + parseError;
        return done(false);
    }
    if (!doc.IsObject()) return done(r.Fail(doc, "a recipe is an object with a \"sounds\" list"));
    // Seed and rate pass through doubles because Number writes doubles; the casts below drop any
    // fraction.
    double seed = 1, rate = 44100;
    bool ok = r.KnownKeys(doc, {"peak", "length", "loop", "location", "seed", "sampleRate", "sounds"}) &&
              r.Number(doc, "peak", out.peakDb, -60, -3) && r.Number(doc, "length", out.length, 0, 600) &&
              r.Number(doc, "seed", seed, 0, 1e9) && r.Number(doc, "sampleRate", rate, 8000, 96000);
    out.seed = static_cast<unsigned>(seed);
    out.sampleRate = static_cast<int>(rate);
    out.loop = doc["loop"].AsBool(false);
    if (!ok) return done(false);
    // The synthesiser wraps a loop at its length, and a length of 0 would mean automatic.
    if (out.loop && out.length <= 0) return done(r.Fail(doc, "a loop needs a \"length\""));
    const Json& sounds = doc["sounds"];
    if (!sounds.IsArray() || sounds.Size() == 0)
        return done(r.Fail(doc, "\"sounds\" must be a non-empty list"));

    for (const Json& s : sounds.Items()) {
        if (!s.IsObject()) return done(r.Fail(s, "each sound is an object"));
        SoundEvent e;
        double repeat = 1, every = 0;
        // One key list serves every kind, so a key that the chosen kind does not use, such as
        // "pitch" on a tone, is accepted and has no effect. The chain stops at the first failure.
        // The minimum duration keeps the glide's division by duration away from zero.
        ok = r.KnownKeys(s, {"tone",     "dtmf",   "noise",  "voice", "notes",    "at",
                             "duration", "gain",   "attack", "decay", "sustain",  "release",
                             "repeat",   "every",  "wave",   "to",    "partials", "lowpass",
                             "highpass", "espeak", "pitch",  "speed", "bpm",      "legato"}) &&
             r.Number(s, "at", e.at, 0, 600) && r.Number(s, "duration", e.duration, 0.001, 600) &&
             r.Number(s, "gain", e.gain, 0, 4) && r.Number(s, "attack", e.envelope.attack, 0, 10) &&
             r.Number(s, "decay", e.envelope.decay, 0, 30) &&
             r.Number(s, "sustain", e.envelope.sustain, 0, 1) &&
             r.Number(s, "release", e.envelope.release, 0, 30) && r.Number(s, "repeat", repeat, 1, 10000) &&
             r.Number(s, "every", every, 0, 600) && r.Number(s, "lowpass", e.lowpass, 0, 20000) &&
             r.Number(s, "highpass", e.highpass, 0, 20000);
        if (!ok) return done(false);
        if (const Json* w = s.Find("wave")) {
            // A value that is not text becomes empty and so fails the same test as an unknown
            // name.
            e.wave = w->IsString() ? w->AsString() : "";
            if (e.wave != "sine" && e.wave != "triangle" && e.wave != "square" && e.wave != "saw")
                return done(r.Fail(*w, "\"wave\" is one of sine, triangle, square, saw"));
        }
        if (const Json* p = s.Find("partials")) {
            // The default single partial has to go first, or the listed levels would be added
            // after it.
            e.partials.clear();
            for (auto& v : p->Items())
                if (v.IsNumber() && v.AsNumber() >= 0) e.partials.push_back(v.AsNumber());
            if (!p->IsArray() || e.partials.empty() || e.partials.size() != p->Size())
                return done(r.Fail(*p, "\"partials\" is a list of levels, one per overtone"));
        }

        // Holds the events of one pass, before repeats. Where a sound has several kind keys, the
        // first in the order tone, dtmf, noise, voice, notes decides.
        std::vector<SoundEvent> made;
        if (const Json* t = s.Find("tone")) {
            if (!r.Freqs(*t, e.freqs)) return done(false);
            if (const Json* to = s.Find("to")) {
                if (!r.Freqs(*to, e.toFreqs)) return done(false);
                if (e.toFreqs.size() != e.freqs.size())
                    return done(r.Fail(*to, "\"to\" needs one frequency per tone"));
            }
            made.push_back(e);
        } else if (const Json* d = s.Find("dtmf")) {
            double low = 0, high = 0;
            // The size is tested before the first character is read.
            if (!d->IsString() || d->AsString().size() != 1 || !DtmfPair(d->AsString()[0], low, high))
                return done(r.Fail(*d, "\"dtmf\" is one key of 0-9, *, #, A-D"));
            e.freqs = {low, high};
            made.push_back(e);
        } else if (const Json* n = s.Find("noise")) {
            if (!n->IsString() || n->AsString() != "white") return done(r.Fail(*n, "\"noise\" is \"white\""));
            e.kind = SoundEvent::Kind::Noise;
            made.push_back(e);
        } else if (const Json* v = s.Find("voice")) {
            if (!v->IsString() || v->AsString().empty())
                return done(r.Fail(*v, "\"voice\" is the text to speak"));
            e.kind = SoundEvent::Kind::Voice;
            e.text = v->AsString();
            if (const Json* voice = s.Find("espeak")) e.voice = voice->IsString() ? voice->AsString() : "";
            // These start from the event's own defaults, so an absent key keeps 70 or 140.
            double pitch = e.pitch, speed = e.speed;
            if (!r.Number(s, "pitch", pitch, 0, 99) || !r.Number(s, "speed", speed, 80, 450))
                return done(false);
            e.pitch = static_cast<int>(pitch);
            e.speed = static_cast<int>(speed);
            // espeak-ng takes the voice as an argument; keep it to a plain name.
            if (e.voice.empty() ||
                e.voice.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-+_") != std::string::npos)
                return done(r.Fail(s, "\"espeak\" is a voice name such as en+f3"));
            made.push_back(e);
        } else if (const Json* notes = s.Find("notes")) {
            double bpm = 110, legato = 0.9;
            if (!r.Number(s, "bpm", bpm, 20, 2000) || !r.Number(s, "legato", legato, 0.05, 1))
                return done(false);
            if (!notes->IsString()) return done(r.Fail(*notes, "\"notes\" is a text of NOTE:beats tokens"));
            std::istringstream tokens(notes->AsString());
            // At 120 bpm a beat lasts 0.5 s. The melody starts at the sound's own "at", and the
            // running time moves on from there.
            double beat = 60.0 / bpm, at = e.at;
            for (std::string token; tokens >> token;) {
                size_t colon = token.find(':');
                std::string pitchPart = token.substr(0, colon);
                // A token without a colon lasts one beat. atof gives 0 for text that is not a
                // number, which the next test refuses.
                double beats = colon == std::string::npos ? 1 : std::atof(token.c_str() + colon + 1);
                if (beats <= 0) return done(r.Fail(*notes, "bad length in \"" + token + "\""));
                // A rest makes no event; it only moves the time on below.
                if (pitchPart != "-") {
                    // Each note copies the sound's wave, gain, envelope and filters, and then gets
                    // its own time, length and pitches.
                    SoundEvent note = e;
                    note.at = at;
                    // Legato shortens the note but not the step to the next: 2 beats at 120 bpm
                    // with legato 0.9 sound for 0.9 s, and the next token starts 1 s later. This
                    // replaces any "duration" given.
                    note.duration = beats * beat * legato;
                    note.freqs.clear();
                    std::istringstream chord(pitchPart);
                    // "C4+E4+G4" becomes one event with three frequencies, not three events.
                    for (std::string name; std::getline(chord, name, '+');) {
                        double hz = 0;
                        if (!NoteFrequency(name, hz))
                            return done(r.Fail(*notes, "unknown note \"" + name + "\""));
                        note.freqs.push_back(hz);
                    }
                    made.push_back(note);
                }
                at += beats * beat;
            }
            // A text of rests alone, or an empty one, ends up here.
            if (made.empty()) return done(r.Fail(*notes, "a melody needs at least one note"));
        } else {
            return done(
                r.Fail(s, "a sound needs one of \"tone\", \"dtmf\", \"noise\", \"voice\", \"notes\""));
        }
        if (repeat > 1 && every <= 0) return done(r.Fail(s, "\"repeat\" needs \"every\""));
        // A fraction is dropped, so 2.9 plays twice; the minimum of 1 gives at least one pass.
        for (int i = 0; i < static_cast<int>(repeat); ++i)
            for (SoundEvent m : made) {
                // m is a copy, so each pass shifts the original times: at 0.5 with every 0.25 and
                // three repeats gives 0.5, 0.75 and 1.0. A melody is shifted as a whole.
                m.at += i * every;
                out.events.push_back(std::move(m));
            }
    }
    return done(true);
}
