/*
 * Forwards the logic and render steps of its own task to the match camera, provided that camera
 * exists and has its running flag set. It holds no camera state, and a missing or stopped camera
 * simply skips the forwarding.
 */
#include "Skurls/Camera/CameraProxy.h"

#include "Skurls/Camera/CameraMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_CameraProxy = {
    0x5C7B21E4, 0x93A6, 0x4F0D, {0x8E, 0x14, 0x2B, 0x6D, 0xC0, 0x57, 0xA9, 0x31}};

HUX_GAME_CLASS_RECORD(CameraProxy, XEntityClass, BaseEntity)

namespace
{
constexpr float kLogicStep = 1.0f / 60.0f;

// The camera is looked up on every call: the round may have ended since the last frame.
CameraMan* RunningCamera()
{
    CameraMan* camera = CameraMan::GetInstance();
    return camera != nullptr && (camera->GetFlags() & kTaskFlag_Running) != 0 ? camera : nullptr;
}
} // namespace

IXUnknown* CameraProxy::Create()
{
    return static_cast<IXSerializable*>(new CameraProxy);
}

CameraProxy::CameraProxy(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass()) {}

float CameraProxy::Update(float gameTime)
{
    if (CameraMan* camera = RunningCamera())
        camera->Update(gameTime);
    // The same step is answered with or without a camera, so the proxy's rhythm does not depend on
    // the round.
    return kLogicStep;
}

float CameraProxy::RenderUpdate(float renderTime)
{
    if (CameraMan* camera = RunningCamera())
        camera->RenderUpdate(renderTime);
    return BaseEntity::RenderUpdate(renderTime);
}
