// AIShotMan: the computer player's shot tester, one per turn processor and held inside it. For
// one equipment at a time it hands candidate shots to its shot-test jobs (one per shot world),
// steps each candidate's payloads to rest in that world, scores what the explosions did and files
// the best in a table the turn processor fires from. It also keeps the turn's target list and the
// five levels' shot character. Main thread, except the test steps, which run inside the jobs and
// touch only their own world, record and shot. While it exists it is published.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Skurls/AI/AIShot.h"
#include "Skurls/AI/AIShotCharacter.h"
#include "Skurls/Gadgets/GadgetWatcher.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XMath/XVector.h"

class AIPayloadMan;
class AimAngleHelper;
class GadgetMan;
class AIShotSimData;
class AIShotTestJob;
class AISimulationManager;
class DestructibleEntity;
class Skurl;
namespace HuxScript
{
class Datum;
}
struct AIShotScoringContext;
class AIShotSimData;
class ExplosionDesc;

// One enemy creature the shots may aim at.
struct AIShotTarget
{
    Skurl* creature; // not owned: the match's
    XVector2f position;
    uint32_t spare;
};

class AIShotMan : public PublishedInstance<AIShotMan>
{
public:
    static constexpr uint32_t kMaxTargets = 26;
    static constexpr uint32_t kMaxUsableNodes = 160;
    static constexpr float kNoDistance = 3.4028235e38f;
    // The helicopter's fly tolerance and tilt limit, and the HelicopterGun volley's spread.
    static constexpr float kFlyToleranceX = 200.0f;
    static constexpr float kFlyToleranceY = 150.0f;
    static constexpr float kTiltLimit = 10.0f;

    // The character read, the slots reset, one job per shot world of the simulation (when
    // null, the one published at each BeginShotTests); published.
    explicit AIShotMan(AISimulationManager* simulation = nullptr);
    virtual ~AIShotMan();
    AIShotMan(const AIShotMan&) = delete;
    AIShotMan& operator=(const AIShotMan&) = delete;

    // ---- reports from the simulation worlds ----
    // An explosion went off in a simulation world: its land carve and its nearness to the
    // shooter and its friends go to that world's job.
    virtual void OnSimulatedExplosion(const ExplosionDesc& description);
    // A body of a simulation world reached by one of its explosions (a world's own payloads
    // are not recorded).
    virtual void OnSimulatedExplosionHit(const ExplosionDesc& description, DestructibleEntity* entity);
    // A payload of the equipment spawned in the world: its job's budget may shrink.
    virtual void OnPayloadSpawned(int32_t world, uint32_t equip);
    // Whether a recorded explosion of the world's test hit the shooter; true for -1.
    bool WasShooterHit(int32_t world) const;

    // ---- the driver ----
    // The cursors and count reset, every job reset and asked to start a test of the equipment
    // in its world; the first steps left to the pool run there as one batch before the return.
    // True when none started.
    bool BeginShotTests(uint32_t equip);
    // One pass over the jobs; true once none was handed to the job system.
    bool UpdateShotTests(uint32_t equip, bool startNew);
    // One step of a running test; true when finished.
    bool UpdateTest(uint32_t equip, AIShotSimData& simData, AIShot& shot);
    // Whether the equipment is tested entirely in its start step.
    static bool IsStartOnlyEquip(uint32_t equip);

    // ---- the shot generators ----
    // The job's next candidate of the equipment in its world, from the equipment's family; true
    // (done) when the family has nothing left to try. Tests may hand their own candidates.
    virtual bool StartNextTest(AIShotTestJob& job, uint32_t equip);
    // The families, each walking its own cursor; true when done, false when the job has a test
    // to run (which may have been filed already, or set up nothing).
    bool StartNextLauncherTest(AIShotTestJob& job, uint32_t equip);
    bool StartNextThrowTest(AIShotTestJob& job, uint32_t equip);
    bool StartNextHomingTest(AIShotTestJob& job, uint32_t equip);
    bool StartNextGunTest(AIShotTestJob& job, uint32_t equip);
    bool StartNextMeleeEquipTest(AIShotTestJob& job, uint32_t equip);
    bool StartNextAirRaidTest(AIShotTestJob& job, uint32_t equip);
    bool StartNextBunkerBusterTest(AIShotTestJob& job, uint32_t equip);
    bool StartNextPlacedTest(AIShotTestJob& job, uint32_t equip);
    bool StartNextElectromagnetTest(AIShotTestJob& job, uint32_t equip);
    bool StartNextSentryGunTest(AIShotTestJob& job, uint32_t equip);
    bool StartNextAnimalTest(AIShotTestJob& job, uint32_t equip);
    bool StartNextTeleportTest(AIShotTestJob& job, uint32_t equip);
    bool StartNextSkipGoTest(AIShotTestJob& job, uint32_t equip);
    bool StartNextArmageddonTest(AIShotTestJob& job, uint32_t equip);
    bool StartNextSkurlSelectTest(AIShotTestJob& job, uint32_t equip);
    bool StartNextBlowTorchTest(AIShotTestJob& job, uint32_t equip);
    // The Donkey's candidate on target n of the list.
    void SetUpDonkeyShot(AIShotTestJob& job, uint32_t equip, uint32_t target);
    // Whether the equipment's tests per weapon are fewer than the tests started.
    bool IsTestsBoundReached(uint32_t equip) const;
    // The candidate given its id, scored where it leaves the creature and stored.
    void FileShot(AIShotTestJob& job);

