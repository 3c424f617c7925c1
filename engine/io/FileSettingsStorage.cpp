/*
 * Reads settings text from a file and saves it through AtomicFile, sorting out on the way what may
 * later be done to the file. Read checks in order that the path exists, is a plain file, is not
 * too large and can be opened. KeepCorruptCopy and SetUnreadableAside both get their target from
 * FreeCopyPath: the first writes out text already in memory, the second renames a file whose
 * content was never obtained. Either has to come before Write replaces the file.
 */
#include "engine/io/FileSettingsStorage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/io/AtomicFile.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

std::string ErrorText(int error) { return std::strerror(error); }

}  // namespace

SettingsStorage::ReadResult FileSettingsStorage::Read(std::string& text) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // status follows symbolic links, so a link to a plain file passes as a plain file.
    const fs::file_status status = fs::status(path_, ec);
    if (!fs::exists(status)) return ReadResult::Missing;
    if (!fs::is_regular_file(status)) {
        Log::Warning("[Settings] '", path_, "' is ",
                     fs::is_directory(status) ? "a folder" : "not a plain file",
                     ", not a settings file; settings are kept for this run only and nothing is "
                     "written there");
        return ReadResult::Unusable;
    }
    const std::uintmax_t size = fs::file_size(path_, ec);
    // Checked before the buffer is allocated. When the size cannot be told (ec is set), the read
    // below is capped at kMaxBytes + 1 instead, and Settings::Load refuses a text that long.
    if (!ec && size > kMaxBytes) {
        Log::Warning("[Settings] Settings file '", path_, "' holds ", size,
                     " bytes, more than settings ever take; starting with empty settings and "
                     "moving the file aside at the next save");
        return ReadResult::Failed;
    }
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        Log::Warning("[Settings] Settings file '", path_, "' cannot be opened: ", ErrorText(errno),
                     "; starting with empty settings");
        return ReadResult::Failed;
    }
    // One byte more than its size is asked for, so a file that grew since is not cut to fit.
    text.assign(ec ? kMaxBytes + 1 : static_cast<std::size_t>(size) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Asking for 31 bytes of a 30-byte file sets the eof and fail bits on every good read, so only
    // bad() tells of an error; gcount() then gives the 30 to keep.
    if (in.bad()) {
        Log::Warning("[Settings] Settings file '", path_,
                     "' cannot be read; starting with empty settings");
        return ReadResult::Failed;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    return ReadResult::Read;
}

bool FileSettingsStorage::Write(std::string_view text) { return WriteAtomically(path_, text); }

std::string FileSettingsStorage::FreeCopyPath() const {
    const std::string aside = FreeCopyName(path_ + ".corrupt", [](const std::string& name) {
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link counts as taken too and is not
        // replaced.
        return std::filesystem::exists(std::filesystem::symlink_status(name, ec));
    });
    if (aside.empty())
        Log::Error("[Settings] Cannot keep another copy of the unreadable settings file '", path_,
                   "': ", kMaxKeptCopies, " are kept already (", path_,
                   ".corrupt...); the file is kept");
    return aside;
}

bool FileSettingsStorage::KeepCorruptCopy(std::string_view text) {
    const std::string aside = FreeCopyPath();
    return !aside.empty() && WriteAtomically(aside, text);
}

bool FileSettingsStorage::SetUnreadableAside() {
    const std::string aside = FreeCopyPath();
    if (aside.empty()) return false;
    if (std::rename(path_.c_str(), aside.c_str()) == 0) return true;
    Log::Error("[Settings] Cannot move the unreadable settings file '", path_, "' to '", aside,
               "': ", ErrorText(errno));
    return false;
}

bool FileSettingsStorage::WriteAtomically(const std::string& path, std::string_view text) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // A failure here is not reported by itself: AtomicFile::Write then cannot create its temporary
    // file and gives the reason.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    std::string error;
    if (AtomicFile::Write(path, text, error)) return true;
    Log::Error("[Settings] Cannot save settings to '", path, "': ", error,
               "; the old file is kept");
    return false;
}

}  // namespace engine
