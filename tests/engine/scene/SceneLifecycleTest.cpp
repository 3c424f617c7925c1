#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/time/ManualClock.h"
#include "engine/world/World.h"

namespace {

using engine::Component;

struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
    void OnCreate() override { log->push_back("create"); }
    void OnEnable() override { log->push_back("enable"); }
    void OnFirstFrame() override { log->push_back("first"); }
    void OnFrame() override { log->push_back("frame"); }
    void OnDisable() override { log->push_back("disable"); }
    void OnDestroy() override { log->push_back("destroy"); }
};

TEST(SceneLifecycle, StepsRunInOrder) {
    engine::ManualClock clock;
    engine::World world(clock);
    std::vector<std::string> log;
    auto* go = world.GetScene().CreateObject("a");
    auto* r = go->AddComponent<Recorder>();
    (void)r;
}

}  // namespace
