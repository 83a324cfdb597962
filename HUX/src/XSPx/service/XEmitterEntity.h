// XEmitterEntity: the handle to one live emitter that the particle service hands out: the
// cloned emitter, its drawn instance, and the flags the service and the simulation share. The
// caller keeps a reference and steers the emitter through it; the service keeps another while
// the emitter is live. References are plain counts, taken and dropped on the main thread only;
// the step on a worker only reads and writes the entity's emitter, state and instance.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XBase/IXUnknown.h"
#include "XMath/XVector.h"
#include "XSPx/service/IXParticleScene.h"
#include "XSPx/state/XEmitterStates.h"

class BaseEmitterState;
class ParticleService;
class XParticleEmitter;
class XShape;
class XTransform;

class XEmitterEntity final : public IXUnknown
{
public:
    static constexpr uint32_t kNoId = 0xFFFFFFFFu;

    // Every id: E_FAIL and a null out-pointer.
    HRESULT QueryInterface(const IID* iid, void** out) override;
    // As every engine object's: the count before the increment.
    uint32_t AddRef() override;
    // The count left; at zero the entity destroys itself.
    uint32_t Release() override;

    // ---- control (nothing happens on a finished entity, SetWindScaling apart) ----
    // Activating gives an emitter whose life has ended a new one from now; a missile trail
    // restarts its trail where the emitter stands; clearParticles ends every particle.
    void SetActive(bool active, bool clearParticles);
    bool IsActive() const;
    uint32_t GetParticleCount() const;
    // The emitter has emitted all it will: finished, or its finite life has run out.
    bool IsEmissionComplete() const;
    // The emitter's scale parameter (1.0 as made); set does nothing on a finished entity.
    float GetScaleParameter() const;
    void SetScaleParameter(float scale);
    // World-space emitters move their transform, the others their instance.
    void SetPosition(const XVector3f& position);
    // Euler angles in radians, applied x, y, z.
    void SetRotation(const XVector3f& angles);
    void SetWind(const XVector3f& wind);
    void SetEdges(int32_t edges);
    // Scales the particles' render offsets and spawn wind by the wind against referenceSpeed,
    // and keeps particle speeds below limit under wind.
    void SetWindScaling(float referenceSpeed, float limit);
    // The wind just changed: caps the sideways speed of every particle and retargets offsets.
    void ApplyWindChange(float unused);

    // ---- what the service and the simulation share ----
    uint32_t GetId() const { return m_id; }
    XEmitterKind GetKind() const { return m_kind; }
    bool IsCreated() const { return m_created != 0; }
    bool IsFinished() const { return m_finished != 0; }
    bool IsReleaseRequested() const { return m_release != 0; }
    void RequestRelease() { m_release = 1; }
    void SetFinished() { m_finished = 1; }
    // Made to be kept for a restart once it runs out: finishing does not release it.
    bool IsKeptWhenFinished() const { return m_keep != 0; }
    // Made for a particle of another emitter.
    bool IsChild() const { return m_child != 0; }
    bool IsInActiveList() const { return m_inActiveList != 0; }
    XParticleEmitter* GetEmitter() const { return m_emitter; }
    BaseEmitterState* GetState() const;
    XGroup* GetInstanceNode() const { return m_instance.node; }
    // The single shape of the instance, which draws the particle set; null when there is none.
    XShape* GetDrawnShape() const { return m_drawnShape; }
    // Where the emitter stands: the transform's translation in world space, else the instance's.
    XVector3f GetEmitterPosition() const;
    XVector3f GetInstancePosition() const;
    const XVector3f& GetLastRotation() const { return m_lastRotation; }

private:
    friend class ParticleService;
    XEmitterEntity() = default;
    ~XEmitterEntity();
    XEmitterEntity(const XEmitterEntity&) = delete;
    XEmitterEntity& operator=(const XEmitterEntity&) = delete;

    XTransform* GetInstanceTransform() const;

    uint32_t m_refCount = 0;
    uint32_t m_id = kNoId;
    uint8_t m_created = 0;
    uint8_t m_finished = 0;
    uint8_t m_release = 0;
    XParticleInstance m_instance;
    HuxPtr<XParticleEmitter> m_emitter;
    XVector3f m_lastRotation = {0.0f, 0.0f, 0.0f};
    XEmitterKind m_kind = kEmitterKind_Plain;
    uint8_t m_inActiveList = 0;
    float m_referenceWindSpeed = 0.0f;
    uint8_t m_windScaling = 0;
    uint8_t m_child = 0;
    uint8_t m_keep = 0;
    uint32_t m_charge = 0; // against the particle memory budget beyond the state's estimate
    XShape* m_drawnShape = nullptr; // held by the instance node
};
