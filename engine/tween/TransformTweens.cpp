/*
 * Builds tween requests for a transform out of a getter and setter pair, a property kind, a target
 * value, a duration and an ease. Whole values go through the transform's own methods; parts of a
 * value go through the small functions below, which read the whole, replace the part and write it
 * back. Building a request does not move the transform.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/scene/Transform.h"

namespace engine {

namespace {

// The cast is unchecked. It holds because Property takes a Transform and makes it the target that
// these functions are paired with.
Transform& AsTransform(Object& o) { return static_cast<Transform&>(o); }

Vec2 ScaleXY(Object& o, std::uintptr_t) {
    Vec3 s = AsTransform(o).LocalScale();
    return {s.x, s.y};
}
void SetScaleXY(Object& o, std::uintptr_t, Vec2 v) {
    Transform& t = AsTransform(o);
    // Z is read again at each write, so a change made to it elsewhere while the tween runs is
    // kept.
    Vec3 s = t.LocalScale();
    t.SetLocalScale({v.x, v.y, s.z});
}

float LocalY(Object& o, std::uintptr_t) { return AsTransform(o).LocalPosition().y; }
void SetLocalY(Object& o, std::uintptr_t, float y) {
    Transform& t = AsTransform(o);
    Vec3 p = t.LocalPosition();
    t.SetLocalPosition({p.x, y, p.z});
}

float WorldX(Object& o, std::uintptr_t) { return AsTransform(o).Position().x; }
void SetWorldX(Object& o, std::uintptr_t, float x) {
    Transform& t = AsTransform(o);
    // World Y and Z are those at the moment of the write. The point goes back through the parent,
    // so under a rotated parent local Y and Z can change too.
    Vec3 p = t.Position();
    t.SetPosition({x, p.y, p.z});
}

template <typename V>
TweenProperty<V> Property(Transform& t, const TweenPropertyKind& kind,
                          typename TweenProperty<V>::Getter get,
                          typename TweenProperty<V>::Setter set) {
    TweenProperty<V> p;
    p.target = &t;
    // Kept by address, so the kind must outlive the property, as the static constants of
    // TransformTweens do.
    p.kind = &kind;
    p.get = get;
    p.set = set;
    return p;
}

}  // namespace

TweenRequest TransformTweens::LocalScale(Transform& t, Vec3 to, float seconds, Ease ease) {
    auto p = TweenProperty<Vec3>::Members<&Transform::LocalScale, &Transform::SetLocalScale>(
        t, kLocalScale);
    return {p, to, seconds, ease};
}

TweenRequest TransformTweens::LocalScaleXY(Transform& t, Vec2 to, float seconds, Ease ease) {
    return {Property<Vec2>(t, kLocalScale, &ScaleXY, &SetScaleXY), to, seconds, ease};
}

TweenRequest TransformTweens::LocalPosition(Transform& t, Vec3 to, float seconds, Ease ease) {
    auto p = TweenProperty<Vec3>::Members<&Transform::LocalPosition, &Transform::SetLocalPosition>(
        t, kLocalPosition);
    return {p, to, seconds, ease};
}

TweenRequest TransformTweens::LocalPositionY(Transform& t, float to, float seconds, Ease ease) {
    return {Property<float>(t, kLocalPositionY, &LocalY, &SetLocalY), to, seconds, ease};
}

TweenRequest TransformTweens::Position(Transform& t, Vec3 to, float seconds, Ease ease) {
    auto p =
        TweenProperty<Vec3>::Members<&Transform::Position, &Transform::SetPosition>(t, kPosition);
    return {p, to, seconds, ease};
}

TweenRequest TransformTweens::PositionX(Transform& t, float to, float seconds, Ease ease) {
    return {Property<float>(t, kPositionX, &WorldX, &SetWorldX), to, seconds, ease};
}

TweenRequest TransformTweens::LocalRotation(Transform& t, Quat to, float seconds, Ease ease) {
    auto p = TweenProperty<Quat>::Members<&Transform::LocalRotation, &Transform::SetLocalRotation>(
        t, kLocalRotation);
    return {p, to, seconds, ease};
}

}  // namespace engine
