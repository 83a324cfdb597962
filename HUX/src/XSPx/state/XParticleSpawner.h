// XParticleSpawner: the birth of particles into chosen slots of one emitter during one step. It
// makes the geometry arrays a birth writes hold every slot first (so a frame of births moves no
// array more than once), writes each particle's energy, alpha, launch velocity, place by the
// emitter's shape, size, render offset, spin, colour and first frame, and at the end cuts the
// arrays back to the used slots and copies the velocities the renderer reads. Runs on the
// emitter's job; the draws come from the state's generator, in the order listed.
#pragma once

#include <cstdint>

#include "XMath/XColor.h"
#include "XMath/XCoord.h"
#include "XMath/XMatrixTypes.h"
#include "XMath/XVector.h"

class BaseEmitterState;
class BasicEmitterState;
class XBasicEmitter;
class XEmitterEntity;
class XParticleEmitter;
class XPsParticleSet;

class XParticleSpawner
{
public:
    // Sizes drawn at or below 0 would leave a live particle that counts as free and never dies.
    static constexpr float kLeastBirthSize = 0.0001f;

    // basic is the emitter as a basic emitter for the full birth, null for the base birth only.
    XParticleSpawner(XParticleEmitter& emitter, XBasicEmitter* basic, BaseEmitterState& state,
                     XPsParticleSet& set);

    // Arrays writable with MaxParticles slots; false (nothing to spawn) when memory runs out.
    bool Begin();
    // Takes the next free slot; -1 when there is none.
    int32_t TakeSlot();
    // Energy, alpha, launch velocity, and the attached emitters switched for a new particle.
    void SpawnBase(int32_t slot);
    // The base birth, then place and size by the shape and everything a basic particle carries.
    void SpawnFull(int32_t slot);
    // The base birth, then place and size by the shape (a snow flake).
    void SpawnPlaced(int32_t slot);
    // Arrays back to the used slots, velocities copied, the set-wide values of births written.
    void End();

private:
    float SizeWithFallback();
    // Place and size by the emitter's shape into the slot's PositionSize (z always 0).
    void Place(int32_t slot, bool filled);
    void PlaceOnEdge(XCoord4f& p);

    XParticleEmitter& m_emitter;
    XBasicEmitter* m_basic;
    BaseEmitterState& m_state;
    BasicEmitterState* m_basicState;
    XPsParticleSet& m_set;
    XCoord4f* m_positions = nullptr;
    float* m_alpha = nullptr;
    XColor4f* m_color = nullptr;
    float* m_frame = nullptr;
    float* m_rotation = nullptr;
    XVector3f* m_offsets = nullptr;
    XMatrix3f m_turn = {};
    bool m_turns = false;
    bool m_spawned = false;
};
