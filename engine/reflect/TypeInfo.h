/*
 * Holds the run-time description of one type: its name, kind, C++ type key, owned field accessors
 * and the factories that make instances. Registration fills it through the setters, and the const
 * methods then serve lookup, creation and copying. The base is kept as a key and looked up on use,
 * so field search and copying work over a chain of descriptions.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/reflect/FieldInfo.h"

namespace engine {

class Component;
class GameObject;
class Object;

// A registered component or record type: its name, how to make one, its authored fields.
class TypeInfo {
public:
    enum class Kind { Component, Record, Abstract };

    TypeInfo(std::string name, Kind kind, std::type_index type) : name_(std::move(name)), kind_(kind), type_(type) {}

    const std::string& Name() const { return name_; }
    Kind GetKind() const { return kind_; }
    std::type_index Type() const { return type_; }
    const TypeInfo* Base() const;

    bool CanCreate() const { return static_cast<bool>(createComponent_); }
    // Without a component factory this throws std::bad_function_call, so ask CanCreate() first.
    Component* CreateOn(GameObject& object) const { return createComponent_(object); }
    bool CanCreateRecord() const { return static_cast<bool>(createRecord_); }
    std::unique_ptr<Object> CreateRecord() const { return createRecord_(); }

    // Own fields and those of registered bases.
    const FieldInfo* FindField(std::string_view name) const;
    void ForEachField(const std::function<void(const FieldInfo&)>& fn) const;
    void CopyFields(const Object& src, Object& dst, const Remapper& remap) const;

    // Registration.
    void AddField(std::unique_ptr<FieldInfo> field) { fields_.push_back(std::move(field)); }
    // Stores just the key, so a base may register after this type; Base() gives nullptr until it
    // has.
    void SetBase(std::type_index base) { base_ = base; hasBase_ = true; }
    void SetComponentFactory(std::function<Component*(GameObject&)> f) { createComponent_ = std::move(f); }
    void SetRecordFactory(std::function<std::unique_ptr<Object>()> f) { createRecord_ = std::move(f); }

private:
    std::string name_;
    Kind kind_;
    std::type_index type_;
    // Filler value, as std::type_index has no default constructor; hasBase_ decides whether it is
    // read.
    std::type_index base_ = typeid(void);
    bool hasBase_ = false;
    std::vector<std::unique_ptr<FieldInfo>> fields_;
    std::function<Component*(GameObject&)> createComponent_;
    std::function<std::unique_ptr<Object>()> createRecord_;
};

}  // namespace engine