    // ---- a test inside its world (job threads) ----
    bool LaunchShot(AIShotSimData& simData, const AIShot& shot);
    void PlaceShooter(int32_t world, const AIShot& shot);
    // 0 launch, 1 settle, 2 follow-up check, 3 follow-up, 4 finish; true when finished.
    bool StepTestState(AIShotSimData& simData, AIShot& shot);
    // First call spawns the bullets; every call pumps. True when the payloads are finished.
    bool LaunchPayloads(AIShotSimData& simData, const AIShot& shot);
    void ApplyRecordedDamage(AIShotSimData& simData);
    // The bullets of a volley that did not spawn, exploded along the first blast's direction.
    void ApplyExtraBullets(AIShotSimData& simData);

    // ---- candidate set-up (main thread: these draw from the AI generator) ----
    bool ChooseLaunchNode(int32_t world, AIShot& shot, int32_t node, int32_t facing);
    bool SolveLaunch(AIShot& shot, int32_t world);
    // The shot's aim is an elevation (0 level, 90 straight up, unmirrored); an aim helper's
    // angle for the right counts clockwise from straight up (90 level). Each is the other's.
    static float ElevationToAim(float elevation) { return 90.0f - elevation; }
    static float AimToElevation(float aim) { return 90.0f - aim; }
    // The same for a side: the helper's angle facing left is the right one's mirror (negated).
    static float ElevationToAimFor(float elevation, int32_t facing)
    {
        return facing == 0 ? -ElevationToAim(elevation) : ElevationToAim(elevation);
    }
    static float AimToElevationFor(float aim, int32_t facing) { return AimToElevation(facing == 0 ? -aim : aim); }
    // Where the payload leaves the shooter for the shot's aim and facing, as the launcher places
    // it: the definition's origin offset turned with the node's angle, its radial offset with the aim.
    void SetLaunchOffset(AIShot& shot, AimAngleHelper& helper);
    bool SetUpDropShot(AIShot& shot, int32_t world);
    float ChooseFuseTime(uint32_t equip);

    // ---- targets ----
    bool BuildTargetList();
    bool FindReachableTarget(float* distance, float x, float y, float maxDistance) const;
    bool FindNearestTarget(float* distance, float x, float y, float maxDistance) const;
    uint32_t GetTargetCount() const { return m_targetCount; }
    const AIShotTarget& GetTarget(uint32_t n) const { return m_targets[n < kMaxTargets ? n : 0]; }
    XVector2f GetTargetPosition(uint32_t n) const { return GetTarget(n).position; }
    float GetTargetExtent(uint32_t n) const;
    // A test's own target (tests and the generators).
    void AddTarget(Skurl* creature, const XVector2f& position);

    // ---- tuning and state ----
    void GetFlyTolerance(float* x, float* y) const
    {
        *x = kFlyToleranceX;
        *y = kFlyToleranceY;
    }
    float GetTiltLimit() const { return kTiltLimit; }
    // The level's turn time left below which searching and testing stop.
    virtual float GetTimeOutSecsLeft() const;
    float GetMaxTestingTime() const;
    // The shot character of the current team's level (2 outside a match).
    const AIShotCharacter& GetCharacter() const;
    const AIShotCharacter& GetCharacter(uint32_t level) const { return m_characters[level < 5 ? level : 2]; }
    bool IsDebugCrafting() const { return m_debugCrafting != 0; }
    GadgetWatcher* GetSimulationWatcher() { return &m_watcher; }
    uint32_t GetJobCount() const { return uint32_t(m_jobs.size()); }
    AIShotTestJob* GetJob(uint32_t i) const { return i < m_jobs.size() ? m_jobs[i].get() : nullptr; }
    uint32_t GetTestsStarted() const { return m_testsStarted; }
    float GetTestStartTime() const { return m_testStartTime; }
    int32_t GetCursor(uint32_t i) const { return m_cursors[i < 4 ? i : 0]; }
    void SetCursor(uint32_t i, int32_t value) { m_cursors[i < 4 ? i : 0] = value; }

