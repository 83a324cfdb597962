#include "Skurls/Render/EffectsMan.h"

#include "Skurls/AI/SimulationScope.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_EffectsMan = {0x2F7C40B8, 0x1D65, 0x4E93, {0xB1, 0x0E, 0x57, 0xA4, 0x28, 0xC9, 0x3D, 0x76}};

HUX_GAME_CLASS_RECORD(EffectsMan, XEntityClass, BaseManager)

IXUnknown* EffectsMan::Create()
{
    return static_cast<IXSerializable*>(new EffectsMan);
}

EffectsMan::EffectsMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

int32_t EffectsMan::CreateEffect(const char* name, uint32_t flags, const float colour[4])
{
    EffectsMan* manager = Get();
    return manager != nullptr && name != nullptr && name[0] != '\0' ? manager->DoCreateEffect(name, flags, colour)
                                                                    : -1;
}

void EffectsMan::StartEffectAt(int32_t handle, const XVector2f& worldPosition, uint32_t flag)
{
    if (EffectsMan* manager = Get(); manager != nullptr && handle >= 0)
        manager->DoStartEffectAt(handle, worldPosition, flag);
}

void EffectsMan::AttachEffect(int32_t handle, uint32_t entity, uint32_t flag)
{
    if (EffectsMan* manager = Get(); manager != nullptr && handle >= 0)
        manager->DoAttachEffect(handle, entity, flag);
}

void EffectsMan::AttachEffectToMesh(int32_t handle, uint32_t mesh, const char* locator, bool mirrored, float rotation)
{
    if (EffectsMan* manager = Get(); manager != nullptr && handle >= 0)
        manager->DoAttachEffectToMesh(handle, mesh, locator, mirrored, rotation);
}

void EffectsMan::StopEffect(int32_t handle, uint32_t mode)
{
    if (EffectsMan* manager = Get(); manager != nullptr && handle >= 0)
        manager->DoStopEffect(handle, mode);
}

void EffectsMan::SetEffectPosition(int32_t handle, const XVector2f& worldPosition)
{
    if (EffectsMan* manager = Get(); manager != nullptr && handle >= 0)
        manager->DoSetEffectPosition(handle, worldPosition);
}

void EffectsMan::SetEffectRotation(int32_t handle, const XVector3f& radians)
{
    if (EffectsMan* manager = Get(); manager != nullptr && handle >= 0)
        manager->DoSetEffectRotation(handle, radians);
}

void EffectsMan::ReleaseEffect(int32_t handle)
{
    if (EffectsMan* manager = Get(); manager != nullptr && handle >= 0)
        manager->DoReleaseEffect(handle);
}

void EffectsMan::ReleaseEffectDelayed(int32_t handle)
{
    if (EffectsMan* manager = Get(); manager != nullptr && handle >= 0)
        manager->DoReleaseEffectDelayed(handle);
}

void EffectsMan::SpawnTransientEffect3D(const char* name, uint32_t flags, float x, float y, float z,
                                        const float colour[4])
{
    if (EffectsMan* manager = Get(); manager != nullptr && name != nullptr && name[0] != '\0')
        manager->DoSpawnTransientEffect3D(name, flags, x, y, z, colour);
}

HRESULT EffectsMan::SpawnTransientEffectById(uint32_t nameHash, uint32_t flags, const XVector2f& worldPosition,
                                             const float colour[4])
{
    if (nameHash == 0)
        return E_FAIL;
    if (EffectsMan* manager = Get(); manager != nullptr && !IsSimulationScopeActive())
        manager->DoSpawnTransientEffectById(nameHash, flags, worldPosition, colour);
    return S_OK;
}

void EffectsMan::DoSpawnTransientEffectById(uint32_t, uint32_t, const XVector2f&, const float*) {}

int32_t EffectsMan::DoCreateEffect(const char*, uint32_t, const float*)
{
    return -1;
}

void EffectsMan::DoStartEffectAt(int32_t, const XVector2f&, uint32_t) {}

void EffectsMan::DoAttachEffect(int32_t, uint32_t, uint32_t) {}

void EffectsMan::DoAttachEffectToMesh(int32_t, uint32_t, const char*, bool, float) {}

void EffectsMan::DoStopEffect(int32_t, uint32_t) {}

void EffectsMan::DoReleaseEffectDelayed(int32_t) {}

void EffectsMan::DoSetEffectPosition(int32_t, const XVector2f&) {}

void EffectsMan::DoReleaseEffect(int32_t) {}

void EffectsMan::DoSetEffectRotation(int32_t, const XVector3f&) {}

void EffectsMan::DoSpawnTransientEffect3D(const char*, uint32_t, float, float, float, const float*) {}
