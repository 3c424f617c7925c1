/*
 * Shows one short message at a time over the delivery counter, set off by a delivered order with a
 * tip or by a missing plate. Both handlers end in ScrollAndFadeText, which resets the label and
 * then starts a rise and a fade of equal length. The label handle is static and so shared by all
 * instances, while the CanvasGroup belongs to the instance.
 */
#include "game/ui/DeliverCountertopUI.h"

#include <charconv>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenChain.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiTweens.h"
#include "engine/world/World.h"
#include "game/appliances/DeliverCountertop.h"
#include "game/managers/OrderManager.h"

namespace Stovenic::UI {

using engine::Ease;
using Managers::OrderManager;

namespace {

constexpr float MessageSeconds = 2.0f;
constexpr float RiseToLocalY = 100.0f;

}  // namespace

void DeliverCountertopUI::OnCreate() {
    _text = GetComponentInChildren<engine::TextLabel>(true);
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    // Neither error stops the component. Without a label no message is shown; without a
    // CanvasGroup the text still rises but does not fade.
    if (!_text)
        engine::Log::ErrorAt(gameObject(),
                             "[DeliverCountertopUI] Needs a TextLabel on its object or a child");
    if (!_canvasGroup)
        engine::Log::ErrorAt(gameObject(),
                             "[DeliverCountertopUI] Needs a CanvasGroup on its own object");
}

void DeliverCountertopUI::OnEnable() {
    OrderManager::OnOrderDelivered.Add<&DeliverCountertopUI::HandleOrderDelivered>(this);
    Appliances::DeliverCountertop::OnPlateMissing.Add<&DeliverCountertopUI::HandlePlateMissing>(
        this);
}

// Removes the same method and object pairs that OnEnable added; the two lists must stay in step.
void DeliverCountertopUI::OnDisable() {
    OrderManager::OnOrderDelivered.Remove<&DeliverCountertopUI::HandleOrderDelivered>(this);
    Appliances::DeliverCountertop::OnPlateMissing.Remove<&DeliverCountertopUI::HandlePlateMissing>(
        this);
}

void DeliverCountertopUI::HandlePlateMissing() {
    ScrollAndFadeText("NEEDS PLATE!", negativeColorBase, negativeColorOutline, MessageSeconds);
}

void DeliverCountertopUI::HandleOrderDelivered(Model::Order*, int tip) {
    // A delivery without a tip gives no message.
    if (tip == 0) return;
    // "+{0} TIP!" with the tip in place of {0}.
    char buffer[32];
    char* end = buffer;
    *end++ = '+';
    // An int takes at most 11 characters and 15 are free here, so the conversion cannot run out of
    // room. With the plus sign and the 5 characters of the suffix the text reaches 17 of 32 at
    // most. A tip of 8 gives "+8 TIP!".
    end = std::to_chars(end, buffer + 16, tip).ptr;
    for (char c : std::string_view(" TIP!")) *end++ = c;
    ScrollAndFadeText({buffer, static_cast<std::size_t>(end - buffer)}, positiveColorBase,
                      positiveColorOutline, MessageSeconds);
}

void DeliverCountertopUI::ScrollAndFadeText(std::string_view textToDisplay, engine::Color baseColor,
                                            engine::Color outlineColor,
                                            float timeToDisplayInSeconds) {
    engine::TextLabel* label = _text.Get();
    if (!label) return;
    engine::Transform& t = *label->transform();
    // The previous message left the label raised and the group transparent, so both are put back
    // before the new tweens start.
    t.SetLocalPosition({0.0f, 0.0f, 0.0f});
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (group) group->SetAlpha(1.0f);
    label->SetText(textToDisplay);
    label->SetFillColor(baseColor);
    label->SetOutlineColor(outlineColor);

    engine::TweenSystem& tweens = GetWorld().Tweens();
    if (group)
        tweens.Start(engine::UiTweens::Alpha(*group, 0.0f, timeToDisplayInSeconds, Ease::Smooth));
    // Moves the label's own transform, not this component's, from local height 0 to RiseToLocalY.
    tweens.Start(engine::TransformTweens::LocalPositionY(t, RiseToLocalY, timeToDisplayInSeconds,
                                                         Ease::Smooth));
}

}  // namespace Stovenic::UI

using Stovenic::UI::DeliverCountertopUI;

STOVENIC_REGISTER_COMPONENT(DeliverCountertopUI, "DeliverCountertopUI") {
    t.Field("positiveColorBase", &DeliverCountertopUI::positiveColorBase);
    t.Field("positiveColorOutline", &DeliverCountertopUI::positiveColorOutline);
    t.Field("negativeColorBase", &DeliverCountertopUI::negativeColorBase);
    t.Field("negativeColorOutline", &DeliverCountertopUI::negativeColorOutline);
}
