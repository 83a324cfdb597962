/*
 * Drives the shot tests and keeps what they aim at. BeginShotTests picks up the current simulation
 * manager, resets the jobs and starts them; repeated UpdateShotTests calls then step running
 * tests, score finished ones and refill their jobs until a pass hands out no work. Meanwhile
 * explosions and spawns in the simulation worlds come back through the On... methods, which find
 * the job by its world index and write to that job's record, later read by ScoreShot. The target
 * list is separate: BuildTargetList takes a snapshot that the Find... methods search.
 */
#include "Skurls/AI/AIShotMan.h"

#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIPayloadMan.h"
#include "Skurls/AI/AIShotTestJob.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/AI/SimulationScope.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "XMath/XMathFunctions.h"

namespace
{
constexpr const char* kCharacterPath = "scripts:/Scripts/AI/CpuCharacter.txt";

float GameTimeNow()
{
    const TaskMan* tasks = TaskMan::GetInstance();
    return tasks != nullptr ? tasks->GetGameTime() : 0.0f;
}

// The level is used as an index into m_characters, so one out of range is replaced by the fallback
// here.
uint32_t CurrentLevel()
{
    AIMan* service = AIMan::GetInstance();
    const uint32_t level = service != nullptr ? service->GetCpuLevel() : AIShotCharacter::kFallbackLevel;
    return level < AIShotCharacter::kLevels ? level : AIShotCharacter::kFallbackLevel;
}
} // namespace

// ---- the watcher ----

void AIShotMan::SimulationWatcher::OnDeployed()
{
    // A flag once set stays set until Clear. Notices that come outside a simulation scope are
    // ignored, so live play cannot pass for a test gadget's response.
    if (IsSimulationScopeActive())
        responded = true;
}

void AIShotMan::SimulationWatcher::OnFinished()
{
    if (IsSimulationScopeActive())
        completed = true;
}

void AIShotMan::SimulationWatcher::OnThirdNotice()
{
    if (IsSimulationScopeActive())
        third = true;
}

// ---- construction ----

AIShotMan::AIShotMan(AISimulationManager* simulation)
    : m_pSimulation(simulation != nullptr ? simulation : AISimulationManager::GetInstance()),
      m_followsPublished(simulation == nullptr ? 1 : 0)
{
    // The variable counts only when ToBool returns zero or more; otherwise crafting debug stays
    // off.
    bool crafting = false;
    if (GameVars::ToBool("?AIDebugCrafting", &crafting) >= 0)
        m_debugCrafting = crafting ? 1 : 0;
    AIShotCharacter::LoadAll(m_characters, kCharacterPath);
    // ResetShots is virtual, but during construction the call reaches this class's own version,
    // not an override in a derived class.
    ResetShots();
    MakeJobs();
}

void AIShotMan::MakeJobs()
{
    // Old jobs are destroyed before new ones are made. Job i must serve world i, because the
    // reports use a world's index directly as the index for GetJob. Without a manager there are
    // simply no jobs.
    m_jobs.clear();
    const uint32_t worlds = m_pSimulation != nullptr ? m_pSimulation->GetWorldCount(kSimulationKind_Shot) : 0u;
    for (uint32_t i = 0; i < worlds; ++i)
        m_jobs.push_back(std::make_unique<AIShotTestJob>(this, m_pSimulation, i));
}

void AIShotMan::FindSimulation()
{
    // A manager given to the constructor is kept for good; only a tester made without one follows
    // the published one.
    if (!m_followsPublished)
        return;
    // The round may make its simulation manager after the tester, or a new one for a new
    // round: the jobs follow the one published now, never one that has gone.
    AISimulationManager* published = AISimulationManager::GetInstance();
    const uint32_t worlds = published != nullptr ? published->GetWorldCount(kSimulationKind_Shot) : 0u;
    // The world count is compared as well as the pointer, so a manager whose number of worlds
    // changed also gets a fresh set of jobs. Rebuilding drops running tests, which is why this is
    // done as a new round of tests begins.
    if (published == m_pSimulation && worlds == m_jobs.size())
        return;
    m_pSimulation = published;
    MakeJobs();
}

AIShotMan::~AIShotMan()
{
    // Jobs first: the publication goes only once nothing of the tester is left to reach.
    m_jobs.clear();
    Withdraw();
}

