#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// An animation controller: named parameters that the game sets and the renderer's animation
// reads. Parameters are addressed by id (StringToHash, computed once) or by name; one that was
// never set reads as 0 / false.
//
// A trigger stays set until the animation consumes it (ConsumeTrigger) or the game resets it;
// TriggerCount counts every SetTrigger, so a trigger fired twice before the animation looked is
// still seen twice.
class Animator : public Component {
  public:
    enum class ParameterKind : std::uint8_t { Float, Int, Bool, Trigger };
    struct Parameter {
        int id = 0;
        ParameterKind kind = ParameterKind::Float;
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;
        bool triggerSet = false;
        int triggerCount = 0;
    };

    // Room for this many parameters is made at once, so setting one for the first time during
    // play needs no memory.
    static constexpr std::size_t kReservedParameters = 8;

    Animator() { parameters_.reserve(kReservedParameters); }

    // Authored.
    std::string controller;  // the animation set the renderer plays ("chef", "crate_lid")
    float speed = 1.0f;

    // The id of a parameter name: the same name always gives the same id.
    static int StringToHash(std::string_view name);
    // The name an id was made from; empty for an id StringToHash never returned.
    static const std::string& HashName(int id);

    void SetFloat(int id, float value);
    void SetInteger(int id, int value);
    void SetBool(int id, bool value);
    void SetTrigger(int id);
    void ResetTrigger(int id);
    float GetFloat(int id) const;
    int GetInteger(int id) const;
    bool GetBool(int id) const;
    bool IsTriggerSet(int id) const;
    int TriggerCount(int id) const;
    // True once per set trigger: the animation started its transition.
    bool ConsumeTrigger(int id);

    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

    bool HasParameter(int id) const { return Find(id) != nullptr; }
    std::span<const Parameter> Parameters() const { return parameters_; }

  private:
    Parameter* Find(int id);
    const Parameter* Find(int id) const;
    Parameter& Slot(int id, ParameterKind kind);

    std::vector<Parameter> parameters_;
};

}  // namespace engine
