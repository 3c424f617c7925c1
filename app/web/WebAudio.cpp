#include "app/web/WebAudio.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"

namespace web {

namespace {

// The JavaScript below goes through the C++ preprocessor and the formatter: it compares with ==
// and != only, which survive both (=== would come out split).
// One audio context for the page, made at start (suspended until a gesture resumes it).
EM_JS(void, AudioInit, (), {
    var AudioContextType = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextType) return;
    var context = new AudioContextType();
    Module.stovenicAudio = {context : context, clips : []};
    var resume = function() {
        if (context.state != 'running') context.resume();
    };
    [ 'touchend', 'click', 'keydown', 'mouseup' ].forEach(
        function(type) { document.addEventListener(type, resume, true); });
});

EM_JS(void, AudioDefine, (int index, const float* samples, int count, int rate), {
    var audio = Module.stovenicAudio;
    if (!audio) return;
    var buffer = audio.context.createBuffer(1, Math.max(1, count), rate);
    buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
    audio.clips[index] = buffer;
});

EM_JS(void, AudioPlay, (int index, float volume), {
    var audio = Module.stovenicAudio;
    if (!audio || audio.context.state != 'running' || !audio.clips[index]) return;
    var source = audio.context.createBufferSource();
    source.buffer = audio.clips[index];
    var gain = audio.context.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(audio.context.destination);
    source.start();
});

EM_JS(char*, AudioState, (), {
    var audio = Module.stovenicAudio;
    var state = audio ? audio.context.state : 'none';
    var size = lengthBytesUTF8(state) + 1;
    var text = _malloc(size);
    stringToUTF8(state, text, size);
    return text;
});

}  // namespace

WebAudio::WebAudio() { AudioInit(); }

int WebAudio::IndexOf(std::string_view sound) const {
    for (std::size_t i = 0; i < sounds_.size(); ++i)
        if (sounds_[i] == sound) return static_cast<int>(i);
    return -1;
}

bool WebAudio::Has(std::string_view sound) const { return IndexOf(sound) >= 0; }

void WebAudio::Define(std::string_view sound, const std::vector<float>& samples, int sampleRate) {
    int index = IndexOf(sound);
    if (index < 0) {
        index = static_cast<int>(sounds_.size());
        sounds_.emplace_back(sound);
    }
    AudioDefine(index, samples.data(), static_cast<int>(samples.size()), sampleRate);
}

void WebAudio::Play(const engine::AudioPlayer& player) {
    for (const engine::AudioPlayer::Request& r : player.Requests()) {
        const int index = IndexOf(r.clip->sound);
        if (index >= 0) AudioPlay(index, r.volume);
    }
}

std::string WebAudio::State() const {
    char* text = AudioState();
    std::string state(text);
    std::free(text);
    return state;
}

}  // namespace web
