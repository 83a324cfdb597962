/*
 * Makes a damaged sniper gun's sight line flicker. Update picks the line's state only while the
 * gun is unpaused, alive, manned and in its controlled turn, then hands over to the static gun's
 * lock-out, which runs last so that it can still hide the line.
 */
#include "Skurls/Vehicle/StaticSniper.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"

HUX_GAME_CLASS_RECORD(StaticSniper, XEntityClass, StaticGun)
HUX_SNAPSHOT_BLOCK_DEFINE(StaticSniper, StaticGun, &m_sway)

namespace
{
constexpr float kTwoPi = 6.28318530717959f;
} // namespace

StaticSniper::StaticSniper(HuxClass* record) : StaticGun(record != nullptr ? record : GetStaticClass())
{
    ResetSway();
}

IXUnknown* StaticSniper::Create()
{
    return static_cast<IXSerializable*>(new StaticSniper);
}

void StaticSniper::ResetSway()
{
    m_sway.phase[0] = 0.0f;
    m_sway.phase[1] = 0.0f;
    m_sway.amplitude = 1.0f;
    m_sway.frequency[0] = 3.0f;
    m_sway.frequency[1] = 4.0f;
}

void StaticSniper::Initialise()
{
    StaticGun::Initialise();
    ResetSway();
}

bool StaticSniper::StepSightLine(float timeStep)
{
    if (GetDamageStage() <= 0)
        return true;
    SwayBlock& s = m_sway;
    for (int i = 0; i < 2; ++i)
    {
        // Phases count cycles, so with rates 3 and 4 the wrap below removes whole cycles and the
        // sine does not jump. An undamaged gun returns before this and leaves its phases where
        // they were.
        s.phase[i] += s.frequency[i] * timeStep;
        // Kept within one period, so a long turn keeps the float's precision.
        if (s.phase[i] > s.frequency[i])
            s.phase[i] -= s.frequency[i];
    }
    return s.amplitude * XMath::Sin(kTwoPi * s.phase[0]) + s.amplitude * XMath::Sin(kTwoPi * s.phase[1]) >= 0.0f;
}

float StaticSniper::Update(float gameTime)
{
    const bool running = (GetFlags() & kTaskFlag_Paused) == 0 && IsAlive();
    if (running && HasOccupant() && IsControlledThisTurn())
        SetSightLine(StepSightLine(kLogicStep));
    return UpdateWithSightLineLockout(gameTime);
}
