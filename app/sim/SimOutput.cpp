/*
 * Formats log lines and events in one shared buffer and hands each finished line to the stream
 * whole. BeginEvent, the arguments and EndEvent must run without a printed log line in between,
 * which would clear the buffer.
 */
#include "app/sim/SimOutput.h"

namespace sim {

void SimOutput::BeginLine() {
    line_.clear();
    engine::TextFormat::Append(line_, time_.frameCount);
    line_.push_back(' ');
    engine::TextFormat::AppendFixed(line_, time_.realTime, 3);
    line_.push_back(' ');
}

void SimOutput::Write(engine::LogLevel level, std::string_view text, const engine::GameObject*) {
    // The level serves as an index, so its value must stay within the three counters.
    ++counts_[static_cast<int>(level)];
    if (level < printLevel_) return;
    BeginLine();
    line_.append(engine::LogLevelName(level));
    line_.push_back(' ');
    line_.append(text);
    line_.push_back('\n');
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

void SimOutput::BeginEvent(std::string_view name) {
    BeginLine();
    line_.append("EVENT ");
    line_.append(name);
}

void SimOutput::EndEvent() {
    line_.push_back('\n');
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

void SimOutput::Plain(std::string_view text) {
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    out_.put('\n');
}

}  // namespace sim
