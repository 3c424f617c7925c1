#include "engine/io/FileSettingsStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"

namespace engine {

namespace {

std::string ErrorText(int error) { return std::strerror(error); }

bool WriteAll(int fd, std::string_view text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; not every file system can sync a folder, so failure is quiet.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The new file gets the permissions of the one it replaces, so a file made read-only stays so.
void KeepMode(const std::string& path, int fd) {
    struct stat old {};
    if (::stat(path.c_str(), &old) != 0) return;  // a new file: the usual permissions
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        Log::Warning("[Settings] '", path, "' is saved without its old permissions (",
                     ErrorText(errno), ")");
}

}  // namespace

SettingsStorage::ReadResult FileSettingsStorage::Read(std::string& text) {
    namespace fs = std::filesystem;
    std::error_code ec;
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
    std::error_code ec;
    std::string aside = path_ + ".corrupt";
    for (int n = 2; n <= kMaxCopies; ++n) {
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) return aside;
        aside = path_ + ".corrupt." + std::to_string(n);
    }
    Log::Error("[Settings] Cannot keep another copy of the unreadable settings file '", path_,
               "': ", kMaxCopies, " are kept already (", path_, ".corrupt...); the file is kept");
    return {};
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
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.parent_path();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);

    // The temporary file sits in the target's folder so that the rename cannot cross devices.
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("[Settings] Cannot save settings to '", path, "': cannot create '", temp,
                   "': ", ErrorText(errno), "; the old file is kept");
        return false;
    }
    KeepMode(path, fd);
    const bool written = WriteAll(fd, text);
    const int writeError = errno;
    const bool synced = written && ::fsync(fd) == 0;
    const int syncError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !synced || !closed) {
        ::unlink(temp.c_str());
        Log::Error("[Settings] Cannot save settings to '", path,
                   "': ", ErrorText(!written ? writeError : syncError), "; the old file is kept");
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temp.c_str());
        Log::Error("[Settings] Cannot save settings to '", path, "': ", ErrorText(renameError),
                   "; the old file is kept");
        return false;
    }
    SyncFolder(folder);
    return true;
}

}  // namespace engine
