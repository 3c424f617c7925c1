#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/gfx/Gradient.h"
#include "engine/gfx/Material.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/routine/Task.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/model/Order.h"

namespace Stovenic::UI {

// One order card in the HUD row: the recipe's picture, its ingredients and a bar of the time
// left. It follows its order's events: it slides in, shakes in the last ten seconds, flashes red
// at an expiry, and at the delivery flashes green, flies up and lets go of the order. The orders
// panel clones and reuses cards.
class OrderUI : public engine::Component {
  public:
    static constexpr float UIWidth = 190.0f;
    static constexpr std::int32_t ShakeIntervalTimeMs = 600;

    // Authored in the card template.
    engine::Handle<engine::RectTransform> basePanel;    // the face
    engine::Handle<engine::RectTransform> bottomPanel;  // the strip that drops out below it
    engine::Handle<engine::Image> orderImage;
    engine::Handle<engine::Slider> slider;
    std::vector<engine::Handle<engine::Image>> ingredientImages;  // in recipe order
    engine::Handle<engine::AudioClip> popAudio;
    engine::Handle<engine::AudioClip> notificationAudio;
    engine::Handle<engine::AudioClip> buzzerAudio;
    engine::Gradient sliderGradient;  // the bar's colour by the fraction of time left

    // Takes the order, parks the card off-screen to the right and follows the order's events.
    void Setup(Model::Order* order);
    // Plays the arrival towards `desiredX`, the card's place in the row.
    void SlideInSpawn(float desiredX);
    // Slides the card to `desiredX` in the row.
    void SlideLeft(float desiredX);

    // The X the card rests at or is moving to.
    float CurrentAnchorX() const { return _currentAnchorX; }
    float SizeDeltaX() const;
    Model::Order* Order() const { return _order.Get(); }
    // From a delivery until the face has flown out of view. A card in that state still animates
    // for its old order and must not be handed a new one.
    bool IsDeliveredSequenceRunning() const;

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    void SubscribeEvents();
    void UnsubscribeEvents();
    void HandleDelivered(Model::Order* order);
    void HandleAlertTime(Model::Order* order);
    void HandleExpired(Model::Order* order);
    void HandleUpdatedCountdown(float remainingTime);

    engine::Task HandleDeliveredAsync(Model::Order* order);
    engine::Task ShakeAsync();
    engine::Task RotateAlertBasePanelAsync(engine::Color flickerColor,
                                           engine::Handle<engine::AudioClip> audioClip);
    void StartShake();
    void StopShake();
    void SwingBasePanel();
    void TintMaterial(engine::Color color);
    void SlideUp();
    void Deactivate();
    void DuplicateMaterial();
    void ShowIngredients(const Model::Order& order);

    engine::Handle<engine::RectTransform> rootRectTransform;
    std::vector<engine::Handle<engine::Image>> images;
    engine::Handle<engine::Image> _sliderFillImage;
    std::unique_ptr<engine::Material> _uiMaterial;  // this card's own copy, shared by its images
    engine::Vec2 _bottomPanelInitialAnchoredPosition{};
    bool _shake = false;
    float _initialRemainingTime = 0.0f;
    float _currentAnchorX = 0.0f;
    engine::Handle<Model::Order> _order;
    engine::Handle<Model::Order> _subscribedOrder;  // whose events the card listens to, if any

    engine::Task _shakeLoop;
    engine::Task _expiredFlash;
    engine::Task _deliveredSequence;
    engine::TweenHandle _arrival;
    engine::TweenHandle _slideUp;
};

}  // namespace Stovenic::UI
