/*
 * Holds the stored text in a string; a separate flag tells "nothing stored" from "an empty text
 * stored", and a save cannot fail.
 */
#include "engine/io/MemorySettingsStorage.h"

namespace engine {

SettingsStorage::ReadResult MemorySettingsStorage::Read(std::string& text) {
    if (!present_) return ReadResult::Missing;
    text = text_;
    return ReadResult::Read;
}

bool MemorySettingsStorage::Write(std::string_view text) {
    text_.assign(text);
    present_ = true;
    ++writes_;
    return true;
}

bool MemorySettingsStorage::KeepCorruptCopy(std::string_view text) {
    corruptCopy_.assign(text);
    return true;
}

}  // namespace engine