const AIShotCharacter& AIShotMan::GetCharacter() const
{
    return m_characters[CurrentLevel()];
}

float AIShotMan::GetTimeOutSecsLeft() const
{
    return GetCharacter().Get(kAIShotChar_TimeOutSecsLeft);
}

float AIShotMan::GetMaxTestingTime() const
{
    return GetCharacter().Get(kAIShotChar_MaxShotTestingTimeSeconds);
}

// ---- reports from the worlds ----

void AIShotMan::OnPayloadSpawned(int32_t world, uint32_t equip)
{
    if (AIShotTestJob* job = world >= 0 ? GetJob(uint32_t(world)) : nullptr)
        job->LowerUpdateBudget(equip);
}

bool AIShotMan::WasShooterHit(int32_t world) const
{
    // World -1 answers true without looking at any job; other negative or unknown worlds answer
    // false.
    if (world == -1)
        return true;
    const AIShotTestJob* job = world >= 0 ? GetJob(uint32_t(world)) : nullptr;
    return job != nullptr && job->GetSimData().shooterHit != 0;
}

void AIShotMan::OnSimulatedExplosionHit(const ExplosionDesc& description, DestructibleEntity* entity)
{
    const int32_t world = description.GetSimulationIndex();
    AIShotTestJob* job = world >= 0 ? GetJob(uint32_t(world)) : nullptr;
    if (job == nullptr || entity == nullptr)
        return;
    // A world's own payloads are the shot, not what it hit.
    if (AIPayloadMan::IsSimulatedPayload(entity))
        return;
    job->GetSimData().RecordHit(entity, description);
}

void AIShotMan::OnSimulatedExplosion(const ExplosionDesc& description)
{
    const int32_t world = description.GetSimulationIndex();
    AIShotTestJob* job = world >= 0 ? GetJob(uint32_t(world)) : nullptr;
    if (job == nullptr)
        return;
    AIShotSimData& data = job->GetSimData();
    data.RecordLandCarve(description);
    // Nearness is held at zero or above and only ever lowered, so once both values are at zero no
    // further blast can change them and the walk over the creatures is skipped.
    if (data.closestToShooter <= 0.0f && data.closestToFriend <= 0.0f)
        return;
    RecordNearness(data, description);
}

void AIShotMan::RecordNearness(AIShotSimData& data, const ExplosionDesc& description)
{
    SkurlMan* skurls = SkurlMan::GetInstance();
    AIMan* service = AIMan::GetInstance();
    BaseEntity* shooter = AISimulationManager::FindCurrentSkurl(int32_t(data.world));
    Skurl* self = dynamic_cast<Skurl*>(shooter);
    if (skurls == nullptr || self == nullptr)
        return;
    const int32_t alliance = self->GetAllianceIndex();
    const float r = description.GetRadius();
    const XVector2f centre = description.GetWorldPosition();
    for (uint32_t i = 0; i < skurls->GetCount(); ++i)
    {
        Skurl* creature = dynamic_cast<Skurl*>(skurls->GetSkurl(i, int32_t(data.world)));
        if (creature == nullptr || creature->GetAllianceIndex() != alliance)
            continue;
        // Sharing the alliance is not enough: a creature the AI service calls an enemy is left
        // out, except the shooter itself.
        if (service != nullptr && creature != self && service->AreEnemies(self, creature))
            continue;
        // A creature in a vehicle is measured by the vehicle's body.
        DestructibleEntity* body = creature;
        if (BaseVehicle* vehicle = creature->GetVehicle())
            body = vehicle;
        // Squared distance less squared radius, so no root is needed: a body 50 away from a blast
        // of radius 30 gives 2500 - 900 = 1600, and one inside the radius is held at 0.
        float h = body->GetDistanceSquared(centre) - r * r;
        h = h > 0.0f ? h : 0.0f;
        const bool isShooter = creature == self || creature->GetSkurlIndex() == self->GetSkurlIndex();
        float& closest = isShooter ? data.closestToShooter : data.closestToFriend;
        closest = h < closest ? h : closest;
    }
}

// ---- the driver ----

