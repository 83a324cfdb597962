// XParticleEmitter: the authored description of a particle effect, a geometry container read
// from bundles: how particles are spawned, moved, faded, resized and coloured, and the particle
// geometry they are drawn through. The particle service clones templates into live emitters and
// gives each its particle state; beside its fields a live emitter holds that state and the
// templates of the emitters attached to its particles, none of which is serialised.
#pragma once

#include <cstdint>
#include <memory>

#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XMath/XMatrixTypes.h"
#include "XMath/XVector.h"
#include "XS/geometry/XGeometry.h"
#include "XSPx/emitters/XEmitterEnums.h"

extern const CLSID CLSID_XParticleEmitter;

class BaseEmitterState;
class XPsParticleSet;

class XParticleEmitter : public XGeometry
{
public:
    static constexpr uint8_t kFieldCount = XGeometry::kFieldCount + 58;
    static constexpr float kEndlessLifeSpan = -1.0f;
    static constexpr XMatrix43f kIdentity43 = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}};
    static constexpr XMatrix3f kIdentity3 = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

    static XContainerClass* GetStaticClass();

    // The kill pass of a step: particles whose energy ran out, that left the rectangle of a
    // rectangle shape or fell below the water level die (size 0); the slot bookkeeping follows,
    // the attached emitters of the dead are stopped or started, and the geometry's arrays in use
    // are cut to the used slots. Inside a rectangle a spent particle is revived with
    // reviveEnergy instead: it lives until it leaves.
    static void ExpireParticles(XParticleEmitter* emitter, BaseEmitterState* state, float reviveEnergy);

    // The shapes whose rectangle (x within +-MinEmitterRadius, y within +-MaxEmitterRadius)
    // bounds their particles.
    bool HasBoxShape() const
    {
        return m_emitterShape == kEmitterShapeXYRect || m_emitterShape == kEmitterShapeXYRect_Edges;
    }
    XVector3f GetTranslation() const
    {
        return {m_emitterXForm.m[3][0], m_emitterXForm.m[3][1], m_emitterXForm.m[3][2]};
    }
    void SetTranslation(const XVector3f& at)
    {
        m_emitterXForm.m[3][0] = at.x, m_emitterXForm.m[3][1] = at.y, m_emitterXForm.m[3][2] = at.z;
    }
    // The particle geometry, or null when the field holds none (or another kind).
    XPsParticleSet* GetParticleSet() const;
    // Holds set in the field (a reference taken), releasing the one held before.
    void SetParticleSet(XPsParticleSet* set);

    // ---- runtime parts, never serialised or cloned ----
    BaseEmitterState* GetState() const { return m_state.get(); }
    // Takes the state over, deleting the one held before.
    void SetState(std::unique_ptr<BaseEmitterState> state);
    XParticleEmitter* GetSecondaryTemplate() const { return m_secondaryTemplate; }
    XParticleEmitter* GetDeathTemplate() const { return m_deathTemplate; }
    void SetSecondaryTemplate(XParticleEmitter* emitter) { m_secondaryTemplate = emitter; }
    void SetDeathTemplate(XParticleEmitter* emitter) { m_deathTemplate = emitter; }

    // ---- fields, in stored order ----
    HuxPtr<IXSerializable> m_particleSet;
    XString m_name;
    bool m_active = false;
    uint32_t m_maxParticles = 0;
    float m_lifeSpan = 0.0f;
    bool m_emitterStaysAliveWhenExpired = false;
    XString m_graphicalResource;
    XString m_shaderResource;
    XString m_textureResource;
    bool m_matAdd = false;
    bool m_matSub = false;
    bool m_allowGroundZero = true;
    uint32_t m_blendMode = kBlendModeNormal;
    bool m_emitterUsesWorldSpace = false;
    XMatrix43f m_emitterXForm = kIdentity43;
    XMatrix3f m_gravityMatrix = kIdentity3;
    XMatrix43f m_cameraMatrix = kIdentity43;
    float m_minSpreadAngle = 0.0f;
    float m_maxSpreadAngle = 0.0f;
    float m_gravity = 0.0f;
    bool m_inwardSpreadVelocity = false;
    float m_emitterRotation = 0.0f; // degrees
    float m_rate = 0.0f;
    float m_rateDeviation = 0.0f;
    bool m_useAltRate = false;
    float m_altRate = 0.0f;
    float m_altRateDeviation = 0.0f;
    float m_altRateS0 = 0.0f;
    float m_flatAltTimeSpan = 0.0f;
    uint32_t m_fadeMode = kFadeModeNone;
    uint32_t m_colourChange = kColourChangeNone;
    uint32_t m_sizeChange = kSizeChangeNone;
    uint32_t m_emitterShape = kEmitterShapePoint;
    float m_maxEmitterRadius = 0.0f;
    float m_minEmitterRadius = 0.0f;
    float m_boundsSphereRadius = 10000000.0f;
    float m_cylinderEmitterMinHeight = 0.0f;
    float m_cylinderEmitterMaxHeight = 0.0f;
    float m_initialSpeed = 0.0f;
    float m_initialSpeedDeviation = 0.0f;
    float m_initialEnergy = 0.0f;
    float m_energyDeviation = 0.0f;
    float m_initialSize = 0.0f;
    float m_initialSizeDeviation = 0.0f;
    float m_finalSizeFactor = 0.0f;
    float m_initialAlpha = 0.0f;
    float m_targetAlpha = 0.0f;
    float m_finalAlpha = 0.0f;
    float m_fadeInEnergy = 0.0f;
    float m_fadeOutEnergy = 0.0f;
    float m_rateModifier = 0.0f;
    XVector3f m_linearVelocity = {0.0f, 0.0f, 0.0f};
    bool m_recurringLinearVelocityUpdate = false;
    XVector3f m_windVector = {0.0f, 0.0f, 0.0f};
    XString m_secondaryEmitterContainerName;
    XString m_particleDeathEmitterContainerName;
    XVector3f m_offsetPhyToRend = {0.0f, 0.0f, 0.0f};
    int32_t m_edges = 0;
    // A scale the game's effects hand each emitter; not a field (never written or cloned) and
    // not read by the step.
    float m_scaleParameter = 1.0f;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XParticleEmitter();
    ~XParticleEmitter() override;

private:
    std::unique_ptr<BaseEmitterState> m_state;
    HuxPtr<XParticleEmitter> m_secondaryTemplate;
    HuxPtr<XParticleEmitter> m_deathTemplate;
};
