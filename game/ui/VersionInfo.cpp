/*
 * Fills in the label once, at creation, and never touches it again; with no label authored it does
 * nothing.
 */
#include "game/ui/VersionInfo.h"

#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "engine/world/World.h"

namespace Stovenic::UI {

void VersionInfo::OnCreate() {
    engine::TextLabel* label = versionInfo.Get();
    if (!label) return;
    std::string text = "v ";
    text.append(engine::World::Version());
    label->SetText(text);
}

}  // namespace Stovenic::UI

STOVENIC_REGISTER_COMPONENT(Stovenic::UI::VersionInfo, "VersionInfo") {
    t.Field("versionInfo", &Stovenic::UI::VersionInfo::versionInfo);
}
