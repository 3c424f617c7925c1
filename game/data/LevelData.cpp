/*
 * Registers the level record and its fields with the type registry; each text name stands apart
 * from the member it is bound to.
 */
#include "game/data/LevelData.h"

#include "engine/reflect/TypeRegistry.h"

using Stovenic::Data::LevelData;

STOVENIC_REGISTER_RECORD(LevelData, "LevelData") {
    t.Field("levelName", &LevelData::levelName);
    t.Field("orders", &LevelData::orders);
    t.Field("durationTime", &LevelData::durationTime);
    t.Field("star1Score", &LevelData::star1Score);
    t.Field("star2Score", &LevelData::star2Score);
    t.Field("star3Score", &LevelData::star3Score);
}
