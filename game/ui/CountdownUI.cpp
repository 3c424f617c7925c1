/*
 * Shows the remaining level time and fades its panel in and out, driven by three GameManager
 * events. Each tick goes through FormatTimeSpan into the label; level start and time over both go
 * through FadeTo, which tweens the alpha of the CanvasGroup found in OnCreate. The handlers are
 * subscribed while the component is enabled. Text and fade are independent, so ticks still update
 * the label while the panel is transparent.
 */
#include "game/ui/CountdownUI.h"

#include <string_view>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiTweens.h"
#include "engine/world/World.h"
#include "game/managers/GameManager.h"

namespace Stovenic::UI {

using Managers::GameManager;

namespace {

constexpr float PanelFadeSeconds = 1.0f;

// "m:ss": the minutes within the hour without a leading zero, then two digits of seconds; whole
// hours are not written. Returns the used part of `buffer`.
std::string_view FormatTimeSpan(int timeRemaining, char (&buffer)[8]) {
    // The game manager never ticks below 0; a stray negative value reads as 0:00.
    const int seconds = timeRemaining > 0 ? timeRemaining : 0;
    // Example: 3725 seconds is 62 minutes, which wraps to 2, with 5 seconds left over, so the
    // result is "2:05".
    const int minutesOfHour = (seconds / 60) % 60;
    const int secondsOfMinute = seconds % 60;
    int length = 0;
    // The longest result is "59:59", five characters, so the buffer of 8 suffices. No terminator
    // is written; the returned view carries the length.
    if (minutesOfHour >= 10) buffer[length++] = static_cast<char>('0' + minutesOfHour / 10);
    buffer[length++] = static_cast<char>('0' + minutesOfHour % 10);
    buffer[length++] = ':';
    buffer[length++] = static_cast<char>('0' + secondsOfMinute / 10);
    buffer[length++] = static_cast<char>('0' + secondsOfMinute % 10);
    return {buffer, static_cast<std::size_t>(length)};
}

}  // namespace

void CountdownUI::OnCreate() {
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    // Hides by alpha and leaves the object active.
    if (engine::CanvasGroup* group = _canvasGroup.Get())
        group->SetAlpha(0.0f);
    else
        engine::Log::ErrorAt(gameObject(), "[CountdownUI] Needs a CanvasGroup on its own object");
}

void CountdownUI::OnEnable() {
    GameManager::OnCountdownTick.Add<&CountdownUI::HandleCountdownTick>(this);
    GameManager::OnLevelStart.Add<&CountdownUI::HandleLevelStart>(this);
    GameManager::OnTimeIsOver.Add<&CountdownUI::HandleTimeOver>(this);
}

// Must mirror OnEnable, or an event would keep calling a disabled component.
void CountdownUI::OnDisable() {
    GameManager::OnCountdownTick.Remove<&CountdownUI::HandleCountdownTick>(this);
    GameManager::OnLevelStart.Remove<&CountdownUI::HandleLevelStart>(this);
    GameManager::OnTimeIsOver.Remove<&CountdownUI::HandleTimeOver>(this);
}

void CountdownUI::HandleCountdownTick(int timeRemaining) {
    engine::TextLabel* label = text.Get();
    if (!label) return;
    // The formatted view points into this local array and must not be kept after the function
    // returns.
    char buffer[8];
    label->SetText(FormatTimeSpan(timeRemaining, buffer));
}

void CountdownUI::HandleLevelStart() { FadeTo(1.0f); }

void CountdownUI::HandleTimeOver() { FadeTo(0.0f); }

void CountdownUI::FadeTo(float alpha) {
    if (engine::CanvasGroup* group = _canvasGroup.Get())
        GetWorld().Tweens().Start(
            engine::UiTweens::Alpha(*group, alpha, PanelFadeSeconds, engine::Ease::Smooth));
}

}  // namespace Stovenic::UI

STOVENIC_REGISTER_COMPONENT(Stovenic::UI::CountdownUI, "CountdownUI") {
    t.Field("text", &Stovenic::UI::CountdownUI::text);
}
