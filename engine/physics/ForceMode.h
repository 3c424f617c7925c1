#pragma once

namespace engine {

// How Rigidbody::AddForce turns its argument into a change of velocity. Every mode is applied
// by the next physics step, on top of whatever velocity the body has by then.
enum class ForceMode {
    Force,           // newtons over the coming step: delta v = F * step / mass
    Acceleration,    // units/s^2 over the coming step, mass ignored: delta v = a * step
    Impulse,         // an instant push: delta v = I / mass
    VelocityChange,  // an instant change of velocity, mass ignored: delta v = value
};

}  // namespace engine
