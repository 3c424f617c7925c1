/*
 * Switches off each canvas that holds a joystick, then has ControlHints show the hints for the
 * device in use.
 */
#include "app/desktop/DesktopHud.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/KeepClear.h"
#include "game/ui/ControlHints.h"

namespace desktop {

void DesktopHud::Apply(engine::Scene& scene, bool gamepad) {
    std::vector<engine::Joystick*> sticks;
    scene.FindAll(sticks);
    for (engine::Joystick* stick : sticks) {
        engine::Canvas* canvas = engine::Canvas::Of(*stick->gameObject());
        // A joystick outside a canvas is left as it is. Two joysticks on one canvas simply repeat
        // the same steps with the same result.
        if (!canvas) continue;
        std::vector<engine::KeepClear*> marks;
        // Hiding the canvas is not relied on to free its room; each mark is disabled as well.
        canvas->GetComponentsInChildren(marks, true);
        for (engine::KeepClear* mark : marks) mark->SetEnabled(false);
        canvas->gameObject()->SetActive(false);
    }
    Stovenic::UI::ControlHints::Show(scene, gamepad ? Stovenic::UI::ControlHints::Device::Gamepad
                                                    : Stovenic::UI::ControlHints::Device::Keyboard);
}

}  // namespace desktop
