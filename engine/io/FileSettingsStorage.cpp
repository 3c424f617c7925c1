#include "engine/io/FileSettingsStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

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

}  // namespace

SettingsStorage::ReadResult FileSettingsStorage::Read(std::string& text) {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return ReadResult::Missing;
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        Log::Warning("[Settings] Settings file '", path_, "' cannot be opened: ", ErrorText(errno),
                     "; starting with empty settings");
        return ReadResult::Failed;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        Log::Warning("[Settings] Settings file '", path_,
                     "' cannot be read; starting with empty settings");
        return ReadResult::Failed;
    }
    text = buffer.str();
    return ReadResult::Read;
}

bool FileSettingsStorage::Write(std::string_view text) { return WriteAtomically(path_, text); }

bool FileSettingsStorage::KeepCorruptCopy(std::string_view text) {
    return WriteAtomically(path_ + ".corrupt", text);
}

bool FileSettingsStorage::SetUnreadableAside() {
    const std::string aside = path_ + ".corrupt";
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
