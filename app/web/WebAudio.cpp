#include "app/web/WebAudio.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/log/Log.h"
#include "render/SoundSynth.h"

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

// 16-bit mono samples become a clip of the page's audio.
EM_JS(void, AudioDefine, (int index, const short* samples, int count, int rate), {
    var audio = Module.stovenicAudio;
    if (!audio) return;
    var buffer = audio.context.createBuffer(1, Math.max(1, count), rate);
    var channel = buffer.getChannelData(0);
    var first = samples >> 1;
    for (var i = 0; i < count; ++i) channel[i] = HEAP16[first + i] / 32768;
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

EM_JS(int, AudioRunning, (), {
    var audio = Module.stovenicAudio;
    return audio && audio.context.state == 'running' ? 1 : 0;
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

WebAudio::WebAudio() {
    sounds_.reserve(render::SoundSynth::Names().size());
    unknown_.reserve(8);
}

bool WebAudio::AllMade() const { return nextName_ == render::SoundSynth::Names().size(); }

bool WebAudio::MakeNextSound() {
    const auto names = render::SoundSynth::Names();
    // Making the page's audio takes the browser a while too: it comes with the first sound.
    if (nextName_ == 0 && !names.empty()) AudioInit();
    while (nextName_ < names.size()) {
        const std::string_view name = names[nextName_++];
        samples_.clear();
        if (!render::SoundSynth::Make(name, samples_)) continue;
        AudioDefine(static_cast<int>(sounds_.size()), samples_.data(),
                    static_cast<int>(samples_.size()), render::SoundSynth::kSampleRate);
        sounds_.emplace_back(name);
        return true;
    }
    return false;
}

int WebAudio::IndexOf(std::string_view sound) const {
    for (std::size_t i = 0; i < sounds_.size(); ++i)
        if (sounds_[i] == sound) return static_cast<int>(i);
    return -1;
}

bool WebAudio::Has(std::string_view sound) const { return IndexOf(sound) >= 0; }

int WebAudio::Find(std::string_view sound) {
    int index = IndexOf(sound);
    // Asked for before its turn while the page can play: the rest are made now.
    if (index < 0 && !AllMade() && AudioRunning()) {
        while (MakeNextSound()) {
        }
        index = IndexOf(sound);
    }
    if (index < 0 && !AllMade()) return index;  // dropped, as while the audio is suspended
    if (index < 0 && std::find(unknown_.begin(), unknown_.end(), sound) == unknown_.end()) {
        unknown_.emplace_back(sound);
        engine::Log::Warning("[Audio] No sound named \"", sound, "\"; it stays silent");
    }
    return index;
}

void WebAudio::Play(const engine::AudioPlayer& player) {
    for (const engine::AudioPlayer::Request& r : player.Requests()) {
        const int index = Find(r.clip->sound);
        if (index >= 0) AudioPlay(index, std::clamp(r.volume, 0.0f, 1.0f));
    }
}

std::string WebAudio::State() const {
    char* text = AudioState();
    std::string state(text);
    std::free(text);
    return state;
}

}  // namespace web
