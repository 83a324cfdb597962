/*
 * Adds a speed-dependent stretch to the ninja rope's length. ControlStep swaps the stretch already
 * in the rope for a new one, and ShootStep zeroes the record when a shot takes hold. Both rely on
 * m_stretch.stretch matching what the rope length contains.
 */
#include "Skurls/Physics/Rope/GoatRopePhysics.h"

#include "HuxScript/DatumConvert.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"

const CLSID CLSID_GoatRopePhysics = {
    0x9A4C17E6, 0x0B3D, 0x4E82, {0xA5, 0x6F, 0x21, 0xD8, 0x4B, 0x97, 0xC0, 0x3E}};

HUX_GAME_CLASS_RECORD(GoatRopePhysics, XEntityClass, NinjaRopePhysics)

HUX_SNAPSHOT_BLOCK_DEFINE(GoatRopePhysics, NinjaRopePhysics, &m_stretch)

IXUnknown* GoatRopePhysics::Create()
{
    return static_cast<IXSerializable*>(new GoatRopePhysics);
}

GoatRopePhysics::GoatRopePhysics(HuxClass* record)
    : NinjaRopePhysics(record != nullptr ? record : GetStaticClass())
{
}

void GoatRopePhysics::LoadTuning(const HuxScript::Datum* datum)
{
    NinjaRopePhysics::LoadTuning(datum);
    // A null datum leaves both stretch values as they were.
    if (datum == nullptr)
        return;
    HuxScript::ToNumber(datum, "?GoatRopeMaxStretch", &m_stretch.maxStretch);
    HuxScript::ToNumber(datum, "?GoatRopeElasticity", &m_stretch.elasticity);
}

void GoatRopePhysics::ControlStep()
{
    PhysicsEntity* roper = GetRoper();
    if (roper == nullptr)
        return;
    SwingAndReel();
    const XVector2f v = roper->GetVelocity();
    const float s = m_stretch.elasticity * XMath::Sqrt(v.x * v.x + v.y * v.y);
    // With elasticity 0.5, maximum 4 and velocity (6, 8), s is 5 and is cut to 4; a rope of 100
    // holding 3 of stretch then asks for 101.
    const float stretch = s > m_stretch.maxStretch ? m_stretch.maxStretch : s;
    // Last step's stretch taken back and the new one added in one change; a refused change
    // (the end blocked, the rope too short) keeps the stretch that is still in the rope.
    if (roper->SetRopeLength(roper->GetRopeLength() - m_stretch.stretch + stretch))
        m_stretch.stretch = stretch;
}

void GoatRopePhysics::ShootStep()
{
    // Read before the base step, so that an already anchored rope keeps its stretch record.
    const bool shooting = IsShooting();
    NinjaRopePhysics::ShootStep();
    if (shooting && IsAnchored())
        m_stretch.stretch = 0.0f;
}
