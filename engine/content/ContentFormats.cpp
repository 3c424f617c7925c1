/*
 * Keeps one program-wide list of name endings with their translators and searches it in the order
 * of registration, so the first ending that fits wins.
 */
#include "engine/content/ContentFormats.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

struct Form {
    std::string ending;
    ContentFormats::Translate translate;
};

// Filled while the program starts, by the registering files' initialisers.
std::vector<Form>& Forms() {
    // Built on the first call, so an initialiser in another file can register before this one's
    // have run.
    static std::vector<Form> forms;
    return forms;
}

}  // namespace

bool ContentFormats::Register(std::string ending, Translate translate) {
    Forms().push_back({std::move(ending), std::move(translate)});
    return true;
}

// The pointer leads into the list, so a later Register may leave it dangling.
const ContentFormats::Translate* ContentFormats::Find(std::string_view fileName) {
    for (const Form& form : Forms())
        if (fileName.size() > form.ending.size() && fileName.ends_with(form.ending))
            return &form.translate;
    return nullptr;
}

}  // namespace engine
