/*
 * Places a camera on its targets and works out its view, reusing the last framing while its inputs
 * stay the same. UpdatePose writes the object's transform and View reads it back, so the order of
 * the two calls matters.
 */
#include "engine/camera/VirtualCamera.h"

#include <cstring>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/ViewFraming.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/world/World.h"

namespace engine {

// Content files use these names as keys under `fields`, so renaming one breaks the files that set
// it.
STOVENIC_REGISTER_COMPONENT(VirtualCamera, "VirtualCamera") {
    t.Field("priority", &VirtualCamera::priority);
    t.Field("follow", &VirtualCamera::follow);
    t.Field("followOffset", &VirtualCamera::followOffset);
    t.Field("lookAt", &VirtualCamera::lookAt);
    t.Field("fieldOfView", &VirtualCamera::fieldOfView);
    t.Field("blendTime", &VirtualCamera::blendTime);
    t.Field("frameMin", &VirtualCamera::frameMin);
    t.Field("frameMax", &VirtualCamera::frameMax);
}

void VirtualCamera::UpdatePose() {
    Transform* own = transform();
    // Following comes first because the look-at direction is measured from the new position.
    if (Transform* target = follow.Get()) own->SetPosition(target->Position() + followOffset);
    if (Transform* target = lookAt.Get()) {
        Vec3 along = target->Position() - own->Position();
        // A target within about 1e-5 units gives no usable direction; the old rotation stays.
        if (along.SqrLength() > 1e-10f) own->SetRotation(Quat::LookRotation(along));
    }
}

CameraView VirtualCamera::View() const {
    const Transform* own = transform();
    const CameraView view{own->Position(), own->Rotation(), fieldOfView, {}};
    if (!Frames()) return view;
    const World& world = GetWorld();
    const FramingInputs inputs{
        view, frameMin, frameMax, world.ScreenWidth(), world.ScreenHeight(), world.SafeArea()};
    // 10 floats of view, 6 of box, 2 of screen and 4 of area: no padding whose stray bytes could
    // spoil the comparison.
    static_assert(sizeof(FramingInputs) == 22 * sizeof(float), "compared byte for byte");
    if (hasFraming_ && std::memcmp(&inputs, &framedFrom_, sizeof inputs) == 0) return framed_;
    framed_ = ViewFraming::Fit(view, frameMin, frameMax, inputs.screenWidth, inputs.screenHeight,
                               inputs.safeArea);
    framedFrom_ = inputs;
    hasFraming_ = true;
    return framed_;
}

void VirtualCamera::OnEnable() { GetWorld().Cameras().Register(this); }

void VirtualCamera::OnDisable() { GetWorld().Cameras().Unregister(this); }

}  // namespace engine
