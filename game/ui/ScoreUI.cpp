/*
 * Shows the running score and animates each change of it, driven by three static GameManager
 * events. The panel's own CanvasGroup fades the whole display in at level start and out at time
 * over, while a second group fades just the popup. OnCreate must record the popup's authored
 * position before the first change, because each popup restarts from there. A score update writes
 * the total at once and then hands the delta to ScrollAndFadeText.
 */
#include "game/ui/ScoreUI.h"

#include <charconv>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenChain.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiTweens.h"
#include "engine/world/World.h"
#include "game/managers/GameManager.h"

namespace Stovenic::UI {

using engine::Ease;
using engine::TransformTweens;
using Managers::GameManager;

namespace {

constexpr float PanelFadeSeconds = 1.0f;
constexpr float ChangeShownSeconds = 2.0f;
constexpr float PopSeconds = 0.2f;
constexpr float PopScale = 1.2f;
// A local Y to end at, not a distance: a label authored at 50 rises by 150.
constexpr float RiseToLocalY = 200.0f;

}  // namespace

void ScoreUI::OnCreate() {
    if (engine::TextLabel* animated = scoreAnimatedText.Get())
        _initialAnimatedTextLocalPosition = animated->transform()->LocalPosition();
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    // Alpha 0 hides the panel but leaves the object active, so it still receives the level start
    // that fades it in.
    if (engine::CanvasGroup* group = _canvasGroup.Get())
        group->SetAlpha(0.0f);
    else
        engine::Log::ErrorAt(gameObject(), "[ScoreUI] Needs a CanvasGroup on its own object");
}

// The events are static and not tied to this object, so OnDisable has to remove the same three
// handlers.
void ScoreUI::OnEnable() {
    GameManager::OnScoreUpdate.Add<&ScoreUI::HandleScoreUpdate>(this);
    GameManager::OnLevelStart.Add<&ScoreUI::HandleLevelStart>(this);
    GameManager::OnTimeIsOver.Add<&ScoreUI::HandleTimeOver>(this);
}

void ScoreUI::OnDisable() {
    GameManager::OnScoreUpdate.Remove<&ScoreUI::HandleScoreUpdate>(this);
    GameManager::OnLevelStart.Remove<&ScoreUI::HandleLevelStart>(this);
    GameManager::OnTimeIsOver.Remove<&ScoreUI::HandleTimeOver>(this);
}

void ScoreUI::HandleScoreUpdate(int score, int delta) {
    // A report without a change leaves the total's label alone too, not just the popup.
    if (delta == 0) return;
    // Room enough for a 32-bit int: -2147483648 takes 11 characters. to_chars writes no
    // terminator, so the length comes from the returned pointer. It adds no plus sign either: a
    // gain of 20 reads "20", a loss "-20".
    char buffer[16];
    if (engine::TextLabel* base = scoreBaseText.Get()) {
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, score);
        base->SetText({buffer, static_cast<std::size_t>(written.ptr - buffer)});
    }
    const bool loss = delta < 0;
    const engine::Color fill = loss ? negativeColorOutline : positiveColorOutline;
    const engine::Color outline = loss ? negativeColorBase : positiveColorBase;
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, delta);
    // The change is filled with the pair's outline field and outlined with its base field.
    ScrollAndFadeText({buffer, static_cast<std::size_t>(written.ptr - buffer)}, fill, outline,
                      ChangeShownSeconds);
}

void ScoreUI::HandleLevelStart() { FadeTo(1.0f); }

void ScoreUI::HandleTimeOver() { FadeTo(0.0f); }

void ScoreUI::FadeTo(float alpha) {
    if (engine::CanvasGroup* group = _canvasGroup.Get())
        GetWorld().Tweens().Start(
            engine::UiTweens::Alpha(*group, alpha, PanelFadeSeconds, Ease::Smooth));
}

void ScoreUI::ScrollAndFadeText(std::string_view textToDisplay, engine::Color baseColor,
                                engine::Color outlineColor, float timeToDisplayInSeconds) {
    engine::TextLabel* label = scoreAnimatedText.Get();
    if (!label) return;
    engine::Transform& t = *label->transform();
    // The last popup left the label raised and faded out, so position and alpha are set back
    // before the new text goes in.
    t.SetLocalPosition(_initialAnimatedTextLocalPosition);
    engine::CanvasGroup* group = scoreAnimatedCanvasGroup.Get();
    if (group) group->SetAlpha(1.0f);
    label->SetText(textToDisplay);
    label->SetFillColor(baseColor);
    label->SetOutlineColor(outlineColor);

    // Pop, then settle, rise and fade together.
    engine::TweenChain chain(GetWorld().Tweens(), *this);
    // The pop takes 0.2 s. The 0.2 s settle and the 2 s rise and fade then start together, so a
    // change is gone after about 2.2 s.
    chain
        .Add(TransformTweens::LocalScale(t, {PopScale, PopScale, PopScale}, PopSeconds,
                                         Ease::Decelerate))
        .Join()
        .Add(TransformTweens::LocalScale(t, {1.0f, 1.0f, 1.0f}, PopSeconds, Ease::Smooth))
        .Add(
            TransformTweens::LocalPositionY(t, RiseToLocalY, timeToDisplayInSeconds, Ease::Smooth));
    // The group is optional: without it the text still pops and rises but does not fade.
    if (group)
        chain.Add(engine::UiTweens::Alpha(*group, 0.0f, timeToDisplayInSeconds, Ease::Smooth));
}

}  // namespace Stovenic::UI

using Stovenic::UI::ScoreUI;

STOVENIC_REGISTER_COMPONENT(ScoreUI, "ScoreUI") {
    t.Field("scoreBaseText", &ScoreUI::scoreBaseText);
    t.Field("scoreAnimatedText", &ScoreUI::scoreAnimatedText);
    t.Field("scoreAnimatedCanvasGroup", &ScoreUI::scoreAnimatedCanvasGroup);
    t.Field("positiveColorOutline", &ScoreUI::positiveColorOutline);
    t.Field("positiveColorBase", &ScoreUI::positiveColorBase);
    t.Field("negativeColorOutline", &ScoreUI::negativeColorOutline);
    t.Field("negativeColorBase", &ScoreUI::negativeColorBase);
}
