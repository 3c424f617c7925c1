/*
 * Registers IngredientData under the record name "IngredientData" and binds each field name to the
 * member it stands for, so a member added to the class needs its own line here to be reachable by
 * name.
 */
#include "game/data/IngredientData.h"

#include "engine/reflect/TypeRegistry.h"

using Stovenic::Data::IngredientData;

STOVENIC_REGISTER_RECORD(IngredientData, "IngredientData") {
    t.Field("type", &IngredientData::type);
    t.Field("processTime", &IngredientData::processTime);
    t.Field("cookTime", &IngredientData::cookTime);
    t.Field("rawMesh", &IngredientData::rawMesh);
    t.Field("processedMesh", &IngredientData::processedMesh);
    t.Field("cookedMesh", &IngredientData::cookedMesh);
    t.Field("ingredientMaterial", &IngredientData::ingredientMaterial);
    t.Field("baseColor", &IngredientData::baseColor);
    t.Field("sprite", &IngredientData::sprite);
    t.Field("soupMark", &IngredientData::soupMark);
}
