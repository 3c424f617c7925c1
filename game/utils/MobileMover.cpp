/*
 * Registers the component by name, with no authored fields to load.
 */
#include "game/utils/MobileMover.h"

#include "engine/reflect/TypeRegistry.h"

STOVENIC_REGISTER_COMPONENT(MobileMover, "MobileMover") {}
