// The shot tester's dispatch: each equipment's candidates come from its family's generator, and
// what the families share (the tests bound, filing a candidate that needs no flight).
#include "Skurls/AI/AIMoveScoring.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AIPlanRecords.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AIShotSimData.h"
#include "Skurls/AI/AIShotTestJob.h"
#include "Skurls/AI/AIWeaponTuning.h"
#include "Skurls/Equip/EquipTable.h"

namespace
{
using Generator = bool (AIShotMan::*)(AIShotTestJob&, uint32_t);

// Ties an equipment's name to the member function that makes its candidates. An equipment with
// neither a row nor a branch of its own in StartNextTest gets no tests.
struct FamilyRow
{
    const char* equip;
    Generator generator;
};

// Donkey is the dispatch's own: it walks the target list itself.
const FamilyRow kFamilies[] = {
    {"Bazooka", &AIShotMan::StartNextLauncherTest},
    {"BazookaPie", &AIShotMan::StartNextLauncherTest},
    {"TankGun", &AIShotMan::StartNextLauncherTest},
    {"HelicopterGun", &AIShotMan::StartNextLauncherTest},
    {"StaticMortarGun", &AIShotMan::StartNextLauncherTest},
    {"StaticFlameThrower", &AIShotMan::StartNextLauncherTest},
    {"Grenade", &AIShotMan::StartNextThrowTest},
    {"ClusterBomb", &AIShotMan::StartNextThrowTest},
    {"BananaBomb", &AIShotMan::StartNextThrowTest},
    {"HolyHandGrenade", &AIShotMan::StartNextThrowTest},
    {"DodgyPhoneBattery", &AIShotMan::StartNextThrowTest},
    {"UnwantedPresent", &AIShotMan::StartNextThrowTest},
    {"GasGrenade", &AIShotMan::StartNextThrowTest},
    {"Shotgun", &AIShotMan::StartNextGunTest},
    {"Uzi", &AIShotMan::StartNextGunTest},
    {"Minigun", &AIShotMan::StartNextGunTest},
    {"LaserSightedShotgun", &AIShotMan::StartNextGunTest},
    {"MachineGun", &AIShotMan::StartNextGunTest},
    {"StaticSniperGun", &AIShotMan::StartNextGunTest},
    {"StaticMachineGun", &AIShotMan::StartNextGunTest},
    {"SentryGun", &AIShotMan::StartNextSentryGunTest},
    {"FirePunch", &AIShotMan::StartNextMeleeEquipTest},
    {"BaseballBat", &AIShotMan::StartNextMeleeEquipTest},
    {"Prod", &AIShotMan::StartNextMeleeEquipTest},
    {"MechSlam", &AIShotMan::StartNextMeleeEquipTest},
    {"Electromagnet", &AIShotMan::StartNextElectromagnetTest},
    {"Dynamite", &AIShotMan::StartNextPlacedTest},
    {"Mine", &AIShotMan::StartNextPlacedTest},
    {"MingVase", &AIShotMan::StartNextPlacedTest},
    {"Sheep", &AIShotMan::StartNextAnimalTest},
    {"OldLady", &AIShotMan::StartNextAnimalTest},
    {"AirStrike", &AIShotMan::StartNextAirRaidTest},
    {"CarpetBomb", &AIShotMan::StartNextAirRaidTest},
    {"OMGStrike", &AIShotMan::StartNextAirRaidTest},
    {"BunkerBuster", &AIShotMan::StartNextBunkerBusterTest},
    {"MegaBunkerBuster", &AIShotMan::StartNextBunkerBusterTest},
    {"HomingMissile", &AIShotMan::StartNextHomingTest},
    {"HomingClustile", &AIShotMan::StartNextHomingTest},
    {"Devezoruva", &AIShotMan::StartNextArmageddonTest},
    {"BlowTorch", &AIShotMan::StartNextBlowTorchTest},
    {"FullBlowTorch", &AIShotMan::StartNextBlowTorchTest},
    {"Teleport", &AIShotMan::StartNextTeleportTest},
    {"SkurlSelect", &AIShotMan::StartNextSkurlSelectTest},
    {"SkipGo", &AIShotMan::StartNextSkipGoTest},
};

// Looks up each row's index by name on each call, and the first match wins. StartNextTest has
// already turned away invalid equips, so the comparison is made with a valid index only.
Generator FindGenerator(uint32_t equip)
{
    for (const FamilyRow& row : kFamilies)
        if (GetEquipIndex(row.equip) == equip)
            return row.generator;
    return nullptr;
}
} // namespace

// Sets up one more candidate for the equipment. False means the job now holds one, true that the
// equipment has no more to give; the generators in the table answer the same way.
bool AIShotMan::StartNextTest(AIShotTestJob& job, uint32_t equip)
{
    // Cleared before any return, so even an equipment that ends here leaves no flight data of the
    // former candidate in the job.
    job.GetSimData().Reset();
    if (!IsValidEquip(equip))
        return true;
    if (equip == GetEquipIndex("Donkey"))
    {
        // Stepped before use: from -1 and with three targets, the calls take targets 0, 1 and 2,
        // and the fourth returns true.
        m_cursors[0] += 1;
        if (m_cursors[0] < 0 || uint32_t(m_cursors[0]) >= m_targetCount)
            return true;
        SetUpDonkeyShot(job, equip, uint32_t(m_cursors[0]));
        return false;
    }
    const Generator generator = FindGenerator(equip);
    // The null test must stay on the left: it ends an equipment without a family and keeps the
    // call from going through a null member pointer.
    return generator == nullptr || (this->*generator)(job, equip);
}

// The comparison is strict: with 10 tests allowed, a count of 10 still passes and 11 is over the
// bound. Without tuning the allowance is 0, so any count above zero is over. TryAimedThrow also
// writes m_testsStarted, setting it to half the allowance when its tries fail, so the count is not
// purely one of candidates.
bool AIShotMan::IsTestsBoundReached(uint32_t equip) const
{
    AIWeaponTuning* tuning = AIWeaponTuning::GetInstance();
    const uint32_t tests = tuning != nullptr ? tuning->GetTestsPerWeapon(equip) : 0;
    return tests < m_testsStarted;
}

// Completes a candidate straight away, with no simulated flight: it gets its id, is marked as
// scored and goes to StoreShot. Without a movement search it is stored all the same, with the
// total score it came with.
void AIShotMan::FileShot(AIShotTestJob& job)
{
    AIShot& shot = job.GetShot();
    shot.AssignId();
    shot.scored = 1;
    if (AIMoveSearch* search = AIMoveSearch::GetInstance())
    {
        AIMoveScoring moves(*search);
        // ScoreShot needs the details to write to, but only the total is kept; they are dropped at
        // the end of the block.
        AIMoveScoreDetails details;
        details.Reset();
        shot.totalScore = moves.ScoreShot(shot, details);
    }
    // Must come after the scoring, so that the stored shot carries its total.
    StoreShot(shot);
}
