/*
 * Keeps a list of the recorders now alive and hands every reported sound request to each of them;
 * construction joins the list and destruction leaves it.
 */
#include "platform/audio/AudioRecorder.h"

#include <algorithm>

namespace {
std::vector<AudioRecorder*>& Live() {
    static std::vector<AudioRecorder*> live;
    return live;
}
}  // namespace

AudioRecorder::AudioRecorder() {
    Live().push_back(this);
}
AudioRecorder::~AudioRecorder() {
    std::erase(Live(), this);
}

int AudioRecorder::Count(const std::string& clip) const {
    return static_cast<int>(
        std::count_if(_plays.begin(), _plays.end(), [&](const AudioPlay& p) { return p.clip == clip; }));
}

const AudioPlay* AudioRecorder::Last(const std::string& clip) const {
    for (auto it = _plays.rbegin(); it != _plays.rend(); ++it)
        if (it->clip == clip) return &*it;
    return nullptr;
}

void AudioRecorder::Notify(const AudioPlay& play) {
    // Walks a copy of the list, since a callback may create a recorder and grow the original; the
    // new one hears only later requests.
    for (AudioRecorder* r : std::vector<AudioRecorder*>(Live())) {
        r->_plays.push_back(play);
        if (r->onPlay) r->onPlay(play);
    }
}
