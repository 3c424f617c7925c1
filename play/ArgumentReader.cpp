/*
 * Steps an index through the argument list, where reading an option's value moves the index onto
 * that value. The typed readers go through Text first and then check what it returned, so the
 * option's name is one place back in their messages.
 */
#include "play/ArgumentReader.h"

#include <charconv>

#include "engine/core/NumberText.h"

namespace play {

bool ArgumentReader::Next() {
    // The first call stays at index 0, so Name is valid only after Next has returned true.
    if (started_) ++at_;
    started_ = true;
    return at_ < args_.size();
}

bool ArgumentReader::Text(std::string& into) {
    if (at_ + 1 >= args_.size()) return Fail(Name() + " needs a value");
    // With "--seed" "7" the index moves to "7", and the following Next goes past it. A value
    // starting with dashes is taken like any other.
    into = args_[++at_];
    return true;
}

bool ArgumentReader::NonEmptyText(std::string& into, const char* wants) {
    if (!Text(into)) return false;
    return !into.empty() || Fail(args_[at_ - 1] + " needs " + wants);
}

bool ArgumentReader::Number(double& into, double low, double high, const char* wants) {
    std::string value;
    if (!Text(value)) return false;
    const bool ok = engine::NumberText::ParseFinite(value, into);
    return (ok && into >= low && into <= high) || Wants(value, wants);
}

// The whole word must be digits with an optional minus: "12x" fails at the x, yet `into` already
// holds 12, so use it only on true.
bool ArgumentReader::Whole(long long& into, long long low, long long high, const char* wants) {
    std::string value;
    if (!Text(value)) return false;
    const char* end = value.data() + value.size();
    const auto [ptr, ec] = std::from_chars(value.data(), end, into);
    return (ec == std::errc() && ptr == end && into >= low && into <= high) || Wants(value, wants);
}

bool ArgumentReader::Choice(std::initializer_list<const char*> words, int& into,
                            const char* wants) {
    std::string value;
    if (!Text(value)) return false;
    int index = 0;
    for (const char* word : words) {
        if (value == word) {
            into = index;
            return true;
        }
        ++index;
    }
    return Wants(value, wants);
}

bool ArgumentReader::Unknown() { return Fail("unknown argument \"" + Name() + "\""); }

bool ArgumentReader::Fail(std::string message) {
    error_ = std::move(message);
    return false;
}

// Call only after Text has succeeded, since at_ - 1 must be the option.
bool ArgumentReader::Wants(const std::string& value, const char* wants) {
    return Fail(args_[at_ - 1] + " wants " + wants + ", not \"" + value + "\"");
}

}  // namespace play
