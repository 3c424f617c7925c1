#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/log/LogSink.h"

namespace fuzz {

// Takes every log line and drops it, so each line is still formatted in full (the formatting is
// part of what is tested) without filling the output or the memory of a long run. It counts the
// lines that show a control character raw, which text from a file must never bring into a line.
// With FUZZ_SHOW_LOG set in the environment the lines go to the error output instead, to see
// what one input does.
class DiscardingSink : public engine::LogSink {
  public:
    DiscardingSink() : show_(std::getenv("FUZZ_SHOW_LOG") != nullptr) {
        engine::Log::AddSink(this);
        engine::Log::SetLevel(engine::LogLevel::Info);
    }
    ~DiscardingSink() override { engine::Log::RemoveSink(this); }
    DiscardingSink(const DiscardingSink&) = delete;
    DiscardingSink& operator=(const DiscardingSink&) = delete;

    void Write(engine::LogLevel level, std::string_view text, const engine::GameObject*) override {
        lines_ += 1;
        if (level == engine::LogLevel::Error) errors_ += 1;
        length_ += text.size();
        for (char c : text)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                rawControl_ += 1;
                break;
            }
        if (show_) std::fprintf(stderr, "log: %.*s\n", static_cast<int>(text.size()), text.data());
    }
    int Errors() const { return errors_; }
    int LinesWithRawControlCharacters() const { return rawControl_; }
    void Reset() { lines_ = errors_ = rawControl_ = 0; }

  private:
    bool show_;
    int lines_ = 0;
    int errors_ = 0;
    int rawControl_ = 0;
    std::size_t length_ = 0;
};

}  // namespace fuzz
