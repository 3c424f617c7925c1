#pragma once

#include <string>
#include <string_view>

namespace engine {

// Writes whole files so that no reader ever finds half of one: the text goes into a temporary
// file in the same folder, is flushed to disk and closed, and only then renamed over the path;
// the new file keeps the permissions of the one it replaces. A path that names something other
// than a plain file (a device such as /dev/stdout, a pipe) is written straight, as it cannot be
// replaced. A failed write (a full disk, say) leaves nothing new under the path's name and no
// temporary file, and says why.
class AtomicFile {
  public:
    static bool Write(const std::string& path, std::string_view text, std::string& error);
};

}  // namespace engine