    // The shot phase: 0 the turn's first shot, 1 and 2 follow-up shots, 3 the retreat.
    void SetShotPhase(uint32_t phase) { m_shotPhase = phase; }
    uint32_t GetShotPhase() const { return m_shotPhase; }
    // The computer player's crafting (AICrafting.cpp): each step first asks whether the team may
    // craft, which no computer-played team may. The turn-start step for the team.
    virtual void PerformCrafting(int32_t team);
    // The crafting tokens given back when the plan is laid again.
    virtual void ResetCrafting();
    // The chosen shot's equipment crafted first; it keeps its equipment without crafting.
    virtual void TryCraftForShot(AIShot& shot);
    // The chosen shot's crafted weapon taken up (first shot, crafted-weapons matches only).
    void CraftChosenWeapon();

    // ---- the chosen shot's errors (AIShotErrors.cpp) ----
    // Power, then aim perturbed by the level's ranges, once per shot.
    void ApplyShotErrors(AIShot& shot);
    void AddPowerError(AIShot& shot);
    void AddAimError(AIShot& shot);
    // The aim error's factor for an aim this many degrees (not negative) off the node angle.
    static float GetAimBandFactor(float degrees);
    // The values melee tests pick their candidates from (none until the tester fills them).
    void SetMeleeCandidateValues(std::vector<float> values) { m_meleeValues = std::move(values); }
    const std::vector<float>& GetMeleeCandidateValues() const { return m_meleeValues; }

    // ---- the best-shot table and the shot choice ----
    static constexpr uint32_t kTableSize = 16;
    // Files the scored shot: the table, the friendly-fire or the low-score slot, or nowhere.
    bool StoreShot(const AIShot& shot);
    // Descending by score: -1 when entry a scores higher than entry b, 1 when lower, else 0.
    int32_t ShotCmp(uint32_t a, uint32_t b) const;
    // Chooses the shot to take: weight set 1 the best, any other a rank drawn for the level.
    virtual void PickShot(uint32_t weightSet);
    // The table, both side slots and the chosen shot emptied for a new search.
    virtual void ResetShots();
    const AIShot* GetShotTable() const { return m_shots; }
    uint32_t GetShotCount() const { return m_shotCount; }
    int32_t GetChosenShotIndex() const { return m_chosenShot; }
    // The private copy of the chosen shot; null while none is chosen.
    AIShot* GetChosenShot() { return m_chosenEntry >= 0 ? &m_chosenCopy : nullptr; }
    const AIShot& GetFriendlyFireShot() const { return m_friendlyFireShot; }
    const AIShot& GetLowScoreShot() const { return m_lowScoreShot; }
    uint32_t GetBestShotIndex() const { return m_bestShot; }
    uint32_t GetWorstShotIndex() const { return m_worstShot; }
    // The chosen shot's launch node in the first-shot phase, when it moves the creature; else -1.
    int32_t GetChosenShotNode() const;
    // Whether any of the 16 entries holds the equipment, whatever the count.
    virtual bool IsEquipInTable(uint32_t equip) const;
    float GetAverageScore() const;
    // Whether the table holds enough shots good enough for the level to stop testing.
    bool HasEnoughGoodShots() const;
    bool NoShotFound() const;

    // ---- the shot scoring ----
    // Scores a finished test and files the shot; a shot already scored is left alone.
    virtual void ScoreShot(AIShotSimData& data, AIShot& shot);
    // One creature's part of the hits: for a friend its share of harm (negative), for an enemy
    // the damage and each bonus it earns; every part also kept in its term.
    float ScoreCreatureHit(AIShot& shot, bool friendly, Skurl* creature, Skurl* bully, float damage);
    // The score from the outcome's subtotals and the movement subtotal.
    static float CombineScore(uint32_t equip, float score, float movement);
    // The equipment's "Gadget" section the scoring reads its values from (null none).
    virtual const HuxScript::Datum* GetGadgetSection(uint32_t equip) const;
    // The shot's feature bits raised to the simulation manager for the turn processor.
    void ReportShotFlags(uint32_t flags);
    // The level's shot weights, for tests to write.
    AIShotCharacter& GetCharacterRecord(uint32_t level) { return m_characters[level < 5 ? level : 2]; }

