#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/log/Log.h"

namespace engine {

namespace {

std::string ErrorText(int error) { return std::strerror(error); }

// False with errno set when not every byte could be written.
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

// Writes text to fd and closes it; false with `error` set when any of it failed.
bool WriteAndClose(int fd, std::string_view text, bool sync, std::string& error) {
    const bool written = WriteAll(fd, text);
    const int writeError = errno;
    // A device or a pipe cannot be synced; only a file that is to be renamed must be.
    const bool synced = written && (!sync || ::fsync(fd) == 0);
    const int syncError = errno;
    const bool closed = ::close(fd) == 0;
    const int closeError = errno;
    if (written && synced && closed) return true;
    error = ErrorText(!written ? writeError : !synced ? syncError : closeError);
    return false;
}

bool WriteStraight(const std::string& path, std::string_view text, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open '" + path + "': " + ErrorText(errno);
        return false;
    }
    return WriteAndClose(fd, text, false, error);
}

}  // namespace

bool AtomicFile::Write(const std::string& path, std::string_view text, std::string& error) {
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        if (S_ISDIR(old.st_mode)) {
            error = "'" + path + "' is a folder";
            return false;
        }
        return WriteStraight(path, text, error);
    }
    // The temporary file sits in the target's folder so that the rename cannot cross devices.
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create '" + temp + "': " + ErrorText(errno);
        return false;
    }
    // A file made read-only stays read-only.
    if (exists && ::fchmod(fd, old.st_mode & 07777) != 0)
        Log::Warning("[Files] '", path, "' is written without its old permissions (",
                     ErrorText(errno), ")");
    if (!WriteAndClose(fd, text, true, error) || std::rename(temp.c_str(), path.c_str()) != 0) {
        if (error.empty()) error = ErrorText(errno);
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(std::filesystem::path(path).parent_path());
    return true;
}

}  // namespace engine
