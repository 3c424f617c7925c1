#pragma once

namespace engine {

// Stored settings: float values by key.
class Settings {
public:
};

}  // namespace engine
