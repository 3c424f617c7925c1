// The game's on-screen operations that do not yet list themselves next to their class. Each line
// moves to the class's own source file once it has one there; the registry takes a second
// listing of the same operation without calling it twice.
#include "engine/reflect/OperationRegistry.h"
#include "game/managers/GameManager.h"

STOVENIC_REGISTER_OPERATION(Stovenic::Managers::GameManager, Pause);
STOVENIC_REGISTER_OPERATION(Stovenic::Managers::GameManager, Unpause);
