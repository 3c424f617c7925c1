/*
 * Prints a log message after its level name, adding the context object's name in brackets when
 * there is one.
 */
#include "engine/log/ConsoleSink.h"

#include "engine/scene/GameObject.h"

namespace engine {

void ConsoleSink::Write(LogLevel level, std::string_view text, const GameObject* context) {
    // A string_view need not end in a null, so its length is passed as the precision.
    if (context)
        std::fprintf(stream_, "%s %.*s (%s)\n", LogLevelName(level), static_cast<int>(text.size()),
                     text.data(), context->Name().c_str());
    else
        std::fprintf(stream_, "%s %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                     text.data());
}

}  // namespace engine
