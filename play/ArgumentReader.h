#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace play {

// Walks a program's command-line arguments for the simulator and the desktop front end, and
// reads the values the options take. Every reading that fails leaves one message in `error`
// naming the argument and what it wants, and answers false.
class ArgumentReader {
  public:
    ArgumentReader(const std::vector<std::string>& args, std::string& error)
        : args_(args), error_(error) {}

    // Moves to the next argument; false once they are all read.
    bool Next();
    // The argument at hand ("--seed").
    const std::string& Name() const { return args_[at_]; }
    bool Is(const char* name) const { return Name() == name; }

    // The argument's value, the word after it.
    bool Text(std::string& into);
    bool NonEmptyText(std::string& into, const char* wants);
    // A finite number from low to high; `wants` finishes "--seconds wants ..." in the message.
    bool Number(double& into, double low, double high, const char* wants);
    // A whole number from low to high.
    bool Whole(long long& into, long long low, long long high, const char* wants);
    // One of the words given; `into` takes its place in the list.
    bool Choice(std::initializer_list<const char*> words, int& into, const char* wants);

    // Reports the argument at hand as unknown; false, to return straight away.
    bool Unknown();
    // Sets `error` to the text given; false, to return straight away.
    bool Fail(std::string message);

  private:
    bool Wants(const std::string& value, const char* wants);

    const std::vector<std::string>& args_;
    std::string& error_;
    std::size_t at_ = 0;
    bool started_ = false;
};

}  // namespace play
