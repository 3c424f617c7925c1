#pragma once

#include <cstdint>

namespace Stovenic::Data {

// How far an ingredient has been worked on.
enum class IngredientStatus : std::int32_t {
    Raw = 0,        // as it comes out of a crate
    Processed = 1,  // chopped on a chopping board
    Cooked = 2,     // cooked in a pot
};

// The status's name as traces and tools print it ("Processed").
constexpr const char* IngredientStatusName(IngredientStatus status) {
    switch (status) {
        case IngredientStatus::Raw:
            return "Raw";
        case IngredientStatus::Processed:
            return "Processed";
        case IngredientStatus::Cooked:
            return "Cooked";
    }
    return "Unknown";
}

}  // namespace Stovenic::Data
