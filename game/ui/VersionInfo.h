#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextLabel.h"

namespace Stovenic::UI {

// Writes "v " and the build's version into a label when it is created.
class VersionInfo : public engine::Component {
  public:
    // Authored.
    engine::Handle<engine::TextLabel> versionInfo;

  protected:
    void OnCreate() override;
};

}  // namespace Stovenic::UI