    // The gadget watcher the generators attach to a simulated gadget: it marks only while a
    // simulation runs.
    class SimulationWatcher : public GadgetWatcher
    {
    public:
        explicit SimulationWatcher(AIShotMan& owner) : m_owner(owner) {}
        void OnDeployed() override;
        void OnFinished() override;
        void OnThirdNotice() override;
        void Clear() { responded = completed = third = false; }
        AIShotMan& GetOwner() const { return m_owner; }
        bool responded = false;
        bool completed = false;
        bool third = false;

    private:
        AIShotMan& m_owner;
    };
    SimulationWatcher& GetWatcher() { return m_watcher; }

private:
    // The job's test step on the calling thread or the job system; true when handed over.
    bool Dispatch(AIShotTestJob& job);
    // One step of the job on this thread, its world begun; true while the test goes on.
    bool StepHere(AIShotTestJob& job);
    // The shooter's squared nearness to the blast, and every friend's, into the world's record.
    void RecordNearness(AIShotSimData& data, const ExplosionDesc& description);
    // The first launch step: every bullet of the volley spawned in the record's world.
    void SpawnBullets(AIShotSimData& simData, const AIShot& shot, AIPayloadMan* payloads);
    // The launch record of a shot that fires no payload.
    void LaunchShotRecord(AIShotSimData& simData, const AIShot& shot);
    // The first recorded creature fit to be knocked back, its knock-back started.
    bool StartFollowUp(AIShotSimData& simData);
    int32_t FollowUpSkurl(const AIShotSimData& simData) const;
    bool IsNodeUsable(int32_t world, const AIShot& shot, int32_t node, bool vehicleOnly, bool vehicleCapable) const;
    // One job per shot world of the manager held.
    void MakeJobs();
    // A tester made without a manager takes the published one as its tests begin.
    void FindSimulation();

    AISimulationManager* m_pSimulation;
    uint8_t m_followsPublished = 0;
    uint8_t m_debugCrafting = 0;
    uint32_t m_shotPhase = 0;
    uint32_t m_targetCount = 0;
    AIShotTarget m_targets[kMaxTargets] = {};
    // The generic counter, the second and third cursors and the melee entry.
    int32_t m_cursors[4] = {-1, 0, 0, -1};
    uint32_t m_testsStarted = 0;
    float m_testStartTime = 0.0f;
    AIShotCharacter m_characters[AIShotCharacter::kLevels] = {};
    std::vector<std::unique_ptr<AIShotTestJob>> m_jobs;
    SimulationWatcher m_watcher{*this};

    // ---- the launcher, throw, homing, gun, melee and air-raid families' helpers ----
    // (AIShotGenLauncher.cpp, AIShotGenThrow.cpp, AIShotGenGun.cpp, AIShotGenMelee.cpp,
    // AIShotGenAirRaid.cpp, AIShotGenFire.cpp)
    static constexpr uint32_t kLauncherAttempts = 1000;
    static constexpr float kFixedLauncherReach = 600.0f;
    static constexpr uint32_t kThrowTries = 101;
    static constexpr float kRandomThrowPower = 0.7f;
    static constexpr float kMagnetSenseRadius = 100.0f;
    static constexpr float kGunHitTolerance = 98.0f;
    static constexpr uint32_t kRespondSteps = 200;
    static constexpr uint32_t kCompleteSteps = 101;
    static constexpr uint32_t kAirRaidCompleteSteps = 100;
    static constexpr uint32_t kEnemyNextToNode = 0x10020;
    // The candidate's equipment selected in its world, by the world's shooter (null no world).
    GadgetMan* SelectWorldEquip(int32_t world, uint32_t equip);
    // One logic step of the world: the shooter's controls reach the world's gadget first.
    void StepGadgetWorld(AIShotSimData& simData);
    // Fire pressed (or not) and the world stepped until the gadget responds; false, the
    // family's line logged, after more than 200 steps.
    bool WaitForResponse(AIShotSimData& simData, const AIShot& shot, const char* family, bool pressFire);
    // The world stepped until the gadget completes; false, the line logged, past `steps`.
    bool WaitForCompletion(AIShotSimData& simData, const AIShot& shot, const char* family, uint32_t steps);
    // The candidate's random target: its creature and position (none without targets).
    void TakeRandomTarget(AIShot& shot, bool withEntity);
    // The launcher's candidate at a node; false when it is not accepted.
    bool TryLauncherCandidate(AIShotTestJob& job, uint32_t equip, int32_t node, bool open, bool* noNode);
    // The thrower's candidate at the accepted node: aimed at a target in at most 101 tries.
    bool TryAimedThrow(AIShotTestJob& job, AimAngleHelper* helper);
    void SetUpRandomThrow(AIShotTestJob& job, AimAngleHelper* helper);
    // The gun's next target and node pair that passes the set-up; false past the last node.
    bool NextGunPair(AIShotTestJob& job, uint32_t equip);
    // The gun's ray towards its target lands within reach of it (or the target is out of range).
    bool IsGunRayClear(AIShotTestJob& job, GadgetMan* gadgets);
    void FireGun(AIShotTestJob& job, GadgetMan* gadgets);
    // The melee candidates of a node: a precomputed entry, or the node and a facing.
    bool TryMeleeEntry(AIShotTestJob& job, uint32_t equip, int32_t node, uint32_t entry);
    bool TryMeleeFacing(AIShotTestJob& job, uint32_t equip, int32_t node, int32_t facing);
    void SwingMelee(AIShotTestJob& job, GadgetMan* gadgets);
    // The strike of the candidate called in its world; the payloads are left to the test.
    void UpdateAirRaidSimulation(AIShotTestJob& job);

