/*
 * Switches a RectTransform between its authored layout and an upright one. The first Apply that
 * finds a RectTransform records the authored values, and later switches build on that record
 * instead of the current fields, so repeated turns do not add up.
 */
#include "engine/ui/PortraitPlacement.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
Vec2 Either(Vec2 portrait, Vec2 landscape) {
    // Only x is compared and the vector is taken whole, so an override has to give both axes.
    return portrait.x == PortraitPlacement::kUnset.x ? landscape : portrait;
}
}  // namespace

PortraitPlacement::Placement PortraitPlacement::Read(const RectTransform& rect) {
    return {rect.anchorMin, rect.anchorMax, rect.pivot, rect.anchoredPosition, rect.sizeDelta};
}

void PortraitPlacement::Write(RectTransform& rect, const Placement& p) {
    rect.anchorMin = p.anchorMin;
    rect.anchorMax = p.anchorMax;
    rect.pivot = p.pivot;
    rect.anchoredPosition = p.anchoredPosition;
    rect.sizeDelta = p.sizeDelta;
}

void PortraitPlacement::Apply(bool portrait) {
    auto* rect = GetComponent<RectTransform>();
    // Repeating the same orientation writes nothing, so changes other code makes to the rectangle
    // last until the next turn.
    if (!rect || (captured_ && portrait == portrait_)) return;
    // Has to come before the first Write, which would overwrite the authored values.
    if (!captured_) landscape_ = Read(*rect);
    captured_ = true;
    portrait_ = portrait;
    if (!portrait) {
        Write(*rect, landscape_);
        return;
    }
    Write(*rect,
          {Either(anchorMin, landscape_.anchorMin), Either(anchorMax, landscape_.anchorMax),
           Either(pivot, landscape_.pivot), Either(anchoredPosition, landscape_.anchoredPosition),
           Either(sizeDelta, landscape_.sizeDelta)});
}

}  // namespace engine

STOVENIC_REGISTER_COMPONENT(engine::PortraitPlacement, "PortraitPlacement") {
    t.Field("anchorMin", &engine::PortraitPlacement::anchorMin);
    t.Field("anchorMax", &engine::PortraitPlacement::anchorMax);
    t.Field("pivot", &engine::PortraitPlacement::pivot);
    t.Field("anchoredPosition", &engine::PortraitPlacement::anchoredPosition);
    t.Field("sizeDelta", &engine::PortraitPlacement::sizeDelta);
}
