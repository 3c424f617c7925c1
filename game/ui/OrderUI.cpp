/*
 * Ties one card to one order and turns that order's events into tweens and coroutine steps. Setup
 * has to run before SlideInSpawn, because it parks the root off-screen where the slide begins. The
 * root carries the card's place in the row, while the face (basePanel) takes the tilt, shake,
 * swing, squash and fly-up, so the row can regroup while a face is moving. A delivery awaits the
 * flash, starts the fly-up and then drops the subscription and the rest of the arrival; an expiry
 * stops the shake and flashes, but stays subscribed.
 */
#include "game/ui/OrderUI.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/gfx/MaterialTweens.h"
#include "engine/log/Log.h"
#include "engine/math/Quat.h"
#include "engine/random/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/routine/TaskScheduler.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenChain.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiTweens.h"
#include "engine/world/World.h"

namespace Stovenic::UI {

using engine::Ease;
using engine::TransformTweens;
using engine::UiTweens;

namespace {

// Added to the screen width for the parked X: a width of 1920 puts a waiting card at 2220.
constexpr float OffScreenMargin = 300.0f;
constexpr float MaxTiltDegrees = 45.0f;
constexpr float SwingDegrees = 10.0f;
// The same step in two units, one for the delay and one for the tint tween. Change both together,
// or a tint is overtaken by the next one or ends early.
constexpr int FlashStepMs = 200;
constexpr float FlashStepSeconds = 0.2f;
constexpr float ShakeOffset = 7.0f;
// A position, not a distance. Deactivate restores the authored one.
constexpr float BottomPanelDroppedY = -75.0f;
constexpr float FlyUpLocalY = 400.0f;

engine::Quat AboutZ(float degrees) { return engine::Quat::Euler(0.0f, 0.0f, degrees); }

}  // namespace

// The strip's authored position has to be read here, before an arrival moves it, since Deactivate
// puts the strip back there.
void OrderUI::OnCreate() {
    rootRectTransform = GetComponent<engine::RectTransform>();
    if (!rootRectTransform)
        engine::Log::ErrorAt(gameObject(), "[OrderUI] Needs a RectTransform on its own object");
    if (engine::Slider* bar = slider.Get()) _sliderFillImage = bar->FillImage();
    if (engine::RectTransform* strip = bottomPanel.Get())
        _bottomPanelInitialAnchoredPosition = strip->AnchoredPosition();
    DuplicateMaterial();
}

// The order's events were given this card as their target, so they must let go of it before it is
// gone.
void OrderUI::OnDestroy() { UnsubscribeEvents(); }

void OrderUI::DuplicateMaterial() {
    std::vector<engine::Image*> found;
    GetComponentsInChildren<engine::Image>(found, false);
    images.assign(found.begin(), found.end());
    if (found.empty()) return;
    // The first image's material stands for all of them; the other images lose their own. The copy
    // keeps a flash on this card from tinting other cards, and _uiMaterial keeps ownership of it.
    const engine::Material* shared = found.front()->GetMaterial();
    _uiMaterial = shared ? shared->Clone() : std::make_unique<engine::Material>();
    for (engine::Image* image : found) image->SetMaterial(_uiMaterial.get());
}

float OrderUI::SizeDeltaX() const {
    const engine::RectTransform* root = rootRectTransform.Get();
    return root ? root->SizeDeltaX() : 0.0f;
}

bool OrderUI::IsDeliveredSequenceRunning() const {
    return !_deliveredSequence.IsCompleted() || GetWorld().Tweens().IsRunning(_slideUp);
}

void OrderUI::Setup(Model::Order* order) {
    if (!order) return;
    UnsubscribeEvents();  // a card follows one order at a time
    _order = order;
    if (engine::RectTransform* root = rootRectTransform.Get()) {
        root->SetAnchoredPosition({GetWorld().ScreenWidth() + OffScreenMargin, 0.0f});
        // The panel spaces the row by this width, so cards of 190 rest at 0, 190, 380 and so on.
        root->SetSizeDelta({UIWidth, root->SizeDeltaY()});
    }
    if (engine::RectTransform* face = basePanel.Get()) {
        engine::Transform& t = *face->transform();
        t.SetLocalRotation(AboutZ(GetWorld().GetRandom().Range(-MaxTiltDegrees, MaxTiltDegrees)));
        // The 1.1 scale that SlideUp leaves is not reset here; the squash in SlideInSpawn ends at
        // 1.
        t.SetLocalPosition({t.LocalPosition().x, 0.0f, 0.0f});  // back from an earlier fly-up
    }
    if (engine::Image* picture = orderImage.Get())
        picture->SetSprite(order->OrderData() ? order->OrderData()->sprite.Get() : nullptr);
    // The divisor for HandleUpdatedCountdown, so it is stored before the card subscribes.
    _initialRemainingTime = order->InitialRemainingTime();
    ShowIngredients(*order);
    SubscribeEvents();
}

void OrderUI::ShowIngredients(const Model::Order& order) {
    const auto& ingredients = order.Ingredients();
    if (ingredients.size() > ingredientImages.size())
        engine::Log::WarningAt(gameObject(), "[OrderUI] The card has ", ingredientImages.size(),
                               " ingredient images; the recipe has ", ingredients.size());
    // The shorter list sets the limit: five ingredients on a card with four images show the first
    // four. An empty handle on either side skips its slot without shifting the others.
    for (std::size_t i = 0; i < ingredients.size() && i < ingredientImages.size(); ++i) {
        engine::Image* image = ingredientImages[i].Get();
        const Data::IngredientData* ingredient = ingredients[i].Get();
        if (image && ingredient) image->SetSprite(ingredient->sprite.Get());
    }
}

void OrderUI::SubscribeEvents() {
    Model::Order* order = _order.Get();
    if (!order) return;
    order->OnDelivered.Add<&OrderUI::HandleDelivered>(this);
    order->OnAlertTime.Add<&OrderUI::HandleAlertTime>(this);
    order->OnExpired.Add<&OrderUI::HandleExpired>(this);
    order->OnUpdatedCountdown.Add<&OrderUI::HandleUpdatedCountdown>(this);
    // Kept apart from _order because Deactivate ends the subscription while Order() must still
    // return the delivered order: the panel reads its delivered state to move the card to the
    // pool.
    _subscribedOrder = order;
}

// Can be called repeatedly: the handle is cleared first, so a second call finds no order and does
// nothing.
void OrderUI::UnsubscribeEvents() {
    Model::Order* order = _subscribedOrder.Get();
    _subscribedOrder.Reset();
    if (!order) return;
    order->OnDelivered.Remove<&OrderUI::HandleDelivered>(this);
    order->OnAlertTime.Remove<&OrderUI::HandleAlertTime>(this);
    order->OnExpired.Remove<&OrderUI::HandleExpired>(this);
    order->OnUpdatedCountdown.Remove<&OrderUI::HandleUpdatedCountdown>(this);
}

void OrderUI::SlideInSpawn(float desiredX) {
    // Stored even if the slide cannot run, because the panel places the next card from this target
    // and not from the position on screen.
    _currentAnchorX = desiredX;
    engine::RectTransform* root = rootRectTransform.Get();
    engine::RectTransform* face = basePanel.Get();
    if (!root || !face) return;
    engine::Transform& faceTransform = *face->transform();
    // Slide in; straighten with the pop; squash and settle; after a pause drop the strip.
    engine::TweenChain chain(GetWorld().Tweens(), *this);
    // Join holds back what follows until the earlier steps are done. The slide takes 1 s, the
    // straightening 1 s, the squash and settle 0.25 s and the pause 1.25 s, so the strip drops
    // about 3.5 s after the start.
    chain.Add(UiTweens::AnchoredX(*root, desiredX, 1.0f, Ease::Decelerate))
        .Join()
        .Sound(popAudio.Get())
        .Add(TransformTweens::LocalRotation(faceTransform, engine::Quat::Identity(), 1.0f,
                                            Ease::Decelerate))
        .Then(TransformTweens::LocalScaleXY(faceTransform, {0.8f, 1.0f}, 0.125f, Ease::Elastic))
        .Then(TransformTweens::LocalScaleXY(faceTransform, {1.0f, 1.0f}, 0.125f, Ease::Smooth))
        .Join()
        .Wait(1.25f)
        .Join()
        .Sound(notificationAudio.Get());
    if (engine::RectTransform* strip = bottomPanel.Get())
        chain.Add(UiTweens::AnchoredY(*strip, BottomPanelDroppedY, 0.3f, Ease::Bounce));
    _arrival = chain.Handle();
}

void OrderUI::SlideLeft(float desiredX) {
    _currentAnchorX = desiredX;
    if (engine::RectTransform* root = rootRectTransform.Get())
        GetWorld().Tweens().Start(UiTweens::AnchoredX(*root, desiredX, 0.5f, Ease::Decelerate));
}

void OrderUI::HandleUpdatedCountdown(float remainingTime) {
    engine::Slider* bar = slider.Get();
    if (!bar) return;
    // With 45 s left of 60 the value is 0.75. The colour is then read from the bar's own value, so
    // it matches what the bar shows after clamping.
    bar->SetValue(remainingTime / _initialRemainingTime);  // held inside the authored range
    if (engine::Image* fill = _sliderFillImage.Get())
        fill->SetColor(sliderGradient.Evaluate(bar->Value()));
}

void OrderUI::HandleAlertTime(Model::Order*) { StartShake(); }

void OrderUI::StartShake() {
    // Raised before the call, because ShakeAsync ends at once if it reads a lowered flag.
    _shake = true;
    _shakeLoop = ShakeAsync();
}

// Only lowers the flag. A cycle under way plays out, so the loop can last up to 600 ms longer.
void OrderUI::StopShake() { _shake = false; }

engine::Task OrderUI::ShakeAsync() {
    // The flag is read before each cycle; a cycle lasts as long as the pause after it.
    while (_shake) {
        // The three legs take 0.15 + 0.3 + 0.15 = 0.6 s, equal to ShakeIntervalTimeMs. Change them
        // together, or cycles overlap or pause in between.
        if (engine::RectTransform* face = basePanel.Get())
            engine::TweenChain(GetWorld().Tweens(), *this)
                .Add(UiTweens::AnchoredX(*face, -ShakeOffset, 0.15f, Ease::Smooth))
                .Then(UiTweens::AnchoredX(*face, ShakeOffset, 0.3f, Ease::Smooth))
                .Then(UiTweens::AnchoredX(*face, 0.0f, 0.15f, Ease::Smooth));
        co_await engine::Delay{ShakeIntervalTimeMs};
    }
    if (engine::RectTransform* face = basePanel.Get())
        GetWorld().Tweens().Start(UiTweens::AnchoredX(*face, 0.0f, 0.15f, Ease::Smooth));
}

void OrderUI::HandleExpired(Model::Order*) {
    StopShake();
    _expiredFlash = RotateAlertBasePanelAsync(engine::Color::Red(), buzzerAudio);
}

void OrderUI::HandleDelivered(Model::Order* order) {
    // The task is stored so that IsDeliveredSequenceRunning can tell when it has ended.
    _deliveredSequence = HandleDeliveredAsync(order);
}

engine::Task OrderUI::HandleDeliveredAsync(Model::Order*) {
    // Awaited, so the face flies up only after both green blinks. The empty clip handle keeps this
    // flash silent.
    co_await RotateAlertBasePanelAsync(engine::Color::Green(), {});
    SlideUp();
    Deactivate();
}

engine::Task OrderUI::RotateAlertBasePanelAsync(engine::Color flickerColor,
                                                engine::Handle<engine::AudioClip> audioClip) {
    // Started, not awaited: the swing lasts 4 x 0.2 + 0.1 = 0.9 s beside a flash of 4 x 200 ms, so
    // it ends slightly after the flash. The clip sounds when the flash is over.
    SwingBasePanel();
    for (int blink = 0; blink < 2; ++blink) {
        TintMaterial(flickerColor);
        co_await engine::Delay{FlashStepMs};
        TintMaterial(engine::Color::White());
        co_await engine::Delay{FlashStepMs};
    }
    if (const engine::AudioClip* clip = audioClip.Get()) GetWorld().Audio().PlayOneShot(clip, 1.0f);
}

void OrderUI::SwingBasePanel() {
    engine::RectTransform* face = basePanel.Get();
    if (!face) return;
    engine::Transform& t = *face->transform();
    engine::TweenChain(GetWorld().Tweens(), *this)
        .Add(TransformTweens::LocalRotation(t, AboutZ(SwingDegrees), 0.2f, Ease::Smooth))
        .Then(TransformTweens::LocalRotation(t, AboutZ(-SwingDegrees), 0.2f, Ease::Smooth))
        .Then(TransformTweens::LocalRotation(t, AboutZ(SwingDegrees), 0.2f, Ease::Smooth))
        .Then(TransformTweens::LocalRotation(t, AboutZ(-SwingDegrees), 0.2f, Ease::Smooth))
        .Then(TransformTweens::LocalRotation(t, engine::Quat::Identity(), 0.1f, Ease::Smooth));
}

void OrderUI::TintMaterial(engine::Color color) {
    if (!_uiMaterial) return;
    GetWorld().Tweens().Start(engine::MaterialTweens::TweenColor(
        *_uiMaterial, engine::Material::ColorId(), color, FlashStepSeconds, Ease::Smooth));
}

void OrderUI::SlideUp() {
    engine::RectTransform* face = basePanel.Get();
    if (!face) return;
    engine::Transform& t = *face->transform();
    engine::TweenChain chain(GetWorld().Tweens(), *this);
    chain.Add(TransformTweens::LocalScaleXY(t, {1.1f, 1.1f}, 0.3f, Ease::Bounce))
        .Then(TransformTweens::LocalPositionY(t, FlyUpLocalY, 0.5f, Ease::Decelerate));
    // Kept for IsDeliveredSequenceRunning, which holds the card back from reuse until the face has
    // risen.
    _slideUp = chain.Handle();
}

// The object stays active and _order stays set; the fly-up just started by SlideUp goes on.
void OrderUI::Deactivate() {
    StopShake();
    UnsubscribeEvents();
    if (engine::RectTransform* strip = bottomPanel.Get())
        strip->SetAnchoredPosition(_bottomPanelInitialAnchoredPosition);
    // What is left of the arrival (the strip's drop, its sounds) belongs to the old order.
    engine::TweenSystem& tweens = GetWorld().Tweens();
    // An order delivered 1 s after the card's arrival began gets here at about 1.8 s, before the
    // strip's drop at 3.5 s. Left alone, the chain would lower the strip that was just put back.
    if (tweens.IsRunning(_arrival)) tweens.Kill(_arrival);
}

}  // namespace Stovenic::UI

using Stovenic::UI::OrderUI;

// Only the authored fields are listed; OnCreate finds or builds the rest.
STOVENIC_REGISTER_COMPONENT(OrderUI, "OrderUI") {
    t.Field("basePanel", &OrderUI::basePanel);
    t.Field("bottomPanel", &OrderUI::bottomPanel);
    t.Field("orderImage", &OrderUI::orderImage);
    t.Field("slider", &OrderUI::slider);
    t.Field("ingredientImages", &OrderUI::ingredientImages);
    t.Field("popAudio", &OrderUI::popAudio);
    t.Field("notificationAudio", &OrderUI::notificationAudio);
    t.Field("buzzerAudio", &OrderUI::buzzerAudio);
    t.Field("sliderGradient", &OrderUI::sliderGradient);
}
