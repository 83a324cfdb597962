// The computer player's imperfection: the chosen shot's power and aim perturbed once, before it
// is aimed, by amounts drawn from its level's error ranges. The draws come from the influence
// map's generator, so a seeded match misses the same way every time.
#include <cstring>
#include <initializer_list>

#include "Skurls/AI/AIInfluenceMap.h"
#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Landscape/LandscapeMan.h"

namespace
{
// A power flown further than this takes the whole largest error; an aim flown further than this
// only the smallest.
constexpr float kPowerErrorFlight = 300.0f;
constexpr float kAimErrorFlight = 2000.0f;

// One of the two blocks of a level's ranges.
struct ErrorBlock
{
    float maxPower, minPower, maxAim, minAim;
};

ErrorBlock BlockFor(const AIShotCharacter& c, const AIShot& shot)
{
    if (shot.IsTargetAttackable())
        return {c.Get(kAIShotChar_DefaultMaxPowerError), c.Get(kAIShotChar_DefaultMinPowerError),
                c.Get(kAIShotChar_DefaultMaxAimError), c.Get(kAIShotChar_DefaultMinAimError)};
    return {c.Get(kAIShotChar_ConcealedMaxPowerError), c.Get(kAIShotChar_ConcealedMinPowerError),
            c.Get(kAIShotChar_ConcealedMaxAimError), c.Get(kAIShotChar_ConcealedMinAimError)};
}

float NextUnit()
{
    AIInfluenceMap* map = AIInfluenceMap::GetInstance();
    return map != nullptr ? map->RandomUnit() : 0.0f;
}

bool IsNamed(uint32_t equip, const char* name)
{
    return std::strcmp(GetEquipName(equip), name) == 0;
}

bool IsAnyOf(uint32_t equip, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (IsNamed(equip, name))
            return true;
    return false;
}

bool IsCavernLevel()
{
    const LandscapeMan* land = LandscapeMan::Get();
    return land != nullptr && land->IsCavern();
}

// The launchers, the throws, the guns and the fourth aimed family.
bool IsAimedKind(uint32_t kind)
{
    return kind == 1 || kind == 2 || kind == 11 || kind == 26;
}

// Whether the shot is fired as aimed.
bool KeepsItsAim(const AIShot& shot, uint32_t phase)
{
    if (!IsAimedKind(GetEquipGadgetKind(shot.equip)))
        return true;
    if (IsAnyOf(shot.equip, {"BananaBomb", "HolyHandGrenade", "SuperBananaBomb"}))
        return true;
    if (IsNamed(shot.equip, "Shotgun") && phase != 0 && shot.IsTargetAttackable())
        return true;
    const GadgetMan* gadgets = GadgetMan::Get();
    return gadgets != nullptr && gadgets->HasLaserSight(int32_t(shot.equip));
}

// Clamped by hand: a file may give a wedge whose bounds are crossed.
float ClampInto(float value, float low, float high)
{
    if (value < low)
        value = low;
    if (value > high)
        value = high;
    return value;
}
} // namespace

float AIShotMan::GetAimBandFactor(float degrees)
{
    struct Band
    {
        float upTo, factor;
    };
    static constexpr Band kBands[] = {{9.0f, 0.6f},  {16.0f, 0.7f}, {27.0f, 0.8f}, {36.0f, 0.9f},
                                      {45.0f, 1.0f}, {54.0f, 0.9f}, {63.0f, 0.8f}, {72.0f, 0.7f},
                                      {81.0f, 0.6f}, {900.0f, 0.6f}};
    for (const Band& band : kBands)
        if (degrees <= band.upTo)
            return band.factor;
    return 1.0f;
}

void AIShotMan::ApplyShotErrors(AIShot& shot)
{
    if (shot.errorsApplied != 0)
        return;
    AddPowerError(shot);
    AddAimError(shot);
    shot.errorsApplied = 1;
}

void AIShotMan::AddPowerError(AIShot& shot)
{
    if (shot.hasPowerRange == 0 || shot.errorsApplied != 0)
        return;
    const ErrorBlock b = BlockFor(GetCharacter(), shot);
    if (shot.power < b.maxPower)
        return;
    float error = 0.0f;
    if (!IsAnyOf(shot.equip, {"Shotgun", "NinjaRope", "LaserSightedShotgun"}))
    {
        const float f = shot.flightLength;
        if (f > kPowerErrorFlight)
            error = b.maxPower;
        else
        {
            error = (f / kPowerErrorFlight) * (b.minPower + NextUnit() * (b.maxPower - b.minPower));
            if (error < b.minPower)
                error = b.minPower;
        }
    }
    // Underground a long shot hits the roof: the error only ever shortens it there.
    if (IsCavernLevel() || NextUnit() < 0.5f)
        error = -error;
    const float before = shot.power;
    shot.power = before + error;
    AIMan::Trace(
        "[AIShotMan::AddPowerError] POWER error applied (Min %.2f -> Max %.2f): %.2f. Original: %.2f --> "
        "new: %.2f.\n",
        double(b.minPower), double(b.maxPower), double(error), double(before), double(shot.power));
}

void AIShotMan::AddAimError(AIShot& shot)
{
    if (shot.errorsApplied != 0)
        return;
    if (KeepsItsAim(shot, m_shotPhase))
    {
        AIMan::Trace("NOT applying aim error for equip '%s'\n", GetEquipName(shot.equip));
        return;
    }
    const float nodeDegrees = shot.GetAngleDegrees();
    const float a = shot.aimAngle - nodeDegrees;
    const ErrorBlock b = BlockFor(GetCharacter(), shot);
    const float f = shot.flightLength;
    float error = b.minAim;
    if (shot.arcFlag == 0 && f <= kAimErrorFlight)
    {
        error = (1.0f - f / kAimErrorFlight) * (b.minAim + NextUnit() * (b.maxAim - b.minAim));
        if (error < b.minAim)
            error = b.minAim;
    }
    if (NextUnit() < 0.5f)
        error = -error;
    const uint32_t kind = GetEquipGadgetKind(shot.equip);
    if (IsAnyOf(shot.equip, {"Grenade", "ClusterBomb", "GasGrenade"}))
        error *= 0.5f;
    else if (kind == 1 || kind == 2 || kind == 26)
        error *= GetAimBandFactor(a < 0.0f ? -a : a);
    if (shot.hasPowerRange != 0)
        error *= 0.2f;
    const float turned = a >= 0.0f ? ClampInto(a + error, shot.wedgeMin, shot.wedgeMax)
                                   : ClampInto(a + error, -shot.wedgeMax, -shot.wedgeMin);
    AIMan::Trace(
        "[AIShotMan::AddAimError] AIM ANGLE error applied (Min %.2f -> Max %.2f): %.2f degrees. Original: "
        "%.2f --> new: %.2f -- PLUS offset %.2f degrees.\n",
        double(b.minAim), double(b.maxAim), double(error), double(a), double(turned), double(nodeDegrees));
    shot.aimAngle = turned + nodeDegrees;
}