bool AIShotMan::BeginShotTests(uint32_t equip)
{
    // This must come first, as it may replace m_jobs, which the loops below reset and start.
    FindSimulation();
    m_cursors[0] = -1;
    m_cursors[1] = 0;
    m_cursors[2] = 0;
    m_cursors[3] = -1;
    m_testsStarted = 0;
    m_testStartTime = GameTimeNow();
    for (const std::unique_ptr<AIShotTestJob>& job : m_jobs)
        job->Reset();
    bool none = true;
    bool queued = false;
    XTThreadPoolLocal* pool = AISimJob::GetTrialPool();
    for (const std::unique_ptr<AIShotTestJob>& job : m_jobs)
    {
        // Start returns true when it set up no test. That job's shot goes straight to scoring, and
        // none stays true unless some other job did start.
        if (!job->Start(equip))
        {
            none = false;
            // The call stands left of the || on purpose: the other way round, one queued step
            // would keep the later jobs from being dispatched.
            queued = job->DispatchFirstStep(pool) || queued;
        }
        else
            ScoreShot(job->GetSimData(), job->GetShot());
    }
    // The first pass must find each test where an inline start leaves it: past its first step,
    // maybe settling or over already. A step still waiting there would be taken by the pass's
    // run instead, and the test would end a pass apart from the inline one.
    if (queued)
        AISimJob::RunQueued(pool);
    return none;
}

bool AIShotMan::StepHere(AIShotTestJob& job)
{
    // A caller that holds the scope already has begun its worlds.
    const bool begin = !IsSimulationScopeActive() && m_pSimulation != nullptr;
    if (begin)
        m_pSimulation->BeginWorld(job.GetWorld());
    const bool finished = job.Step();
    if (begin)
        m_pSimulation->EndWorld(job.GetWorld());
    return !finished;
}

bool AIShotMan::Dispatch(AIShotTestJob& job)
{
    job.Dispatch(AISimJob::GetTrialPool());
    return true;
}

// Each job is either stepped on or, when done, scored and given a new candidate if startNew
// allows. With startNew false the running tests drain, and the caller can stop at the first true.
bool AIShotMan::UpdateShotTests(uint32_t equip, bool startNew)
{
    if (equip == kEquip_SkipGo)
        startNew = true;
    bool handed = false;
    for (const std::unique_ptr<AIShotTestJob>& owned : m_jobs)
    {
        AIShotTestJob& job = *owned;
        bool done = job.IsFinished();
        if (!done)
        {
            // The state is copied before the step, because StepHere changes the record and the two
            // are compared to see whether the test moved on.
            const uint32_t state = job.GetSimData().testState;
            if (state == 1 || state == 2)
            {
                // Settling and the follow-up check are quick: one step here, and only a test
                // that moved on goes back to the job system.
                if (StepHere(job) && job.GetSimData().testState != state)
                    handed = Dispatch(job) || handed;
                else
                {
                    // Reached when the step finished the test, and also when it left the test in
                    // the same state: settling and the check get a single step here.
                    job.MarkDone();
                    done = true;
                }
            }
            else
                handed = Dispatch(job) || handed;
        }
        if (!done)
            continue;
        // Scoring comes before Start, which sets the same job up for its next candidate.
        ScoreShot(job.GetSimData(), job.GetShot());
        if (!startNew)
            continue;
        // The count is raised before Start so that anything reading GetTestsStarted during the
        // set-up already includes this test; it is taken back if nothing started.
        ++m_testsStarted;
        if (!job.Start(equip))
            handed = Dispatch(job) || handed;
        else
        {
            --m_testsStarted;
            // One job with nothing left to try stops the jobs after it from asking in this pass.
            startNew = false;
        }
    }
    AISimJob::RunQueued(AISimJob::GetTrialPool());
    return !handed;
}

bool AIShotMan::IsStartOnlyEquip(uint32_t equip)
{
    // The names are looked up once, on the first call, and the indices kept, so the equipment
    // table has to be filled before then.
    static const uint32_t kStartOnly[] = {
        GetEquipIndex("Jetpack"),        GetEquipIndex("SentryGun"),       GetEquipIndex("BunkerBuster"),
        GetEquipIndex("Donkey"),         GetEquipIndex("Devezoruva"),      GetEquipIndex("NinjaRope"),
        GetEquipIndex("BlowTorch"),      GetEquipIndex("Teleport"),        GetEquipIndex("SkurlSelect"),
        GetEquipIndex("SkipGo"),         GetEquipIndex("OMGStrike"),       GetEquipIndex("JetpackDropTank"),
        GetEquipIndex("FullBlowTorch"),  GetEquipIndex("MegaBunkerBuster"),
    };
    for (uint32_t index : kStartOnly)
        if (index == equip && IsValidEquip(index))
            return true;
    return false;
}

