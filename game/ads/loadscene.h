#pragma once

#include <string_view>

#include "engine/scene/Component.h"

// Lets an on-screen control load another scene of the build list in place of this one.
class loadscene : public engine::Component {
  public:
    // A name that is not in the build list is refused with a log line; nothing is loaded.
    void LoadScene(std::string_view sceneName);
};
