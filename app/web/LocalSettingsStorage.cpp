/*
 * Adapts the browser's local storage to the engine's settings interface. Reads turn each storage
 * status into a read result, while normal writes and kept corrupt copies share one path, and so
 * one flag that limits how often failures are logged.
 */
#include "app/web/LocalSettingsStorage.h"

#include "app/web/BrowserStorage.h"
#include "engine/log/Log.h"

namespace web {

engine::SettingsStorage::ReadResult LocalSettingsStorage::Read(std::string& text) {
    switch (BrowserStorage::Read(key_, text)) {
        case BrowserStorage::Status::Stored:
            return ReadResult::Read;
        case BrowserStorage::Status::Missing:
            return ReadResult::Missing;
        // Leaves the switch for the warning below, so a refusal ends as Failed and is not mistaken
        // for a first visit's Missing.
        case BrowserStorage::Status::Refused:
            break;
    }
    engine::Log::Warning("[Settings] The browser refuses local storage (", Describe(),
                         "); settings are kept for this visit only");
    return ReadResult::Failed;
}

bool LocalSettingsStorage::Store(const std::string& key, std::string_view text) {
    if (BrowserStorage::Write(key, text)) {
        // A success re-arms the warning: fail, fail, succeed, fail logs twice.
        writeFailureReported_ = false;
        return true;
    }
    if (!writeFailureReported_)
        engine::Log::Warning("[Settings] Settings could not be saved to localStorage[\"", key,
                             "\"] (storage refused or full)");
    writeFailureReported_ = true;
    return false;
}

bool LocalSettingsStorage::Write(std::string_view text) { return Store(key_, text); }

std::string LocalSettingsStorage::FreeCopyKey() const {
    const std::string key = FreeCopyName(CorruptKey(), BrowserStorage::Has);
    if (key.empty())
        engine::Log::Error("[Settings] Cannot keep another copy of the unreadable settings in ",
                           Describe(), ": ", kMaxKeptCopies, " are kept already (", CorruptKey(),
                           "...); they are kept");
    return key;
}

bool LocalSettingsStorage::KeepCorruptCopy(std::string_view text) {
    const std::string key = FreeCopyKey();
    // An empty key stops here, so no copy kept earlier is overwritten.
    return !key.empty() && Store(key, text);
}

}  // namespace web
