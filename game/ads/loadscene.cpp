/*
 * Passes the requested scene name straight to the world's own loader.
 */
#include "game/ads/loadscene.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/world/World.h"

void loadscene::LoadScene(std::string_view sceneName) { GetWorld().LoadScene(sceneName); }

STOVENIC_REGISTER_COMPONENT(loadscene, "loadscene") {}
