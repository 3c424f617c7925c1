/*
 * Checks the life of objects and components in a scene: the order of their lifecycle calls,
 * deferred creation and destruction, copying, and searching. Recording components append
 * "label.step" to a shared list, which the tests compare with the expected sequence. Creation
 * normally runs inside AddComponent, but an open build or an inactive object holds it back.
 * Destruction takes effect at the end of the frame, although searches skip the object from the
 * moment Destroy is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Component;
using engine::GameObject;

std::vector<std::string> g_calls;

struct Recorder : Component {
    std::string label = "r";
    void OnCreate() override { g_calls.push_back(label + ".create"); }
    void OnEnable() override { g_calls.push_back(label + ".enable"); }
    void OnFirstFrame() override { g_calls.push_back(label + ".first"); }
    void OnFrame() override { g_calls.push_back(label + ".frame"); }
    void OnAfterFrame() override { g_calls.push_back(label + ".after"); }
    void OnDisable() override { g_calls.push_back(label + ".disable"); }
    void OnDestroy() override { g_calls.push_back(label + ".destroy"); }
};

// Steps the scene should skip or visit: one type with no repeated step, one with its physics
// step only, and one that gets its frame step from a base class of the game's.
struct Quiet : Component {
    void OnCreate() override { g_calls.push_back("quiet.create"); }
};
struct Physical : Component {
    void OnPhysicsStep() override { g_calls.push_back("physical.physics"); }
};
// Overrides nothing itself; its steps come from Recorder.
struct Inherits : Recorder {};

static_assert(engine::StepsOverriddenBy<Quiet>() == engine::Steps::None);
static_assert(engine::StepsOverriddenBy<Physical>() == engine::Steps::PhysicsStep);
// Only repeated steps count. Recorder also overrides OnCreate, OnFirstFrame and others, yet the
// mask holds just the frame and after-frame steps.
static_assert(engine::StepsOverriddenBy<Inherits>() ==
              (engine::Steps::Frame | engine::Steps::AfterFrame));

// Something a component can be besides a component, for finding by that face.
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 0;
};
struct TaggedRecorder : Recorder, Tagged {};

// A component whose creation step reads a field set by the copy, and a reference into the copy.
struct Linked : Component {
    int value = 0;
    engine::Handle<engine::Transform> partner;
    // Tells three outcomes apart: -1 if OnCreate never ran, 0 if it ran before the fields were
    // copied, and the copied value if it ran after.
    int valueSeenAtCreation = -1;
    void OnCreate() override { valueSeenAtCreation = value; }
};

}  // namespace

STOVENIC_REGISTER_COMPONENT(Linked, "TestLinked") {
    t.Field("value", &Linked::value);
    t.Field("partner", &Linked::partner);
}

namespace {

class SceneTest : public testsupport::WorldFixture {
  protected:
    SceneTest() { g_calls.clear(); }
};

TEST_F(SceneTest, LifecycleRunsCreateEnableFirstFrameThenPerFrameSteps) {
    GameObject* go = scene().CreateObject("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.create", "r.enable"}));
    Step();
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.create", "r.enable", "r.first", "r.frame",
                                                 "r.after", "r.frame", "r.after"}));
}

TEST_F(SceneTest, BuildHoldsCreationUntilEveryObjectExists) {
    // Without the build, OnCreate and OnEnable would run inside AddComponent, before the labels
    // are set, and would be logged as "r.create" and "r.enable".
    scene().BeginBuild();
    auto* a = scene().CreateObject("a")->AddComponent<Recorder>();
    a->label = "a";
    auto* b = scene().CreateObject("b")->AddComponent<Recorder>();
    b->label = "b";
    EXPECT_TRUE(g_calls.empty());
    scene().EndBuild();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable"}));
}

TEST_F(SceneTest, InactiveObjectDefersCreationAndDeactivationDisables) {
    GameObject* parent = scene().CreateObject("parent");
    // Switched off before the child exists, so the recorder is added under an inactive parent and
    // its creation has to wait.
    parent->SetActive(false);
    GameObject* child = scene().CreateObject("child", parent->transform());
    child->AddComponent<Recorder>();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.create", "r.enable"}));
    parent->SetActive(false);
    EXPECT_EQ(g_calls.back(), "r.disable");
    Step();
    EXPECT_EQ(g_calls.back(), "r.disable");  // no per-frame steps while inactive
}

TEST_F(SceneTest, DestructionIsDeferredToTheEndOfTheFrameAndEmptiesHandles) {
    GameObject* go = scene().CreateObject("a");
    auto* r = go->AddComponent<Recorder>();
    engine::Handle<Recorder> handle(r);
    engine::Handle<GameObject> objectHandle(go);
    Step();
    scene().Destroy(go);
    EXPECT_TRUE(handle);  // still there until the frame ends
    Step();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(objectHandle);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(scene().FindObject("a"), nullptr);
    // Only the last two calls are checked, so the test does not settle which frame steps run
    // between Destroy and the end of the frame.
    auto n = g_calls.size();
    EXPECT_EQ(g_calls[n - 2], "r.disable");
    EXPECT_EQ(g_calls[n - 1], "r.destroy");
}

TEST_F(SceneTest, InstantiateCopiesFieldsRemapsInnerReferencesAndCreatesInsideTheCall) {
    GameObject* original = scene().CreateObject("template");
    GameObject* inner = scene().CreateObject("inner", original->transform());
    GameObject* outside = scene().CreateObject("outside");
    auto* linked = original->AddComponent<Linked>();
    linked->value = 7;
    // Points inside the template, while the inner object's partner points outside it; the copy
    // must treat the two differently.
    linked->partner = inner->transform();
    auto* linkedOut = inner->AddComponent<Linked>();
    linkedOut->partner = outside->transform();

    GameObject* copy = scene().Instantiate(*original);
    auto* copied = copy->GetComponent<Linked>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->value, 7);
    // The 7 cannot stem from the original, whose own OnCreate ran inside AddComponent while value
    // was still 0.
    EXPECT_EQ(copied->valueSeenAtCreation, 7);  // fields were copied before creation ran
    // An assertion, because the lines below take child 0 without checking.
    ASSERT_EQ(copy->transform()->ChildCount(), 1u);
    EXPECT_EQ(copied->partner.Get(), copy->transform()->GetChild(0));  // inside: remapped
    auto* copiedInner = copy->transform()->GetChild(0)->gameObject()->GetComponent<Linked>();
    EXPECT_EQ(copiedInner->partner.Get(), outside->transform());  // outside: kept
}

TEST_F(SceneTest, FindsComponentsOnObjectsChildrenAndActiveSceneObjects) {
    GameObject* root = scene().CreateObject("root");
    GameObject* a = scene().CreateObject("a", root->transform());
    GameObject* b = scene().CreateObject("b", root->transform());
    auto* ra = a->AddComponent<Recorder>();
    auto* rb = b->AddComponent<Recorder>();
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), ra);
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rb);
    // The argument true takes in inactive objects, so a, the earlier child, is found again.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), ra);
    std::vector<Recorder*> active;
    scene().FindAllActive<Recorder>(active);
    EXPECT_EQ(active, std::vector<Recorder*>{rb});
    EXPECT_EQ(root->transform()->Find("b"), b->transform());
    EXPECT_EQ(root->transform()->Find("missing"), nullptr);
}

TEST_F(SceneTest, EachStepVisitsItsOverridersInCreationOrder) {
    auto add = [](auto* component, const char* label) {
        component->label = label;
        return component;
    };
    add(scene().CreateObject("a")->AddComponent<Recorder>(), "a");
    scene().CreateObject("q")->AddComponent<Quiet>();
    scene().CreateObject("p")->AddComponent<Physical>();
    GameObject* b = scene().CreateObject("b");
    add(b->AddComponent<Inherits>(), "b");
    add(scene().CreateObject("c")->AddComponent<Recorder>(), "c");
    // Uses up the first-frame calls, so that they do not appear in the lists compared below.
    Step();
    b->SetActive(false);
    g_calls.clear();
    scene().RunPhysicsStep();
    scene().RunFrame();
    // Quiet adds nothing, since it overrides no repeated step, and b is left out while its object
    // is inactive.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"physical.physics", "a.frame", "c.frame"}));
    b->SetActive(true);
    // Cleared after the activation, which itself logs "b.enable".
    g_calls.clear();
    scene().RunFrame();
    scene().RunAfterFrame();
    // Back on, b returns to its place between a and c instead of going to the end, and its
    // first-frame call is not repeated.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.frame", "b.frame", "c.frame", "a.after",
                                                 "b.after", "c.after"}));
}

// Finding by type answers from lists kept since the first query: they must follow every
// object made, switched off, copied and destroyed afterwards, and keep the creation order.
TEST_F(SceneTest, FindingByTypeFollowsTheSceneAfterTheFirstQuery) {
    auto* first = scene().CreateObject("first")->AddComponent<TaggedRecorder>();
    std::vector<Tagged*> tagged;
    // This first query comes before the other objects exist, so the later ones must reflect
    // changes made since.
    scene().FindAllActive(tagged);
    EXPECT_EQ(tagged, std::vector<Tagged*>{first});

    GameObject* second = scene().CreateObject("second");
    auto* plain = second->AddComponent<Recorder>();
    auto* later = scene().CreateObject("third")->AddComponent<TaggedRecorder>();
    auto* off = scene().CreateObject("off")->AddComponent<TaggedRecorder>();
    // Only the component is switched off; its object stays active. FindAllActive must still leave
    // it out, while FindAll returns it.
    off->SetEnabled(false);
    tagged.clear();
    scene().FindAllActive(tagged);
    EXPECT_EQ(tagged, (std::vector<Tagged*>{first, later}));
    std::vector<Recorder*> recorders;
    scene().FindAll(recorders);
    EXPECT_EQ(recorders, (std::vector<Recorder*>{first, plain, later, off}));

    scene().Destroy(first->gameObject());
    // The frame has not ended yet, so the object still exists, but the search already passes over
    // it.
    EXPECT_EQ(scene().FindFirstActive<Tagged>(), later);  // a destroyed one is gone at once
    Step();
    second->SetActive(false);
    recorders.clear();
    scene().FindAllActive(recorders);
    // First is destroyed, plain sits on an inactive object and off is disabled, which leaves later
    // alone.
    EXPECT_EQ(recorders, std::vector<Recorder*>{later});
    recorders.clear();
    scene().FindAll(recorders);
    EXPECT_EQ(recorders, (std::vector<Recorder*>{plain, later, off}));
}

TEST_F(SceneTest, TagsAndNamesAreFound) {
    GameObject* go = scene().CreateObject("counter");
    // "deactive" is just the tag's text; the object is never switched off here.
    go->SetTag("deactive");
    EXPECT_TRUE(go->CompareTag("deactive"));
    EXPECT_EQ(scene().FindWithTag("deactive"), go);
}

}  // namespace
