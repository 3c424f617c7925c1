#pragma once

#include <string>

namespace desktop {

// Where the stored settings live between runs: $XDG_CONFIG_HOME/stovenic/settings.txt, else
// ~/.config/stovenic/settings.txt. The folder is made when missing. Empty when there is no home
// to keep them in (the settings then last for the run only).
std::string SettingsFilePath();

}  // namespace desktop
