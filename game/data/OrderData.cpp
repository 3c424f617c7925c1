/*
 * Registers the recipe record, its picture and its ingredient list by name.
 */
#include "game/data/OrderData.h"

#include "engine/reflect/TypeRegistry.h"

using Stovenic::Data::OrderData;

STOVENIC_REGISTER_RECORD(OrderData, "OrderData") {
    t.Field("sprite", &OrderData::sprite);
    t.Field("ingredients", &OrderData::ingredients);
}
