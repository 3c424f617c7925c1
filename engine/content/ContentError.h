#pragma once

#include <string>

#include "engine/log/TextFormat.h"

namespace engine {

// Why a content file could not be loaded: the file, the thing in it and the field concerned,
// and what is wrong. Any part but the message may be empty.
struct ContentError {
    std::string file;
    std::string where;  // e.g. object "Kitchen/Chef1" (id chef1), component PlayerController
    std::string field;
    std::string message;

    bool Empty() const { return message.empty(); }
    // One line: kitchen.json: object "Kitchen/Chef1" (id chef1), field "dashForce": expected a
    // number. Control characters that came from the file are shown escaped.
    std::string Text() const {
        std::string text = file.empty() ? std::string("(no file)") : file;
        text += ": ";
        if (!where.empty()) text += where + ", ";
        if (!field.empty()) text += "field \"" + field + "\": ";
        text += message;
        return TextFormat::Printable(text);
    }
};

}  // namespace engine
