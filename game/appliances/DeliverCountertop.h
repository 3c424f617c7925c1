#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/event/Event.h"
#include "engine/gfx/ParticleEffect.h"
#include "engine/math/Vec3.h"
#include "game/model/IPickable.h"
#include "game/model/Interactable.h"

namespace Stovenic::Appliances {

class Plate;

// Where plates leave the kitchen. A plate dropped here is announced to the game, celebrated
// with stars and a sound and sent out of sight; a bare ingredient is refused with a hint that a
// plate is needed. The counter itself never holds anything.
class DeliverCountertop : public Model::Interactable {
  public:
    using PlateDropped = engine::Event<Plate*>;
    using PlateMissing = engine::Event<>;

    // A plate was handed in; subscribers run before the plate is sent away.
    static inline PlateDropped OnPlateDropped;
    // A bare ingredient was offered.
    static inline PlateMissing OnPlateMissing;
    // A buzz on phones when a plate is handed in.
    static constexpr int DeliveryVibrationMs = 60;

    // Where a handed-in plate waits while it is away from the kitchen.
    static constexpr engine::Vec3 FarAwayPosition{10000.0f, 10000.0f, 10000.0f};

    // Authored.
    engine::Handle<engine::ParticleEffect> starParticle;
    engine::Handle<engine::AudioClip> positiveFeedbackAudio;

    bool TryToDropIntoSlot(Model::IPickable* pickableToDrop) override;
    Model::IPickable* TryToPickUpFromSlot(Model::IPickable* playerHoldPickable) override;

  protected:
    void OnCreate() override;

  private:
    bool HandIn(Plate& plate);
    void PlayPositiveFeedback();
};

}  // namespace Stovenic::Appliances
