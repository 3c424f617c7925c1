/*
 * Builds a text record of the kitchen's layout in memory, one block of lines per frame, and writes
 * it out on request. Two class-wide game events open and close the recording, so the object has to
 * exist before the level starts. Each recorded frame appends its header, the chefs and the freshly
 * collected screen layout to one growing string.
 */
#include "app/desktop/LayoutReport.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/io/AtomicFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/world/World.h"
#include "game/managers/GameManager.h"
#include "game/player/PlayerController.h"

namespace desktop {

namespace {

// Meant for numbers and short words: callers append names to the text directly, so a long name is
// not cut by the fixed buffer.
void Append(std::string& text, const char* format, auto... values) {
    char line[160];
    const int length = std::snprintf(line, sizeof line, format, values...);
    // snprintf returns the length it wanted, not the length it wrote: a 200-character result adds
    // the 159 that fit, and a negative result adds nothing.
    if (length > 0) text.append(line, std::min<std::size_t>(length, sizeof line - 1));
}

}  // namespace

LayoutReport::LayoutReport() {
    using Stovenic::Managers::GameManager;
    GameManager::OnLevelStart.Add<&LayoutReport::HandleLevelStart>(this);
    GameManager::OnTimeIsOver.Add<&LayoutReport::HandleTimeIsOver>(this);
}

// The events are class-wide and were given this object's address, so both subscriptions must end
// with it.
LayoutReport::~LayoutReport() {
    using Stovenic::Managers::GameManager;
    GameManager::OnLevelStart.Remove<&LayoutReport::HandleLevelStart>(this);
    GameManager::OnTimeIsOver.Remove<&LayoutReport::HandleTimeIsOver>(this);
}

void LayoutReport::Frame(engine::World& world) {
    if (!running_) return;
    ++frames_;
    Append(text_, "frame %.3f %.0f %.0f %s\n", world.Time().realTime, world.ScreenWidth(),
           world.ScreenHeight(), world.Cameras().IsBlending() ? "blending" : "steady");
    AddChefs(world);
    layout_.Collect(world);
    AddLayout();
}

void LayoutReport::AddChefs(engine::World& world) {
    std::vector<Stovenic::Player::PlayerController*> chefs;
    world.GetScene().FindAllActive(chefs);
    for (const Stovenic::Player::PlayerController* chef : chefs) {
        const engine::Vec3 feet = chef->transform()->Position();
        text_ += "feet ";
        Append(text_, "%.3f %.3f %s ", feet.x, feet.z, chef->IsActive() ? "active" : "idle");
        text_ += chef->gameObject()->Name();
        text_ += '\n';
    }
}

void LayoutReport::AddLayout() {
    using Stovenic::UI::ScreenLayout;
    for (const ScreenLayout::Entry& e : layout_.Entries()) {
        text_ += ScreenLayout::KindName(e.kind);
        Append(text_, " %.1f %.1f %.1f %.1f %s ", e.rect.x, e.rect.y, e.rect.width, e.rect.height,
               e.shown ? "shown" : "hidden");
        text_ += e.name;
        text_ += '\n';
    }
    for (const std::string& fault : layout_.Faults()) text_ += "fault " + fault + '\n';
}

bool LayoutReport::Write(const std::string& path, std::string& error) const {
    return engine::AtomicFile::Write(path, text_, error);
}

}  // namespace desktop
