#include "game/ui/OrdersPanelUI.h"

#include "engine/reflect/TypeRegistry.h"

namespace Stovenic::UI {

// The row holds no cards yet, so there is nothing to regroup.
void OrdersPanelUI::RegroupPanelsLeft() {}

}  // namespace Stovenic::UI

STOVENIC_REGISTER_COMPONENT(Stovenic::UI::OrdersPanelUI, "OrdersPanelUI") {}
