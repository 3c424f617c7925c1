#pragma once

#include <string>
#include <string_view>

#include "engine/io/SettingsStorage.h"

namespace engine {

// Stored settings in one file. A save writes a temporary file next to it, flushes it to disk and
// renames it over the old one, so a crash or a full disk leaves the old file or the new one; the
// new file keeps the old one's permissions. A file that could not be parsed, or not even read,
// is kept as "<path>.corrupt" when it is replaced, or as "<path>.corrupt.2" (and so on) when an
// earlier copy is kept there already. A folder at the path is left alone.
class FileSettingsStorage : public SettingsStorage {
  public:
    explicit FileSettingsStorage(std::string path) : path_(std::move(path)) {}

    ReadResult Read(std::string& text) override;
    bool Write(std::string_view text) override;
    bool KeepCorruptCopy(std::string_view text) override;
    bool SetUnreadableAside() override;
    std::string Describe() const override { return path_; }

    const std::string& Path() const { return path_; }
    // Writes text to path through a temporary file in the same folder.
    static bool WriteAtomically(const std::string& path, std::string_view text);

  private:
    // The first name of "<path>.corrupt", "<path>.corrupt.2"... not taken; empty (logged) when
    // all are.
    std::string FreeCopyPath() const;

    std::string path_;
};

}  // namespace engine
