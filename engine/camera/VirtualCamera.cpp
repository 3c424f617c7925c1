#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraBrain.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/world/World.h"

namespace engine {

STOVENIC_REGISTER_COMPONENT(VirtualCamera, "VirtualCamera") {
    t.Field("priority", &VirtualCamera::priority);
    t.Field("follow", &VirtualCamera::follow);
    t.Field("followOffset", &VirtualCamera::followOffset);
    t.Field("lookAt", &VirtualCamera::lookAt);
    t.Field("fieldOfView", &VirtualCamera::fieldOfView);
    t.Field("blendTime", &VirtualCamera::blendTime);
}

void VirtualCamera::UpdatePose() {
    Transform* own = transform();
    if (Transform* target = follow.Get()) own->SetPosition(target->Position() + followOffset);
    if (Transform* target = lookAt.Get()) {
        Vec3 along = target->Position() - own->Position();
        if (along.SqrLength() > 1e-10f) own->SetRotation(Quat::LookRotation(along));
    }
}

CameraView VirtualCamera::View() const {
    const Transform* own = transform();
    return CameraView{own->Position(), own->Rotation(), fieldOfView};
}

void VirtualCamera::OnEnable() { GetWorld().Cameras().Register(this); }

void VirtualCamera::OnDisable() { GetWorld().Cameras().Unregister(this); }

}  // namespace engine
