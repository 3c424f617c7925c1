#pragma once

#include <array>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/log/LogSink.h"
#include "engine/log/TextFormat.h"
#include "engine/time/GameTime.h"

namespace sim {

// The run's output, one line each, every line starting with the frame number and the real
// time in seconds with three decimals:
//   <frame> <seconds> INFO|WARN|ERROR <log line as the game wrote it>
//   <frame> <seconds> EVENT <Name> <arguments separated by spaces>
// Log lines below the chosen level are counted but not printed.
class SimOutput : public engine::LogSink {
  public:
    SimOutput(std::ostream& out, const engine::GameTime& time, engine::LogLevel printLevel)
        : out_(out), time_(time), printLevel_(printLevel) {}

    void Write(engine::LogLevel level, std::string_view text,
               const engine::GameObject* context) override;
    // Lines below the printed level are only counted: they need not be formatted.
    bool WantsText(engine::LogLevel level) const override { return level >= printLevel_; }
    void Skipped(engine::LogLevel level) override { ++counts_[static_cast<int>(level)]; }

    // EVENT lines: BeginEvent("OrderSpawned"); Arg(kinds); ArgFixed(remaining, 2); EndEvent();
    void BeginEvent(std::string_view name);
    template <typename T>
    void Arg(const T& value) {
        line_.push_back(' ');
        engine::TextFormat::Append(line_, value);
    }
    void ArgFixed(double value, int decimals) {
        line_.push_back(' ');
        engine::TextFormat::AppendFixed(line_, value, decimals);
    }
    void EndEvent();
    void Event(std::string_view name) {
        BeginEvent(name);
        EndEvent();
    }

    // Lines the game wrote at each level, printed or not.
    int Count(engine::LogLevel level) const { return counts_[static_cast<int>(level)]; }
    // A line outside the frame format (the closing summary).
    void Plain(std::string_view text);
    void Flush() { out_.flush(); }

  private:
    void BeginLine();

    std::ostream& out_;
    const engine::GameTime& time_;
    engine::LogLevel printLevel_;
    std::string line_;
    std::array<int, 3> counts_{};
};

}  // namespace sim
