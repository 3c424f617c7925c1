#pragma once

#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace Stovenic::UI {

class LevelSelectUI;

// One level's button on the level select: its name, its stars and best score, and a click that
// asks the level select to play it.
class LevelButton : public engine::Component {
  public:
    // Authored.
    engine::Handle<LevelSelectUI> levelSelect;
    std::int32_t level = 0;  // the level's place in the campaign, from 0
    engine::Handle<engine::TextLabel> title;
    engine::Handle<engine::TextLabel> info;

    engine::Button* GetButton() const { return _button.Get(); }
    // Shows the level's state; a locked level's button cannot be pressed.
    void Show(const char* titleText, const char* infoText, bool open);

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void HandleClick();

    engine::Handle<engine::Button> _button;
};

}  // namespace Stovenic::UI
