#include "play/InputRecorder.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/log/TextFormat.h"

namespace play {

void InputRecorder::Time(double time, int player) {
    if (player > 1) out_ << 'P' << player << ' ';
    // Never later than the frame's own time, so the line is due in that frame again.
    const long long micros = static_cast<long long>(std::floor(time * 1e6));
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%06lld", micros / 1000000, micros % 1000000);
    out_ << text;
}

void InputRecorder::Number(float value) {
    // The shortest text that reads back as the same float.
    number_.clear();
    engine::TextFormat::Append(number_, value);
    out_ << ' ' << number_;
}

void InputRecorder::Action(double time, std::string_view name, int player) {
    Time(time, player);
    out_ << " action " << name << '\n';
}

void InputRecorder::Stick(double time, engine::Vec2 value, int player) {
    Time(time, player);
    out_ << " stick";
    Number(value.x);
    Number(value.y);
    out_ << '\n';
}

void InputRecorder::Release(double time, int player) {
    Time(time, player);
    out_ << " release\n";
}

void InputRecorder::Call(double time, std::string_view object, std::string_view operation) {
    Time(time);
    out_ << " call " << object << '.' << operation << '\n';
}

}  // namespace play
