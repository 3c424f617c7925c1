#pragma once

namespace engine {

// What an ad load asks for. The game sends an empty request: no targeting, no extras.
struct AdRequest {};

}  // namespace engine