bool AIShotMan::UpdateTest(uint32_t equip, AIShotSimData& simData, AIShot& shot)
{
    if (IsStartOnlyEquip(equip))
        return true;
    return StepTestState(simData, shot);
}

// ---- targets ----

void AIShotMan::AddTarget(Skurl* creature, const XVector2f& position)
{
    // Targets beyond the 26th are dropped without notice.
    if (m_targetCount >= kMaxTargets)
        return;
    m_targets[m_targetCount++] = AIShotTarget{creature, position, 0};
}

bool AIShotMan::BuildTargetList()
{
    // Emptied before the checks below, so a failed build leaves no targets from an earlier turn.
    m_targetCount = 0;
    SkurlMan* skurls = SkurlMan::GetInstance();
    AIMan* service = AIMan::GetInstance();
    Skurl* self = skurls != nullptr ? skurls->GetCurrentCreature() : nullptr;
    TeamLogic* teams = TeamLogic::Get();
    if (skurls == nullptr || service == nullptr || self == nullptr)
        return false;
    for (uint32_t i = 0; i < skurls->GetCount() && m_targetCount < kMaxTargets; ++i)
    {
        Skurl* creature = dynamic_cast<Skurl*>(skurls->GetSkurl(i));
        if (creature == nullptr || creature->IsDead() || creature->GetHealth() < 1 || creature->IsExplosionSuppressed())
            continue;
        const int32_t team = creature->GetTeamIndex();
        if (team < 0 || (teams != nullptr && teams->IsTeamGone(uint32_t(team))))
            continue;
        if (!service->AreEnemies(self, creature))
            continue;
        // The position is copied, so a creature that moves afterwards keeps its old place in the
        // list until the next build.
        AddTarget(creature, creature->GetWorldPosition());
    }
    return m_targetCount > 0;
}

// Returns the first target in list order that is in range and in clear line, not the nearest.
// Without a landscape, range alone decides.
bool AIShotMan::FindReachableTarget(float* distance, float x, float y, float maxDistance) const
{
    LandscapeMan* land = LandscapeMan::Get();
    for (uint32_t i = 0; i < m_targetCount; ++i)
    {
        const XVector2f at = m_targets[i].position;
        const float dx = at.x - x, dy = at.y - y;
        const float d = XMath::Sqrt(dx * dx + dy * dy);
        if (!(d <= maxDistance))
            continue;
        // The ray gets a copy as its end point, since RayCast takes it by pointer and may write to
        // it.
        XVector2f end = at;
        if (land != nullptr && land->RayCast({x, y}, &end))
            continue;
        if (distance != nullptr)
            *distance = d;
        return true;
    }
    return false;
}

bool AIShotMan::FindNearestTarget(float* distance, float x, float y, float maxDistance) const
{
    float best = kNoDistance;
    bool found = false;
    for (uint32_t i = 0; i < m_targetCount; ++i)
    {
        const XVector2f at = m_targets[i].position;
        const float dx = at.x - x, dy = at.y - y;
        const float d = XMath::Sqrt(dx * dx + dy * dy);
        // The strict comparison lets the earlier target win a tie. Terrain is not looked at here:
        // with targets at 300, 120 and 120 and a limit of 200, the answer is 120.
        if (d <= maxDistance && d < best)
        {
            best = d;
            found = true;
        }
    }
    if (found && distance != nullptr)
        *distance = best;
    return found;
}

float AIShotMan::GetTargetExtent(uint32_t n) const
{
    // An index past the list, or a target added without a creature, has an extent of 0.
    Skurl* creature = n < m_targetCount ? m_targets[n].creature : nullptr;
    if (creature == nullptr)
        return 0.0f;
    if (BaseVehicle* vehicle = creature->GetVehicle())
        return vehicle->GetCollisionExtents().x;
    return creature->GetCollisionExtents().x;
}
