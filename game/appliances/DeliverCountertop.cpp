/*
 * Accepts plates for delivery and signals the rest of the game through two static events, which
 * all such counters share. A plate is set on the counter, announced, celebrated and then moved far
 * away, in that order. Nothing is kept, so picking up yields nothing.
 */
#include "game/appliances/DeliverCountertop.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/haptics/Haptics.h"
#include "engine/math/Quat.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/world/World.h"
#include "game/appliances/Plate.h"
#include "game/model/Ingredient.h"

namespace Stovenic::Appliances {

void DeliverCountertop::OnCreate() { Interactable::OnCreate(); }

bool DeliverCountertop::TryToDropIntoSlot(Model::IPickable* pickableToDrop) {
    if (!pickableToDrop) return false;
    if (auto* plate = dynamic_cast<Plate*>(pickableToDrop)) return HandIn(*plate);
    // Only an ingredient raises the hint; other items and null are refused silently.
    if (dynamic_cast<Model::Ingredient*>(pickableToDrop)) OnPlateMissing.Raise();
    return false;
}

// Every plate is taken, whatever it carries and however clean it is: judging it is the game
// manager's business.
bool DeliverCountertop::HandIn(Plate& plate) {
    engine::Transform* plateTransform = plate.transform();
    // The plate is detached first, so it no longer follows whoever carried it.
    plateTransform->SetParent(nullptr, true);
    engine::Transform* point = Slot() ? Slot() : transform();
    plateTransform->SetPositionAndRotation(point->Position(), engine::Quat::Identity());
    // Subscribers see the plate while it is still at the counter. A position they set during this
    // call is overwritten by the move below.
    OnPlateDropped.Raise(&plate);
    PlayPositiveFeedback();
    plateTransform->SetPosition(FarAwayPosition);
    return true;
}

Model::IPickable* DeliverCountertop::TryToPickUpFromSlot(Model::IPickable*) { return nullptr; }

// A missing star effect skips only the stars; the sound and vibration still come.
void DeliverCountertop::PlayPositiveFeedback() {
    if (engine::ParticleEffect* stars = starParticle.Get()) stars->Play();
    GetWorld().Audio().PlayOneShot(positiveFeedbackAudio.Get(), 1.0f);
    GetWorld().Vibration().Vibrate(DeliveryVibrationMs);
}

}  // namespace Stovenic::Appliances

using Stovenic::Appliances::DeliverCountertop;

STOVENIC_REGISTER_COMPONENT(DeliverCountertop, "DeliverCountertop") {
    t.Base<Stovenic::Model::Interactable>();
    t.Field("starParticle", &DeliverCountertop::starParticle);
    t.Field("positiveFeedbackAudio", &DeliverCountertop::positiveFeedbackAudio);
}
