/*
 * Checks how JSON text becomes a scene: objects, components, records and templates are built, ids
 * are resolved to handles, and a broken file is refused with one log line and an empty scene.
 * Small record and component types are registered under ContentTest names, so the JSON in the
 * tests can name them and their fields. Most tests pass text through the fixture's Load, which
 * takes includes from an in-memory source and keeps the loader's error text; later ones read real
 * folders on disk. A global counter, raised in a component's OnCreate, shows when creation steps
 * ran.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentDirectory.h"
#include "engine/content/ContentStore.h"
#include "engine/content/SceneLoader.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Component;
using engine::ContentStore;
using engine::GameObject;
using engine::Handle;
using engine::LogLevel;
using engine::SceneLoader;
using engine::Transform;

// Raised by TestPart::OnCreate and nowhere else, so objects that carry only the other test
// components do not change it.
int g_creations = 0;

// A record that can point at another record and at a template, to test references that start from
// a record rather than from a component.
struct TestRecord : engine::Object {
    int amount = 0;
    Handle<TestRecord> next;
    Handle<GameObject> prefab;
};

// The target for component references. It has no OnCreate, so it never adds to g_creations.
struct TestOther : Component {
    int value = 0;
};

// Has plain values next to handles to a transform, an object, a component, a record and a list of
// records, so one component exercises each of these conversions and lookups.
struct TestPart : Component {
    float speed = 1.0f;
    std::string label;
    engine::Vec3 offset;
    engine::Color tint;
    Handle<Transform> anchor;
    Handle<GameObject> buddy;
    Handle<TestOther> other;
    Handle<TestRecord> record;
    std::vector<Handle<TestRecord>> records;
    // A handle to the component's own type, which lets a part refer to itself through the id of
    // the object it sits on.
    Handle<TestPart> self;

    // What the creation step saw: fields and references must be in place by then.
    float speedAtCreation = -1.0f;
    bool otherSetAtCreation = false;
    void OnCreate() override {
        // Copies the state at this moment. A test reading `speed` after the load could not tell
        // whether it was set before or after creation.
        ++g_creations;
        speedAtCreation = speed;
        otherSetAtCreation = static_cast<bool>(other);
    }
};

// Its one handle is registered as required, so a load that leaves it unset has to fail.
struct TestNeedy : Component {
    Handle<TestOther> must;
};

// A test double for the content folder: files by name, in memory.
class MemorySource : public engine::ContentSource {
  public:
    std::map<std::string, std::string> files;
    bool Read(std::string_view name, std::string& text, std::string& error) const override {
        auto it = files.find(std::string(name));
        if (it == files.end()) return error = "cannot find " + std::string(name), false;
        text = it->second;
        return true;
    }
};

}  // namespace

// The quoted name is what JSON gives as "type" and what error lines print; the text given to Field
// is the key under "fields". Renaming either means changing the JSON and the expected messages in
// the tests below.
STOVENIC_REGISTER_RECORD(TestRecord, "ContentTestRecord") {
    t.Field("amount", &TestRecord::amount);
    t.Field("next", &TestRecord::next);
    t.Field("prefab", &TestRecord::prefab);
}
STOVENIC_REGISTER_COMPONENT(TestOther, "ContentTestOther") { t.Field("value", &TestOther::value); }
STOVENIC_REGISTER_COMPONENT(TestPart, "ContentTestPart") {
    t.Field("speed", &TestPart::speed);
    t.Field("label", &TestPart::label);
    t.Field("offset", &TestPart::offset);
    t.Field("tint", &TestPart::tint);
    t.Field("anchor", &TestPart::anchor);
    t.Field("buddy", &TestPart::buddy);
    t.Field("other", &TestPart::other);
    t.Field("record", &TestPart::record);
    t.Field("records", &TestPart::records);
    t.Field("self", &TestPart::self);
}
// Required, unlike Field, makes a missing key or an explicit null an error. A handle registered
// with Field may be left out.
STOVENIC_REGISTER_COMPONENT(TestNeedy, "ContentTestNeedy") { t.Required("must", &TestNeedy::must); }

namespace {

class SceneLoaderTest : public testsupport::WorldFixture {
  protected:
    // The counter is global and outlives a fixture, so each test in this group sets it back to
    // zero.
    SceneLoaderTest() { g_creations = 0; }

    // Loads `text` as if it were a file called `name`, the name error lines will show; its
    // includes are still read from `source`. The loader is local to the call, so its error text is
    // copied to the fixture for the test to check.
    bool Load(const std::string& text, const std::string& name = "test.json") {
        SceneLoader loader(source);
        bool ok = loader.LoadText(scene(), name, text);
        error = loader.Error().Text();
        return ok;
    }
    GameObject* Find(std::string_view name) { return scene().FindObject(name); }

    MemorySource source;
    std::string error;
};

// The ids are chosen to cross: onion refers forward to tomato and to a template further down, and
// chef.part uses "stove" once for a transform and once for a component. The plate template refers
// both to its own child, plate.slot, and to room outside it, which the cloning test needs.
const char* kKitchenish = R"({
  "records": [
    {"id": "onion", "type": "ContentTestRecord", "fields": {"amount": 3, "next": "tomato", "prefab": "plate"}},
    {"id": "tomato", "type": "ContentTestRecord", "fields": {"amount": 5}}
  ],
  "objects": [
    {"id": "room", "name": "Room", "tag": "Kitchen", "position": [1, 2, 3], "scale": 2,
     "children": [
       {"id": "stove", "name": "Stove", "rotation": [0, 90, 0],
        "components": [{"type": "ContentTestOther", "fields": {"value": 7}}]},
       {"name": "Shelf", "active": false,
        "components": [{"type": "ContentTestOther", "id": "shelf.other", "fields": {"value": 9}}]}
     ]},
    {"id": "chef", "name": "Chef",
     "components": [{"type": "ContentTestPart", "id": "chef.part", "fields": {
        "speed": 4.5, "label": "hi", "offset": [0, 1, 0], "tint": [1, 0, 0],
        "anchor": "stove", "buddy": "room", "other": "stove", "record": "onion",
        "records": ["onion", "tomato"], "self": "chef"}}]}
  ],
  "templates": [
    {"id": "plate", "name": "Plate",
     "components": [{"type": "ContentTestPart", "fields": {"anchor": "plate.slot", "buddy": "room",
                                                          "other": "plate.slot", "speed": 2}}],
     "children": [{"id": "plate.slot", "name": "Slot",
                   "components": [{"type": "ContentTestOther", "fields": {"value": 1}}]}]}
  ]
})";

// Loads kKitchenish once and follows each reference to the object, component, record or template
// it should reach.
TEST_F(SceneLoaderTest, BuildsObjectsFieldsAndResolvesEveryKindOfReference) {
    ASSERT_TRUE(Load(kKitchenish)) << error;

    GameObject* room = Find("Room");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->Tag(), "Kitchen");
    EXPECT_EQ(room->transform()->LocalPosition(), (engine::Vec3{1, 2, 3}));
    // A single number for "scale" applies to all three axes: 2 becomes {2, 2, 2}.
    EXPECT_EQ(room->transform()->LocalScale(), (engine::Vec3{2, 2, 2}));
    GameObject* stove = Find("Stove");
    ASSERT_NE(stove, nullptr);
    EXPECT_EQ(stove->transform()->Parent(), room->transform());
    // The lookup by name also finds inactive objects, and "active": false is kept as the object's
    // own flag.
    EXPECT_FALSE(Find("Shelf")->ActiveSelf());

    auto* part = Find("Chef")->GetComponent<TestPart>();
    ASSERT_NE(part, nullptr);
    EXPECT_FLOAT_EQ(part->speed, 4.5f);
    EXPECT_EQ(part->label, "hi");
    EXPECT_EQ(part->offset, (engine::Vec3{0, 1, 0}));
    // The file gives three numbers, [1, 0, 0]; the missing alpha becomes 1.
    EXPECT_EQ(part->tint, (engine::Color{1, 0, 0, 1}));
    // An object id stands for the object, its transform or its one component of the field's type.
    EXPECT_EQ(part->anchor.Get(), stove->transform());
    EXPECT_EQ(part->buddy.Get(), room);
    EXPECT_EQ(part->other.Get(), stove->GetComponent<TestOther>());
    // "chef" names the object, and its one ContentTestPart is this same component.
    EXPECT_EQ(part->self.Get(), part);

    ContentStore* store = ContentStore::Of(scene());
    ASSERT_NE(store, nullptr);
    auto* onion = store->Find<TestRecord>("onion");
    auto* tomato = store->Find<TestRecord>("tomato");
    ASSERT_NE(onion, nullptr);
    ASSERT_NE(tomato, nullptr);
    EXPECT_EQ(onion->amount, 3);
    EXPECT_EQ(onion->next.Get(), tomato);  // a reference forward in the file
    // A handle to an object can also name a template, here one listed after the record that uses
    // it.
    EXPECT_EQ(onion->prefab.Get(), store->FindTemplate("plate"));
    EXPECT_EQ(part->record.Get(), onion);
    ASSERT_EQ(part->records.size(), 2u);
    EXPECT_EQ(part->records[1].Get(), tomato);
    // A component can have an id of its own, and the store finds it even on an inactive object.
    EXPECT_EQ(store->Find("shelf.other"), Find("Shelf")->GetComponent<TestOther>());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(SceneLoaderTest, CreationRunsAfterEveryFieldIsSetAndOnlyForActiveSceneObjects) {
    ASSERT_TRUE(Load(kKitchenish)) << error;
    auto* part = Find("Chef")->GetComponent<TestPart>();
    // Three results can be told apart here: -1 means OnCreate never ran, 1 that it ran before the
    // fields were set, and 4.5 that it ran after them.
    EXPECT_FLOAT_EQ(part->speedAtCreation, 4.5f);
    EXPECT_TRUE(part->otherSetAtCreation);
    // The chef's part only: the template's part waits for a clone.
    EXPECT_EQ(g_creations, 1);
}

// Shows both sides of a template: in the store it stays inactive and runs no creation step, and
// Instantiate makes an active copy of it that does.
TEST_F(SceneLoaderTest, TemplatesAreHiddenAndCloneWithReferencesPointingIntoTheClone) {
    ASSERT_TRUE(Load(kKitchenish)) << error;
    ContentStore* store = ContentStore::Of(scene());
    GameObject* plate = store->FindTemplate("plate");
    ASSERT_NE(plate, nullptr);
    EXPECT_FALSE(plate->ActiveInHierarchy());
    EXPECT_EQ(store->FindTemplate("chef"), nullptr);  // a scene object is not a template
    std::vector<TestPart*> active;
    scene().FindAllActive(active);
    // The one active part is the chef's; the part on the plate template is not counted.
    EXPECT_EQ(active.size(), 1u);

    GameObject* clone = scene().Instantiate(*plate, Find("Room")->transform());
    ASSERT_TRUE(clone->ActiveInHierarchy());
    auto* part = clone->GetComponent<TestPart>();
    // One creation for the chef during the load and one for the clone's part just now.
    EXPECT_EQ(g_creations, 2);
    EXPECT_FLOAT_EQ(part->speedAtCreation, 2.0f);
    // The search starts at the clone, so this is the clone's Slot and not the template's child of
    // the same name.
    GameObject* cloneSlot = clone->transform()->Find("Slot")->gameObject();
    // The template's handles pointed at its own Slot. In the copy they must point at the copy's
    // Slot, or each clone would share the template's child.
    EXPECT_EQ(part->anchor.Get(), cloneSlot->transform());
    EXPECT_EQ(part->other.Get(), cloneSlot->GetComponent<TestOther>());
    EXPECT_EQ(part->buddy.Get(), Find("Room"));  // outside the template: kept
}

// A handle does not keep a record alive: it tests true while the scene is loaded and false once
// UnloadAll has run.
TEST_F(SceneLoaderTest, RecordsLiveExactlyAsLongAsTheScene) {
    ASSERT_TRUE(Load(kKitchenish)) << error;
    Handle<TestRecord> onion = ContentStore::Of(scene())->Find<TestRecord>("onion");
    ASSERT_TRUE(onion);
    scene().UnloadAll();
    EXPECT_FALSE(onion);
}

// records.json is reached twice, directly and through more.json. Reading it twice would give the
// id onion twice and fail the load as a duplicate. The chef also refers to ids from both included
// files, which shows that ids are not private to a file.
TEST_F(SceneLoaderTest, IncludedFilesShareTheIdSpaceAndAreReadOnce) {
    source.files["records.json"] = R"({"records": [{"id": "onion", "type": "ContentTestRecord"}]})";
    source.files["more.json"] = R"({"include": ["records.json"], "objects": [{"id": "stove",
        "components": [{"type": "ContentTestOther"}]}]})";
    ASSERT_TRUE(Load(R"({"include": ["records.json", "more.json"], "objects": [{"name": "Chef",
        "components": [{"type": "ContentTestPart", "fields": {"record": "onion", "other": "stove"}}]}]})"))
        << error;
    auto* part = Find("Chef")->GetComponent<TestPart>();
    EXPECT_TRUE(part->record);
    EXPECT_TRUE(part->other);
    EXPECT_EQ(ContentStore::Of(scene())->Records().size(), 1u);
}

// Each broken file loads nothing, runs no creation step and logs one line naming the file, the
// object and the field.
struct BrokenCase {
    const char* label;
    const char* json;
    // Each of these must appear somewhere in the one log line; their order is not checked.
    std::vector<std::string> mentions;
};

// The expected texts show how a place is written. An object inside another is given by its path,
// so B under A becomes "A/B", and an object without a name is called by its id. List items count
// from 0: in ["r", 3] the first item is a valid record id, so the fault is "item 1". In the
// ambiguous case object a holds two ContentTestOther components, so its id cannot stand for just
// one of them.
const BrokenCase kBroken[] = {
    {"bad json", R"({"objects": [ {"name": "A",, }]})", {"test.json:", "bad JSON", "line 1"}},
    {"not an object", R"([1, 2])", {"test.json:", "one JSON object"}},
    {"unknown top key", R"({"object": []})", {"field \"object\"", "unknown key"}},
    {"unknown component",
     R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "Nope"}]}]})",
     {"object \"A\" (id a)", "unknown component type \"Nope\""}},
    {"record as component",
     R"({"objects": [{"name": "A", "components": [{"type": "ContentTestRecord"}]}]})",
     {"object \"A\"", "is not a component type"}},
    {"unknown field",
     R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "ContentTestOther",
        "fields": {"valeu": 1}}]}]}]})",
     {"object \"A/B\"", "component ContentTestOther", "field \"valeu\"", "no such field"}},
    {"wrong type",
     R"({"objects": [{"name": "A", "components": [{"type": "ContentTestPart",
        "fields": {"speed": "fast"}}]}]})",
     {"field \"speed\"", "expected a number, got a string"}},
    {"wrong list item",
     R"({"objects": [{"name": "A", "components": [{"type": "ContentTestPart",
        "fields": {"records": ["r", 3]}}]}], "records": [{"id": "r", "type": "ContentTestRecord"}]})",
     {"field \"records\"", "item 1"}},
    {"bad position",
     R"({"objects": [{"name": "A", "position": [1, 2]}]})",
     {"field \"position\"", "[x, y, z]"}},
    {"unknown object key",
     R"({"objects": [{"name": "A", "componets": []}]})",
     {"field \"componets\"", "unknown key"}},
    {"dangling reference",
     R"({"objects": [{"id": "a", "components": [{"type": "ContentTestPart",
        "fields": {"buddy": "ghost"}}]}]})",
     {"object \"a\" (id a)", "field \"buddy\"", "\"ghost\""}},
    {"reference of the wrong type",
     R"({"objects": [{"id": "a", "components": [{"type": "ContentTestPart",
        "fields": {"other": "a"}}]}]})",
     {"field \"other\"", "no component of the field's type"}},
    {"record given for a component",
     R"({"records": [{"id": "r", "type": "ContentTestRecord"}],
        "objects": [{"name": "A", "components": [{"type": "ContentTestPart", "fields": {"other": "r"}}]}]})",
     {"field \"other\"", "id \"r\" names record \"r\"", "not of the field's type"}},
    {"ambiguous reference",
     R"({"objects": [{"id": "a", "components": [{"type": "ContentTestOther"},
        {"type": "ContentTestOther"}, {"type": "ContentTestPart", "fields": {"other": "a"}}]}]})",
     {"field \"other\"", "2 components"}},
    {"missing required reference",
     R"({"objects": [{"name": "A", "components": [{"type": "ContentTestNeedy"}]}]})",
     {"component ContentTestNeedy", "field \"must\"", "required"}},
    {"required reference given as null",
     R"({"objects": [{"name": "A", "components": [{"type": "ContentTestNeedy",
        "fields": {"must": null}}]}]})",
     {"field \"must\"", "required"}},
    {"missing required reference in a template",
     R"({"templates": [{"name": "T", "components": [
        {"type": "ContentTestNeedy"}]}]})",
     {"template \"T\"", "field \"must\""}},
    {"duplicate id",
     R"({"objects": [{"id": "a"}, {"name": "B", "components": [{"type": "ContentTestOther", "id": "a"}]}]})",
     {"object \"B\", component ContentTestOther (id a)",
      "duplicate id \"a\" (first given to object \"a\" in"}},
    {"record without id",
     R"({"records": [{"type": "ContentTestRecord"}]})",
     {"record 0", "field \"id\""}},
    {"record of a component type",
     R"({"records": [{"id": "r", "type": "ContentTestOther"}]})",
     {"record \"r\"", "not a record type"}},
    {"record field",
     R"({"records": [{"id": "r", "type": "ContentTestRecord", "fields": {"amount": 1.5}}]})",
     {"record \"r\" (ContentTestRecord)", "field \"amount\"", "whole number"}},
    {"control characters from the file",
     R"({"objects": [{"name": "A\u001b[2J", "tab\tkey\n": 1}]})",
     {"object \"A\\x1b[2J\"", "field \"tab\\tkey\\n\""}},
    {"nameless object", R"({"objects": [{"tag": "x"}]})", {"field \"name\"", "name or an id"}},
    {"missing include",
     R"({"include": ["nowhere.json"]})",
     {"test.json:", "field \"include\"", "nowhere.json"}},
    {"include outside the folder",
     R"({"include": ["../secret.json"]})",
     {"field \"include\"", "not a plain file name"}},
};

TEST_F(SceneLoaderTest, BrokenFilesFailWithOneLineAndLeaveTheSceneEmpty) {
    for (const BrokenCase& c : kBroken) {
        SCOPED_TRACE(c.label);
        // Gives the scene something to lose. Without it the scene would be empty anyway, and the
        // count below would not show that a failed load clears what was there.
        scene().CreateObject("Leftover");
        log.Clear();
        // Set to zero for each case, so that a creation step is blamed on the case that ran it.
        g_creations = 0;
        EXPECT_FALSE(Load(c.json));
        EXPECT_EQ(scene().ObjectCount(), 0u);
        EXPECT_EQ(g_creations, 0);
        ASSERT_EQ(log.Entries().size(), 1u);
        const std::string& line = log.Entries()[0].text;
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        // The log line and the error kept by Load must be the same text apart from the prefix.
        EXPECT_EQ(line, "[SceneLoader] " + error);
        for (const std::string& m : c.mentions)
            EXPECT_NE(line.find(m), std::string::npos) << line << "\n  lacks " << m;
        // Names and keys from the file are quoted in the line, so their control characters must
        // come out as escapes such as \x1b or \t. The cast matters because char may be signed: a
        // byte of 0x80 or more would then be negative and count as below 0x20.
        EXPECT_TRUE(std::none_of(
            line.begin(), line.end(),
            [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f; }))
            << "a control character is shown raw: " << line;
    }
}

// A whole-number field takes the whole numbers its type holds; one beyond them, however it is
// written, is named out of range rather than taken cut or wrapped.
TEST_F(SceneLoaderTest, WholeNumberFieldsTakeTheWholeNumbersTheirTypeHolds) {
    // The limits of a 32-bit int, the type of TestRecord::amount.
    const std::string range =
        "out of range: expected a whole number from -2147483648 to 2147483647";
    struct Case {
        const char* value;
        std::string problem;  // empty: read as written
    };
    // Pairs each limit with the number just past it: 2147483647 loads, 2147483648 does not.
    // 18446744073709551615 is the largest unsigned 64-bit value, and the line after it fits no
    // 64-bit integer. -1e300 has to be reported as out of range, but 2.0 is refused for being
    // written as a fraction, although its value is whole. 1e400 is too large even for a double, so
    // it fails while the JSON is read; column 76 is where the value starts in the text built
    // below.
    const Case cases[] = {
        {"2147483647", ""},
        {"-2147483648", ""},
        {"0", ""},
        {"2147483648", range},
        {"-2147483649", range},
        {"18446744073709551615", range},
        {"99999999999999999999", range},
        {"-1e300", range},
        {"2.0", "expected a whole number, got a fractional number"},
        {"1e400", "bad JSON at line 1, column 76: the number 1e400 is too large"},
        {"\"7\"", "expected a whole number, got a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Drops the record an earlier case loaded, which had the same id.
        scene().UnloadAll();
        const bool loaded = Load(
            std::string(
                R"({"records": [{"id": "r", "type": "ContentTestRecord", "fields": {"amount": )") +
            c.value + "}}]}");
        EXPECT_EQ(loaded, c.problem.empty()) << error;
        if (loaded) {
            // The written text is itself the expected value, so it is parsed as a long long and
            // compared with what the field holds.
            EXPECT_EQ(ContentStore::Of(scene())->Find<TestRecord>("r")->amount,
                      std::stoll(c.value));
        } else {
            EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        }
    }
}

// A scene file that gives the scene no object at all loads, empty, with a warning that says so;
// includes that hold only records and templates are the usual thing and say nothing.
TEST_F(SceneLoaderTest, ASceneWithoutObjectsIsWarnedAbout) {
    source.files["records.json"] = R"({"records": [{"id": "onion", "type": "ContentTestRecord"}]})";
    struct Case {
        const char* text;
        bool warned;
    };
    // The first two cases leave the scene without an object, one with no keys at all and one with
    // only a record and a template. The last two differ in whether there is an include, which must
    // not matter once an object is present.
    const Case cases[] = {
        {"{}", true},
        {R"({"include": ["records.json"], "templates": [{"name": "T"}]})", true},
        {R"({"include": ["records.json"], "objects": [{"name": "A"}]})", false},
        {R"({"objects": [{"name": "A"}]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The cases share one log, and each expects either exactly one entry or none.
        log.Clear();
        // A scene with no objects is still a successful load; the finding is a warning, not an
        // error.
        EXPECT_TRUE(Load(c.text, "level.json")) << error;
        if (c.warned) {
            ASSERT_EQ(log.Entries().size(), 1u);
            EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
            EXPECT_EQ(log.Entries()[0].text,
                      "[SceneLoader] level.json: the scene has no objects (its files list none "
                      "under \"objects\"); it loads empty");
        } else {
            EXPECT_TRUE(log.Entries().empty());
        }
        scene().UnloadAll();
    }
}

TEST_F(SceneLoaderTest, HierarchiesDeeperThanTheLimitAreRefused) {
    // Builds `levels` objects, each the only child of the one before. For 2 it gives an object n
    // whose children list holds another n with an empty list: the first loop opens the levels, the
    // second closes them, and the last "]}" closes the file.
    auto nested = [](int levels) {
        std::string text = R"({"objects": [)";
        for (int i = 0; i < levels; ++i) text += R"({"name": "n", "children": [)";
        for (int i = 0; i < levels; ++i) text += "]}";
        return text + "]}";
    };
    // The limit itself is allowed, with the top object counted as level 1.
    EXPECT_TRUE(Load(nested(engine::ContentBuilder::kMaxDepth))) << error;
    scene().UnloadAll();
    // One level too many checks the exact boundary. 10000 checks that very deep input is refused
    // in the same way, rather than using up the call stack.
    for (int levels : {engine::ContentBuilder::kMaxDepth + 1, 10000}) {
        EXPECT_FALSE(Load(nested(levels)));
        EXPECT_NE(error.find("nest deeper than"), std::string::npos) << error;
        EXPECT_EQ(scene().ObjectCount(), 0u);
    }
}

// Calls the loader directly, because the top file has to come from the source here for the loop to
// lead back to it.
TEST_F(SceneLoaderTest, IncludeCycleIsReportedWithItsChain) {
    source.files["a.json"] = R"({"include": ["b.json"]})";
    source.files["b.json"] = R"({"include": ["a.json"]})";
    SceneLoader loader(source);
    EXPECT_FALSE(loader.Load(scene(), "a.json"));
    // The error belongs to b.json, as that file holds the include that closes the loop; the
    // message gives the chain from the first file.
    EXPECT_EQ(loader.Error().file, "b.json");
    EXPECT_NE(loader.Error().message.find("a.json -> b.json -> a.json"), std::string::npos);
}

// Looks at the name alone, with no folder involved. A subfolder is fine, but an empty name, an
// absolute path, a "." or ".." step, an empty step between or after slashes, a backslash, a space
// and a leading "~" are all refused.
TEST(ContentDirectory, OnlyPlainNamesInsideTheFolderAreRead) {
    struct Case {
        const char* name;
        bool safe;
    };
    const Case cases[] = {
        {"kitchen.json", true},  {"shared/records.json", true}, {"", false},
        {"/etc/passwd", false},  {"../kitchen.json", false},    {"a/../../b", false},
        {"a//b.json", false},    {"./a.json", false},           {"a/", false},
        {"C:\\\\x.json", false}, {"a b.json", false},           {"~/x.json", false}};
    for (const Case& c : cases)
        EXPECT_EQ(engine::ContentDirectory::IsSafeName(c.name), c.safe) << c.name;
}

// Reading from the folder on disk: links are followed only while they stay inside it, and
// only files of a sane size are read.
TEST(ContentDirectory, ReadsOnlyFilesThatStayInsideTheFolderAndFitTheLimit) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder. Ids are
    // reused, so leftovers under this name are removed first.
    const fs::path base =
        fs::temp_directory_path() / ("stovenic-content-dir-" + std::to_string(::getpid()));
    fs::remove_all(base);
    const fs::path root = base / "content";
    fs::create_directories(root / "shared");
    fs::create_directories(base / "outside");
    std::ofstream(root / "kitchen.json") << "{}";
    std::ofstream(root / "shared" / "records.json") << R"({"records": []})";
    std::ofstream(base / "outside" / "secret.json") << R"({"secret": 1})";
    // A relative link target is resolved from the folder the link is in, so this one leads to
    // shared/records.json inside the content folder.
    fs::create_symlink("shared/records.json", root / "inside-link.json");
    fs::create_symlink(base / "outside" / "secret.json", root / "outside-link.json");
    // From content/shared, two steps up reach `base`, so this relative link ends in the outside
    // folder.
    fs::create_symlink("../../outside/secret.json", root / "shared" / "climbing-link.json");
    // Here the link is a folder in the middle of the path. The file at the end,
    // elsewhere/secret.json, is an ordinary one, so looking at the last step alone would miss it.
    fs::create_directory_symlink(base / "outside", root / "elsewhere");
    // A folder with a file's name, which exists but cannot be read as content.
    fs::create_directory(root / "folder.json");
    std::ofstream(root / "huge.json").close();
    // The file is created empty and then grown to the wanted size, so there is no need to write 8
    // MiB by hand. The limit is 8 x 1048576 = 8388608 bytes; this file has one more.
    fs::resize_file(root / "huge.json", engine::ContentSource::kMaxFileBytes + 1);
    std::ofstream(root / "largest.json").close();
    // Exactly at the limit, which must still be read. Its bytes are not JSON, but the folder only
    // hands over text and does not parse it.
    fs::resize_file(root / "largest.json", engine::ContentSource::kMaxFileBytes);

    struct Case {
        const char* name;
        const char* problem;  // nullptr: read
    };
    const Case cases[] = {
        {"kitchen.json", nullptr},
        {"inside-link.json", nullptr},
        {"largest.json", nullptr},
        {"outside-link.json", "leads outside the content folder"},
        {"shared/climbing-link.json", "leads outside the content folder"},
        {"elsewhere/secret.json", "leads outside the content folder"},
        {"folder.json", "is not a file"},
        {"huge.json", "holds 8388609 bytes, more than the 8 MiB a content file may hold"},
        {"nowhere.json", "cannot find"},
    };
    const engine::ContentDirectory content(root);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = "old";
        std::string error;
        const bool read = content.Read(c.name, text, error);
        EXPECT_EQ(read, c.problem == nullptr) << error;
        if (c.problem) {
            EXPECT_NE(error.find(c.problem), std::string::npos) << error;
            // The quotes are part of the search: a message may well give the file name
            // secret.json, but the quoted key appears only in that file's content.
            EXPECT_EQ(error.find("\"secret\""), std::string::npos) << "nothing outside is read";
        }
    }
    std::string text;
    std::string error;
    // Reads through the inner link once more to check that the text is that of the file it points
    // to.
    ASSERT_TRUE(content.Read("inside-link.json", text, error));
    EXPECT_EQ(text, R"({"records": []})");
    fs::remove_all(base);
}

TEST_F(SceneLoaderTest, AGivenTextOverTheSizeLimitIsRefused) {
    // Valid JSON padded with spaces, so its size is the only reason to refuse it. The text is
    // handed over directly rather than read from a source, which shows that the limit holds on
    // this path too.
    std::string text = R"({"objects": []})";
    text.resize(engine::ContentSource::kMaxFileBytes + 1, ' ');
    EXPECT_FALSE(Load(text));
    EXPECT_EQ(error,
              "test.json: the file holds 8388609 bytes, more than the 8 MiB a content file "
              "may hold");
}

// The build-list entry reads from the folder on disk and reports through the world's scene load.
class SceneLoaderEntryTest : public testsupport::WorldFixture {
  protected:
    SceneLoaderEntryTest() {
        dir = std::filesystem::temp_directory_path() /
              ("stovenic-content-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        // Neither file exists yet; each test writes them before it loads. An entry therefore has
        // to read its file when the scene is loaded, not when the list is set.
        world.SetBuildList({SceneLoader::Entry("Good", dir, "good.json"),
                            SceneLoader::Entry("Bad", dir, "bad.json")});
    }
    ~SceneLoaderEntryTest() override { std::filesystem::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next load.
    void Write(const char* name, const char* text) { std::ofstream(dir / name) << text; }

    std::filesystem::path dir;
};

TEST_F(SceneLoaderEntryTest, LoadsTheFileNamedByTheBuildListAndRefusesABrokenOne) {
    Write("good.json",
          R"({"objects": [{"name": "Chef", "components": [{"type": "ContentTestPart"}]}]})");
    // "speed" is a float field, and true must not be taken as 1.
    Write("bad.json", R"({"objects": [{"name": "Chef", "components": [{"type": "ContentTestPart",
        "fields": {"speed": true}}]}]})");
    ASSERT_TRUE(world.LoadSceneNow("Good"));
    ASSERT_NE(scene().FindObject("Chef"), nullptr);
    EXPECT_EQ(g_creations, 1);

    EXPECT_FALSE(world.LoadSceneNow("Bad"));
    // The Chef from Good is gone as well: a failed load does not bring back the scene that was
    // there before.
    EXPECT_EQ(scene().ObjectCount(), 0u);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    // The log is not cleared in this test, so the newest entry is the one to check.
    EXPECT_NE(log.Entries().back().text.find(
                  "bad.json: object \"Chef\", component ContentTestPart, field \"speed\""),
              std::string::npos)
        << log.Entries().back().text;

    // Good loaded a moment ago, but with its file gone it has to fail, which shows that its text
    // is read from disk on each load and not kept from the first.
    std::filesystem::remove(dir / "good.json");
    EXPECT_FALSE(world.LoadSceneNow("Good"));
    EXPECT_NE(log.Entries().back().text.find("cannot find"), std::string::npos);
}

}  // namespace
