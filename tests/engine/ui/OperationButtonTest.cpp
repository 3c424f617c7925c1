/*
 * Checks that clicking a button runs a named operation on a component of another object.
 * PanelProbe's operations are registered by name and write the object's name and their own into
 * g_calls, so a test can read back who was called and in what order. Bound builds a button with
 * its binding, and bindings that cannot work show up as messages in the log sink. g_calls outlives
 * a single test, so the fixture empties it each time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/MemorySink.h"
#include "engine/reflect/OperationRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/OperationButton.h"
#include "tests/support/UiTestScene.h"

namespace {

std::vector<std::string> g_calls;

struct PanelProbe : engine::Component {
    void Open() { g_calls.push_back(gameObject()->Name() + ".Open"); }
    void Close() { g_calls.push_back(gameObject()->Name() + ".Close"); }
};

}  // namespace

STOVENIC_REGISTER_COMPONENT(PanelProbe, "OperationButtonTestPanel") {}
// Operations are registered one by one. A binding that names one not listed here fails, as
// "Explode" does below.
STOVENIC_REGISTER_OPERATION(PanelProbe, Open);
STOVENIC_REGISTER_OPERATION(PanelProbe, Close);

namespace {

class OperationButtonTest : public ::testing::Test, public testsupport::UiTestScene {
  protected:
    OperationButtonTest() {
        g_calls.clear();
        engine::Log::SetLevel(engine::LogLevel::Info);
        first = Scene().CreateObject("First");
        first->AddComponent<PanelProbe>();
        second = Scene().CreateObject("Second");
        second->AddComponent<PanelProbe>();
    }
    // The log level is shared by the whole program, so it is put back for the tests that run
    // afterwards.
    ~OperationButtonTest() override { engine::Log::SetLevel(engine::LogLevel::Warning); }

    // A button bound to `operation` of `target`, built in one go as the scene loader does.
    engine::Button* Bound(const char* name, engine::GameObject* target, const char* operation) {
        Scene().BeginBuild();
        engine::GameObject* go = Element(name, {100, 100}, {80, 80})->gameObject();
        auto* button = go->AddComponent<engine::Button>();
        auto* binding = go->AddComponent<engine::OperationButton>();
        // Both fields are filled in after AddComponent, so the check made at creation has to wait
        // for EndBuild to see them.
        binding->target = target;
        binding->operation = operation;
        Scene().EndBuild();
        return button;
    }

    engine::MemorySink log;
    engine::GameObject* first = nullptr;
    engine::GameObject* second = nullptr;
};

TEST_F(OperationButtonTest, AClickCallsTheOperationOfItsTargetOnly) {
    engine::Button* open = Bound("OpenButton", second, "Open");
    EXPECT_TRUE(open->Click());
    EXPECT_TRUE(open->Click());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Second.Open", "Second.Open"}));
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(OperationButtonTest, SeveralBindingsOnOneButtonRunInComponentOrder) {
    engine::Button* both = Bound("BothButton", first, "Close");
    // No build is open here, so this binding exists before its fields are set. The click still
    // finds them, and runs this one second because it was added second.
    auto* more = both->gameObject()->AddComponent<engine::OperationButton>();
    more->target = second;
    more->operation = "Open";
    both->Click();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"First.Close", "Second.Open"}));
}

TEST_F(OperationButtonTest, ADisabledBindingOrHiddenButtonCallsNothing) {
    engine::Button* open = Bound("OpenButton", first, "Open");
    open->gameObject()->GetComponent<engine::OperationButton>()->SetEnabled(false);
    // The button itself is still active for this click and just its binding is off. For the next
    // click it is the other way round.
    open->Click();
    open->gameObject()->GetComponent<engine::OperationButton>()->SetEnabled(true);
    open->gameObject()->SetActive(false);
    open->Click();
    EXPECT_TRUE(g_calls.empty());
    open->gameObject()->SetActive(true);
    open->Click();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"First.Open"}));
}

TEST_F(OperationButtonTest, ABindingThatCannotWorkIsReportedAtCreationAndClicksOnlyWarn) {
    engine::Button* unknown = Bound("UnknownButton", first, "Explode");
    EXPECT_EQ(log.Count("[OperationButton] First has no operation \"Explode\""), 1);
    unknown->Click();
    // The click adds a second message with the same text to the one from creation.
    EXPECT_EQ(log.Count("[OperationButton] First has no operation \"Explode\""), 2);

    engine::Button* orphan = Bound("OrphanButton", second, "Open");
    Scene().Destroy(second);
    // Lets the removal take effect, so the target is really gone when the click comes.
    Frame();
    orphan->Click();
    EXPECT_EQ(log.Count("[OperationButton] The target of \"Open\" is gone"), 1);
    EXPECT_TRUE(g_calls.empty());

    Scene().BeginBuild();
    engine::GameObject* bare = Scene().CreateObject("NoButton");
    auto* binding = bare->AddComponent<engine::OperationButton>();
    // Target and operation are both valid, which leaves the missing Button as the one thing to
    // report.
    binding->target = first;
    binding->operation = "Open";
    Scene().EndBuild();
    EXPECT_EQ(log.Count("[OperationButton] Needs a Button on its own object"), 1);
}

}  // namespace
