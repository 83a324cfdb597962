// EffectsMan: the manager of the match's particle effects: effects made by name into numbered
// slots, started, moved, attached to entities, stopped and released, and fire-and-forget
// effects. The round makes it by class id; while it exists it is published, and the statics
// below reach it (nothing, or -1, without one). The particle work behind it comes with the
// effects issue; here it keeps the least the creature's poser and the physics bodies ask for.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_EffectsMan;

class EffectsMan : public BaseManager, public PublishedInstance<EffectsMan>
{
public:
    static EffectsMan* Get() { return GetInstance(); }

    // A handle of the named effect, -1 when no slot is free or there is no manager.
    static int32_t CreateEffect(const char* name, uint32_t flags, const float colour[4]);
    // Queued: starts the effect at (x, y, 0).
    static void StartEffectAt(int32_t handle, const XVector2f& worldPosition, uint32_t flag);
    // The effect follows the entity of that handle.
    static void AttachEffect(int32_t handle, uint32_t entity, uint32_t flag);
    // The effect rides on the mesh entity (its tracking handle) at the named locator, mirrored
    // or not, turned by the rotation (degrees).
    static void AttachEffectToMesh(int32_t handle, uint32_t mesh, const char* locator, bool mirrored, float rotation);
    static void StopEffect(int32_t handle, uint32_t mode);
    // Moves a started effect to (x, y, 0).
    static void SetEffectPosition(int32_t handle, const XVector2f& worldPosition);
    // Released at once.
    static void ReleaseEffect(int32_t handle);
    // Released 5 s of game time later.
    static void ReleaseEffectDelayed(int32_t handle);
    static void SpawnTransientEffect3D(const char* name, uint32_t flags, float x, float y, float z,
                                       const float colour[4]);
    // Turns a started effect to the rotation (x, y, z in radians).
    static void SetEffectRotation(int32_t handle, const XVector3f& radians);
    // A fire-and-forget effect by the hash of its name at (x, y, 0): E_FAIL for hash 0 (none),
    // else S_OK (also without a manager, or while simulated: nothing is shown then).
    static HRESULT SpawnTransientEffectById(uint32_t nameHash, uint32_t flags, const XVector2f& worldPosition,
                                            const float colour[4]);

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit EffectsMan(HuxClass* record = GetStaticClass());
    ~EffectsMan() override = default;

    // What the statics call on the published manager.
    virtual int32_t DoCreateEffect(const char* name, uint32_t flags, const float colour[4]);
    virtual void DoStartEffectAt(int32_t handle, const XVector2f& worldPosition, uint32_t flag);
    virtual void DoAttachEffect(int32_t handle, uint32_t entity, uint32_t flag);
    virtual void DoAttachEffectToMesh(int32_t handle, uint32_t mesh, const char* locator, bool mirrored,
                                      float rotation);
    virtual void DoStopEffect(int32_t handle, uint32_t mode);
    virtual void DoSetEffectPosition(int32_t handle, const XVector2f& worldPosition);
    virtual void DoReleaseEffect(int32_t handle);
    virtual void DoReleaseEffectDelayed(int32_t handle);
    virtual void DoSpawnTransientEffect3D(const char* name, uint32_t flags, float x, float y, float z,
                                          const float colour[4]);
    virtual void DoSetEffectRotation(int32_t handle, const XVector3f& radians);
    virtual void DoSpawnTransientEffectById(uint32_t nameHash, uint32_t flags, const XVector2f& worldPosition,
                                            const float colour[4]);
};