    // ---- the bunker-buster, Donkey, placed, magnet, sentry, animal, teleport, SkipGo,
    // Devezoruva, SkurlSelect and blow-torch families' helpers ----
    // (AIShotGenBunker.cpp, AIShotGenPlaced.cpp, AIShotGenMoves.cpp, AIShotGenBlowTorch.cpp)
    // Whether the shooter or a friend stands above the target within 1.2 half-widths.
    bool IsOwnSideUnderStrike(const XVector2f& target, float halfWidth) const;
    // Every creature of the record's world in the column of the target, recorded with the damage.
    void RecordDonkeyColumn(AIShotSimData& data, const XVector2f& target, float halfWidth, float damage);
    // The job's shot placed and launched in its world.
    void Launch(AIShotTestJob& job);
    // The generic counter walked to the next place where the equipment's payload fits; false
    // past the last node. keepFlags keeps the place's gadget flags on the shot.
    bool FindPayloadPlace(AIShotTestJob& job, uint32_t equip, bool keepFlags);
    // A free place for a teleport away from the shooter, above water and out of danger.
    bool FindTeleportTarget(int32_t world, XVector2f* place);
    // The candidate that moves the turn on from the node; false when the node is refused.
    bool FileNodeWalkShot(AIShotTestJob& job, uint32_t equip, int32_t node);
    // The third cursor walked to the next node whose candidate is filed; true past the last.
    bool StartNextNodeWalkTest(AIShotTestJob& job, uint32_t equip);
    // One tunnel from the node in the facing; true when it was filed.
    bool SetUpBlowTorchShot(AIShotTestJob& job, uint32_t equip, int32_t node, int32_t facing);

    // ---- the scoring's steps ----
    void ScoreLandVolume(AIShotScoringContext& x, const AIShotSimData& data, AIShot& shot);
    void ScoreArcs(AIShotScoringContext& x, const AIShot& shot);
    void ScoreEquipmentTerms(AIShotScoringContext& x, const AIShotSimData& data, AIShot& shot);
    void ScoreMagnet(AIShotScoringContext& x, AIShot& shot);
    void ScoreRecordedHits(AIShotScoringContext& x, const AIShotSimData& data, AIShot& shot);
    void ScoreSkurlHit(AIShotScoringContext& x, AIShot& shot, Skurl& creature, float damage);
    void ScoreFollowUp(AIShotScoringContext& x, AIShotSimData& data, AIShot& shot);
    void ScoreMovement(AIShotScoringContext& x, AIShot& shot);

    // ---- the best-shot table's fields ----
    // Every entry, slot and copy starts reset; the constructor resets them.
    void RecountTable();
    AIShot m_shots[kTableSize];
    uint32_t m_shotCount = 0;
    uint32_t m_worstShot = 0;
    uint32_t m_bestShot = 0;
    int32_t m_chosenShot = -1;
    uint32_t m_sortIndex[kTableSize] = {};
    // The entry the chosen shot was taken from (-1 none): an index, so a copied tester stays whole.
    int32_t m_chosenEntry = -1;
    AIShot m_chosenCopy;
    AIShot m_friendlyFireShot;
    AIShot m_lowScoreShot;
    AIShot m_resetShot;
    std::vector<float> m_meleeValues;
};
