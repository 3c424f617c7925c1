/*
 * Checks that a VersionInfo component fills its label with "v " and the build's version once its
 * object becomes active.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/TextLabel.h"
#include "engine/world/World.h"
#include "game/ui/VersionInfo.h"
#include "tests/support/WorldFixture.h"

namespace {

using Stovenic::UI::VersionInfo;

class VersionInfoTest : public testsupport::WorldFixture {};

TEST_F(VersionInfoTest, WritesTheBuildVersionWhenCreated) {
    engine::GameObject* go = scene().CreateObject("Version");
    // Kept inactive while the label is attached, so that versionInfo is already set when
    // activation triggers the write.
    go->SetActive(false);
    auto* label = go->AddComponent<engine::TextLabel>();
    label->text = "v ?";
    go->AddComponent<VersionInfo>()->versionInfo = label;
    go->SetActive(true);  // creation
    EXPECT_EQ(label->Text(), std::string("v ") + STOVENIC_VERSION);
}

}  // namespace
