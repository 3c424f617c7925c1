/*
 * Checks how an InputActionAsset is read from JSON and how its errors are worded. Good content
 * must keep the order of maps, actions, bindings and schemes, while broken content must be refused
 * with an exact message and leave the target unchanged. Two smaller tests cover taking the device
 * out of a control path and the fields that PlayerInput registers.
 */
#include <gtest/gtest.h>

#include "engine/input/InputActionAsset.h"
#include "engine/input/PlayerInput.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

using engine::FieldCodec;
using engine::InputActionAsset;
using engine::Json;

// The assets here hold only names and strings, so the resolver is never expected to find an
// object.
struct NoObjects : engine::ReadContext {
    engine::Object* Resolve(std::string_view) override { return nullptr; }
};

TEST(InputActionAsset, ReadsMapsActionsBindingsAndSchemesInOrder) {
    const Json json = Json::parse(R"({
        "maps": [
            {"name": "PlayerControls", "actions": [
                {"name": "Move"},
                {"name": "Dash", "bindings": ["<Keyboard>/space", "<Gamepad>/buttonSouth"]}]},
            {"name": "MenuControls", "actions": [{"name": "Start@Menu", "bindings": ["<Keyboard>/enter"]}]}
        ],
        "controlSchemes": [{"name": "Keyboard", "devices": ["<Keyboard>"]}]
    })");
    InputActionAsset asset;
    NoObjects ctx;
    std::string error;
    ASSERT_TRUE(FieldCodec<InputActionAsset>::Read(asset, json, ctx, error)) << error;
    // The size checks are assertions because the lines after them index into the lists.
    ASSERT_EQ(asset.maps.size(), 2u);
    EXPECT_EQ(asset.maps[0].name, "PlayerControls");
    ASSERT_EQ(asset.maps[0].actions.size(), 2u);
    EXPECT_EQ(asset.maps[0].actions[0].name, "Move");
    // Leaving "bindings" out is allowed and gives an empty list; only a value of the wrong kind is
    // refused.
    EXPECT_TRUE(asset.maps[0].actions[0].bindings.empty());
    EXPECT_EQ(asset.maps[0].actions[1].bindings,
              (std::vector<std::string>{"<Keyboard>/space", "<Gamepad>/buttonSouth"}));
    EXPECT_EQ(asset.maps[1].actions[0].name, "Start@Menu");
    ASSERT_EQ(asset.controlSchemes.size(), 1u);
    EXPECT_EQ(asset.controlSchemes[0].devices, (std::vector<std::string>{"<Keyboard>"}));
}

TEST(InputActionAsset, BrokenContentIsRefusedWithWhatIsWrong) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Messages use an index counted from 0 until a name is known, then the name: "map 0" for a map
    // without one, but map "P", action 0 further in. The two maps named "P" also show that
    // "actions" may be left out, since the complaint is about the repeated name.
    const Case cases[] = {
        {R"([])", "expected {\"maps\": [...], \"controlSchemes\": [...]}"},
        {R"({"maps": [{"actions": []}]})", "map 0: expected a non-empty \"name\""},
        {R"({"maps": [{"name": "P", "actions": [{"name": "Dash", "bindings": "<Keyboard>/space"}]}]})",
         "map \"P\", action 0: \"bindings\" must be a list of strings"},
        {R"({"maps": [{"name": "P", "actions": [{"name": "Dash"}, {"name": "Dash"}]}]})",
         "action \"Dash\" is given twice in map \"P\""},
        {R"({"maps": [{"name": "P"}, {"name": "P"}]})", "action map \"P\" is given twice"},
        {R"({"maps": [], "schemes": []})",
         "unknown key \"schemes\" (expected \"maps\" and \"controlSchemes\")"},
        {R"({"controlSchemes": [{"name": "Pad", "devices": [1]}]})",
         "control scheme 0: \"devices\" must be a list of strings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        InputActionAsset asset;
        // A map placed in the asset beforehand reveals a reader that clears or partly fills it
        // before failing.
        asset.maps.push_back({"Kept", {}});
        NoObjects ctx;
        std::string error;
        EXPECT_FALSE(FieldCodec<InputActionAsset>::Read(asset, Json::parse(c.json), ctx, error));
        EXPECT_EQ(error, c.error);
        ASSERT_EQ(asset.maps.size(), 1u) << "a refused read leaves the field as it was";
        EXPECT_EQ(asset.maps[0].name, "Kept");
    }
}

TEST(InputActionAsset, DeviceOfAControlPath) {
    EXPECT_EQ(InputActionAsset::DeviceOf("<Gamepad>/buttonSouth"), "<Gamepad>");
    EXPECT_EQ(InputActionAsset::DeviceOf("<Keyboard>"), "<Keyboard>");
    // Without a closed pair of angle brackets at the front there is no device, so both this path
    // and the unclosed one below give an empty string.
    EXPECT_EQ(InputActionAsset::DeviceOf("space"), "");
    EXPECT_EQ(InputActionAsset::DeviceOf("<Broken/space"), "");
}

TEST(InputActionAsset, PlayerInputRegistersItsAuthoredFields) {
    const engine::TypeInfo* info = engine::TypeRegistry::Find("PlayerInput");
    ASSERT_NE(info, nullptr);
    // Asserted rather than expected, since the next line dereferences the field.
    ASSERT_NE(info->FindField("actions"), nullptr);
    EXPECT_EQ(info->FindField("actions")->TypeName(), "input actions");
    EXPECT_NE(info->FindField("defaultActionMap"), nullptr);
    EXPECT_NE(info->FindField("defaultControlScheme"), nullptr);
}

}  // namespace
