/*
 * Picks the settings file's path from the environment and makes its folder on the way.
 */
#include "app/desktop/SettingsLocation.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace desktop {

std::string SettingsFilePath() {
    std::filesystem::path base;
    // An unset, empty or relative value falls through to HOME, which must be absolute too.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home == '/')
        base = std::filesystem::path(home) / ".config";
    else
        return {};
    const std::filesystem::path folder = base / "stovenic";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return {};
    return (folder / "settings.txt").string();
}

}  // namespace desktop
