/*
 * Keeps a table of named operations and runs one on a scene object: Call has FindTarget pick a
 * component and its entry, then invokes it.
 */
#include "engine/reflect/OperationRegistry.h"

#include "engine/scene/GameObject.h"

namespace engine {

std::vector<OperationRegistry::Operation>& OperationRegistry::Table() {
    // Built on first use, so registrations made during static initialisation find it ready
    // whatever order the source files run in.
    static std::vector<Operation> table;
    return table;
}

void OperationRegistry::Insert(Operation operation) {
    // Registering the same operation of the same type again replaces the first entry.
    for (Operation& existing : Table()) {
        if (existing.typeName == operation.typeName && existing.name == operation.name) {
            existing = std::move(operation);
            return;
        }
    }
    Table().push_back(std::move(operation));
}

Component* OperationRegistry::FindTarget(const GameObject& object, std::string_view name,
                                         const Operation** operation) {
    for (const auto& c : object.Components()) {
        if (c->IsDestroyed()) continue;
        // Components form the outer loop, so component order decides first, and table order only
        // between entries that fit the same component.
        for (const Operation& op : Table()) {
            if (op.name != name || !op.accepts(*c)) continue;
            // This points into the table, so a later Insert can invalidate it; Call uses it at
            // once.
            if (operation) *operation = &op;
            return c.get();
        }
    }
    return nullptr;
}

bool OperationRegistry::Call(GameObject& object, std::string_view name) {
    const Operation* op = nullptr;
    Component* target = FindTarget(object, name, &op);
    if (!target) return false;
    op->invoke(*target);
    return true;
}

bool OperationRegistry::IsKnown(std::string_view name) {
    for (const Operation& op : Table())
        if (op.name == name) return true;
    return false;
}

}  // namespace engine
