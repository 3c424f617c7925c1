#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/content/ContentError.h"
#include "engine/content/ContentSource.h"

namespace engine {

// Content files written in a form of their own (a text grid, say), known by their name's ending
// and turned into the loader's JSON before anything is built from them. The game registers the
// forms it knows; every other file is read as JSON.
class ContentFormats {
  public:
    // Fills `out` with the file as the loader's JSON (its includes are then read as usual). On
    // failure fills `error` (its `where` naming the row and column, its `field` what is wrong)
    // and answers false; the loader adds the file's name.
    using Translate =
        std::function<bool(std::string_view fileName, const std::string& text,
                           const ContentSource& source, nlohmann::json& out, ContentError& error)>;

    // `ending` is the end of the file names of the form, such as ".kitchen".
    static bool Register(std::string ending, Translate translate);
    // The form of the file `fileName`, or nullptr for JSON.
    static const Translate* Find(std::string_view fileName);
};

}  // namespace engine
