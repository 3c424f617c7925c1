/*
 * Checks that OperationRegistry finds and calls a component's method by its name in text. Small
 * component types write to a shared list when called, and macros register their methods under the
 * type that declares them. The tests then call by name on an object and compare the list, which
 * shows which component answered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/OperationRegistry.h"
#include "tests/support/WorldFixture.h"

namespace {

std::vector<std::string> g_called;

struct OpBase : engine::Component {
    void Reset() { g_called.push_back("base.Reset"); }
};
struct OpPanel : OpBase {
    void Open() { g_called.push_back("panel.Open"); }
    bool Close() {
        g_called.push_back("panel.Close");
        return true;
    }
};
struct OpOther : engine::Component {
    void Open() { g_called.push_back("other.Open"); }
};

}  // namespace

// Reset is registered for OpBase alone, so an OpPanel can answer to it only through its base
// class.
STOVENIC_REGISTER_OPERATION(OpBase, Reset);
STOVENIC_REGISTER_OPERATION(OpPanel, Open);
STOVENIC_REGISTER_OPERATION(OpPanel, Close);
STOVENIC_REGISTER_OPERATION(OpOther, Open);

namespace {

using engine::OperationRegistry;

class OperationRegistryTest : public testsupport::WorldFixture {
  protected:
    // The list outlives each test, so every new fixture empties it.
    OperationRegistryTest() { g_called.clear(); }
};

TEST_F(OperationRegistryTest, CallsTheFirstComponentThatHasTheOperationIncludingBaseOperations) {
    engine::GameObject* go = scene().CreateObject("Menu");
    go->AddComponent<OpOther>();
    go->AddComponent<OpPanel>();

    EXPECT_TRUE(OperationRegistry::Call(*go, "Open"));   // OpOther comes first on the object
    EXPECT_TRUE(OperationRegistry::Call(*go, "Close"));  // a result is ignored
    EXPECT_TRUE(OperationRegistry::Call(*go, "Reset"));  // registered on the base
    EXPECT_EQ(g_called, (std::vector<std::string>{"other.Open", "panel.Close", "base.Reset"}));

    const OperationRegistry::Operation* op = nullptr;
    EXPECT_EQ(OperationRegistry::FindTarget(*go, "Close", &op), go->GetComponent<OpPanel>());
    ASSERT_NE(op, nullptr);
    // FindTarget returns the component and hands back the matching entry through the pointer; the
    // entry names the type it was registered for.
    EXPECT_EQ(op->typeName, "OpPanel");
}

TEST_F(OperationRegistryTest, AnUnknownOperationCallsNothing) {
    engine::GameObject* go = scene().CreateObject("Menu");
    go->AddComponent<OpOther>();
    EXPECT_FALSE(OperationRegistry::Call(*go, "Close"));  // another type's operation
    EXPECT_FALSE(OperationRegistry::Call(*go, "Fly"));
    EXPECT_TRUE(g_called.empty());
    // IsKnown asks about the registry as a whole, not about an object: Close is known through
    // OpPanel although nothing on this object has it.
    EXPECT_TRUE(OperationRegistry::IsKnown("Close"));
    EXPECT_FALSE(OperationRegistry::IsKnown("Fly"));
}

}  // namespace
