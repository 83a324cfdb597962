/*
 * These fakes let the match flow run without its real neighbours: they answer from fields the test
 * fills and log most calls. Some answers are queues that a call uses up, such as placements, dying
 * creatures and collision hits, so the number of calls matters as well as their order. Others fall
 * back on the game's own class when the test has scripted nothing, as the crate, physics and HUD
 * fakes do. The sound fake logs and then passes its requests on to the real class, while the AI
 * fake passes nothing on.
 */
#include "Fakes.h"
#include "FakeSkurlManTurn.h"

#include "ClassSwap.h"
#include "FakeLog.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "XBase/XEntityClass.h"
#include "XBase/XServiceClass.h"

#include <mutex>

namespace MatchHarness
{
// Each fake with a Create function has a record here, naming its base, the game class it takes the
// place of and that class's id. FakeSkurl, FakePayload, FakeTeamLogic and FakeSyncLog have
// neither.
HARNESS_FAKE_RECORD(FakeLandscapeMan, XEntityClass, LandscapeMan, CLSID_LandscapeMan)
HARNESS_FAKE_RECORD(FakePhysicsMan, XEntityClass, PhysicsMan, CLSID_PhysicsMan)
HARNESS_FAKE_RECORD(FakeSkurlMan, XEntityClass, SkurlMan, CLSID_SkurlMan)
HARNESS_FAKE_RECORD(FakeSkurlHUDMan, XEntityClass, SkurlHUDMan, CLSID_SkurlHUDMan)
HARNESS_FAKE_RECORD(FakeCrateMan, XEntityClass, CrateMan, CLSID_CrateMan)
HARNESS_FAKE_RECORD(FakeCommentaryMan, XEntityClass, CommentaryMan, CLSID_CommentaryMan)
HARNESS_FAKE_RECORD(FakeAIMan, XServiceClass, AIMan, CLSID_AIMan)
HARNESS_FAKE_RECORD(FakeSound, XEntityClass, BaseSound, CLSID_BaseSound)
HARNESS_FAKE_RECORD(FakeTargetHelper, XEntityClass, TargetHelper, CLSID_TargetHelper)
HARNESS_FAKE_RECORD(FakePayloadMan, XEntityClass, PayloadMan, CLSID_PayloadMan)

namespace
{
// Simulation worlds searched on the pool's workers ask for their pieces (a cluster's) several at
// once: the kept descriptions are added one at a time.
std::mutex s_createdLock;
} // namespace

IXUnknown* FakePayloadMan::Create()
{
    return static_cast<IXSerializable*>(new FakePayloadMan);
}

BasePayload* FakePayloadMan::CreatePayload(const PayloadSpawnDesc& description)
{
    Record("PayloadMan.CreatePayload");
    const std::lock_guard<std::mutex> hold(s_createdLock);
    created.push_back(description);
    // The caller gets no payload to work with; the description kept in created is the only result.
    return nullptr;
}

BasePayload* FakePayloadMan::GetPrototype(uint32_t kind)
{
    // When two payloads of one kind were added, the earlier one answers. The list goes on holding
    // it, and an unknown kind gives null.
    for (const HuxPtr<FakePayload>& payload : payloads)
        if (payload->GetKind() == kind)
            return payload.Get();
    return nullptr;
}

IXUnknown* FakeTargetHelper::Create()
{
    return static_cast<IXSerializable*>(new FakeTargetHelper);
}

void FakeTargetHelper::StartTargeting(TargetHelperCallback* given, bool chained, bool directionLocked, int32_t alliance)
{
    Record("TargetHelper.StartTargeting(%u, %u, %d)", chained ? 1u : 0u, directionLocked ? 1u : 0u, alliance);
    // The callback is only kept, not called from here. The outcome reaches the caller through
    // hasTarget and cancelled, which UpdateTargeting and its companions answer from.
    callback = given;
}

bool FakeTargetHelper::RestartTargeting()
{
    Record("TargetHelper.RestartTargeting");
    // Clearing the target makes UpdateTargeting wait for a new one. The cancelled flag stays as
    // the test left it, so a cancel still ends the wait at once.
    hasTarget = false;
    return true;
}

void FakeTargetHelper::EndTargeting()
{
    Record("TargetHelper.EndTargeting");
}

IXUnknown* FakeLandscapeMan::Create()
{
    return static_cast<IXSerializable*>(new FakeLandscapeMan);
}

void FakeLandscapeMan::GetWorldBounds(float (&out)[4])
{
    Record("LandscapeMan.GetWorldBounds");
    for (int i = 0; i < 4; ++i)
        out[i] = bounds[i];
}

bool FakeLandscapeMan::FindPlacement(PlacementRequest& request, XVector2f* position, uint8_t* result, const char* tag,
                                     const PlacementArea* area)
{
    // The request and area are kept before the answer is chosen, so a test can read them after a
    // failed search too. A call without an area is kept as a null area of size 0.
    lastRequest = request;
    lastArea = area != nullptr ? *area : PlacementArea{nullptr, 0};
    // Only the first search is logged; placementCalls goes on counting the rest.
    if (placementCalls++ == 0)
        Record("LandscapeMan.FindPlacement(%s)", tag);
    // With two positions queued the first two calls succeed and the third returns false, leaving
    // position and result untouched.
    if (placements.empty())
        return false;
    *position = placements.front();
    placements.erase(placements.begin());
    if (result != nullptr)
        *result = openSky ? 1 : 0;
    return true;
}

float FakeLandscapeMan::GetGroundHeight(const XVector2f&, float)
{
    return groundHeight;
}

PhysicsEntity* FakePhysicsMan::FindCollisionAt(PhysicsEntity* entity, const XVector2f& point, bool includeOverlapping)
{
    // With hits at 2, two calls answer the entity itself, whatever the point, and the third asks
    // the real physics.
    if (hits == 0)
        return PhysicsMan::FindCollisionAt(entity, point, includeOverlapping);
    --hits;
    return entity;
}

IXUnknown* FakePhysicsMan::Create()
{
    return static_cast<IXSerializable*>(new FakePhysicsMan);
}

PhysicsEntity* FakePhysicsMan::FindCollisionWithGroups(PhysicsEntity* entity, const XVector2f& point,
                                                       uint32_t groups, bool includeOverlapping)
{
    // The counter is atomic so that queries from several threads are all counted. Relaxed order is
    // enough, because no other data is published through it.
    queries.fetch_add(1, std::memory_order_relaxed);
    return PhysicsMan::FindCollisionWithGroups(entity, point, groups, includeOverlapping);
}

float FakePhysicsMan::GetWindScale()
{
    Record("PhysicsMan.GetWindScale");
    // Whether a scale was set decides, not its value, so a test's 0 is answered as 0 and doesn't
    // fall back to the manager's own.
    return windScale.has_value() ? *windScale : PhysicsMan::GetWindScale();
}

void FakeSkurl::GetTrackedValue(uint32_t key, void* out)
{
    // For any other key out isn't written, and its answered mark stays as the caller had it. For
    // this key out must point to a TrackedVector2.
    if (key != kTrackKey_Pos2)
        return;
    auto* position = static_cast<TrackedVector2*>(out);
    position->x = x;
    position->y = y;
    position->answered = 1;
}

IXUnknown* FakeSkurlMan::Create()
{
    return static_cast<IXSerializable*>(new FakeSkurlMan);
}

namespace
{
bool s_currentFollowsTurn = false;
} // namespace

void SetCurrentFollowsTurn(bool on)
{
    s_currentFollowsTurn = on;
}

BaseEntity* FakeSkurlMan::GetCurrentSkurl(int32_t)
{
    BaseEntity* answer = current.Get();
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    // A creature given by the test comes before the turn's. The turn is asked only while the
    // switch is on, the statistics exist and their index isn't negative; an index beyond bodies
    // still ends as null, logged as "none".
    if (answer == nullptr && s_currentFollowsTurn && turn != nullptr && turn->GetCurrentSkurl() >= 0)
        answer = GetSkurl(uint32_t(turn->GetCurrentSkurl()), -1);
    Record("SkurlMan.GetCurrentSkurl -> %s", answer != nullptr ? "creature" : "none");
    return answer;
}

bool FakeSkurlMan::IsAnySkurlBusy(bool)
{
    return busy;
}

bool FakeSkurlMan::IsAnySkurlSettling()
{
    return settling;
}

BaseEntity* FakeSkurlMan::GetSkurl(uint32_t index, int32_t)
{
    return index < bodies.size() ? bodies[index].Get() : nullptr;
}

void FakeSkurlMan::BeginTurn()
{
    Record("SkurlMan.BeginTurn");
}

void FakeSkurlMan::SetAllAtRest()
{
    Record("SkurlMan.SetAllAtRest");
}

void FakeSkurlMan::ApplyPendingDamage()
{
    Record("SkurlMan.ApplyPendingDamage");
}

int32_t FakeSkurlMan::FindNextToDie()
{
    if (dying.empty())
        return -1;
    // Asking takes the creature off the list, with no wait for StartDeath: 3 and 1 listed give 3,
    // then 1, then -1. The caller must therefore keep the index it was given.
    const int32_t index = dying.front();
    dying.erase(dying.begin());
    return index;
}

void FakeSkurlMan::StartDeath(int32_t index)
{
    Record("SkurlMan.StartDeath(%d)", index);
}

IXUnknown* FakeSkurlHUDMan::Create()
{
    return static_cast<IXSerializable*>(new FakeSkurlHUDMan);
}

bool FakeSkurlHUDMan::AreDamageNumbersFinished()
{
    // With settled false the answer is false without asking the real HUD; with it true the HUD's
    // own numbers can still hold it back.
    return settled && SkurlHUDMan::AreDamageNumbersFinished();
}

IXUnknown* FakeCrateMan::Create()
{
    return static_cast<IXSerializable*>(new FakeCrateMan);
}

bool FakeCrateMan::HasVitalCrate(uint32_t alliance)
{
    if (!scripted)
        return CrateMan::HasVitalCrate(alliance);
    // The arrays cover alliances 0 to 3, and any higher number answers false.
    return alliance < 4 && has[alliance];
}

bool FakeCrateMan::IsVitalCrateCollected(uint32_t alliance)
{
    if (!scripted)
        return CrateMan::IsVitalCrateCollected(alliance);
    // A loss outweighs a collection: with met and failed both set, the crate counts as lost and
    // not as collected.
    return alliance < 4 && met[alliance] && !failed[alliance];
}

bool FakeCrateMan::IsVitalCrateLost(uint32_t alliance)
{
    if (!scripted)
        return CrateMan::IsVitalCrateLost(alliance);
    return alliance < 4 && failed[alliance];
}

IXUnknown* FakeCommentaryMan::Create()
{
    return static_cast<IXSerializable*>(new FakeCommentaryMan);
}

XString FakeCommentaryMan::GetRandomText(uint32_t kind)
{
    Record("CommentaryMan.GetRandomText(%u)", kind);
    // The kind shows up only in the log; the answer is the same text for each.
    return XString(text.c_str());
}

XString FakeCommentaryMan::GetText(uint32_t kind)
{
    Record("CommentaryMan.GetText(%u)", kind);
    return XString(text.c_str());
}

void FakeCommentaryMan::AddMessage(const XString& line, bool flush)
{
    Record("CommentaryMan.AddMessage(%s, %d)", static_cast<const char*>(line), flush ? 1 : 0);
}

void FakeCommentaryMan::SetPriorityMessage(const XString& line, int32_t priority, float seconds)
{
    Record("CommentaryMan.SetPriorityMessage(%s, %d, %g)", static_cast<const char*>(line), priority,
           static_cast<double>(seconds));
}

IXUnknown* FakeAIMan::Create()
{
    return static_cast<IXSerializable*>(new FakeAIMan);
}

void FakeAIMan::StartTurn()
{
    Record("AIMan.StartTurn");
}

void FakeAIMan::EndTurn()
{
    Record("AIMan.EndTurn");
}

void FakeAIMan::ResetTurn()
{
    Record("AIMan.ResetTurn");
}

void FakeAIMan::SetInHotSeat(bool on)
{
    Record("AIMan.SetInHotSeat(%d)", on ? 1 : 0);
}

void FakeAIMan::SetInTurn(bool on)
{
    Record("AIMan.SetInTurn(%d)", on ? 1 : 0);
}

void FakeAIMan::FrameUpdate()
{
    Record("AIMan.FrameUpdate");
}

void FakeAIMan::ClearSkurlSelectReady()
{
    Record("AIMan.ClearSkurlSelectReady");
}

void FakeAIMan::ResetCpuLevels()
{
    Record("AIMan.ResetCpuLevels");
}

void FakeAIMan::FinishSimulations()
{
    Record("AIMan.FinishSimulations");
}

IXUnknown* FakeSound::Create()
{
    return static_cast<IXSerializable*>(new FakeSound);
}

void FakeSound::Initialise()
{
    BaseSound::Initialise();
    Record("Sound(%s).Create", static_cast<const char*>(GetEventName()));
}

bool FakeSound::IsPlaying() const
{
    // The real answer is fetched once, so the logged value and the returned one can't differ.
    const bool playing = BaseSound::IsPlaying();
    Record("Sound(%s).IsPlaying -> %d", static_cast<const char*>(GetEventName()), playing ? 1 : 0);
    return playing;
}

void FakeSound::Play(uint32_t delayFrames)
{
    // Going through PlayAt gives one log entry for the request; recording here as well would give
    // two.
    PlayAt(0.0f, 0.0f, delayFrames);
}

void FakeSound::PlayAt(float x, float y, uint32_t delayFrames)
{
    // The entry leaves out position and delay, so Play and PlayAt look the same in the log.
    Record("Sound(%s).Play", static_cast<const char*>(GetEventName()));
    BaseSound::PlayAt(x, y, delayFrames);
}

void FakeSound::Stop(uint32_t mode)
{
    Record("Sound(%s).Stop(%u)", static_cast<const char*>(GetEventName()), mode);
    BaseSound::Stop(mode);
}

HRESULT FakeSound::SetParameter(const char* name, float value)
{
    // Nine significant digits are enough to tell any two different float values apart.
    Record("Sound(%s).SetParameter(%s, %.9g)", static_cast<const char*>(GetEventName()), name, value);
    return BaseSound::SetParameter(name, value);
}

bool FakeTeamLogic::IsAllianceAlive(uint32_t alliance)
{
    bool answer = alliance < 4 && alive[alliance];
    // The alive flag is set aside here and the teams decide. For an alliance of teams 0 and 2,
    // with team 0 out and one creature alive in team 2, the answer is true; an alliance without
    // teams is not alive.
    if (fromTeams)
    {
        answer = false;
        for (uint32_t k = 0; k < MatchSpec::GetAllianceTeamCount(alliance); ++k)
        {
            const uint32_t team = MatchSpec::GetAllianceTeam(alliance, k);
            answer = answer || (!IsTeamOut(team) && GetNumSkurlsAlive(team) != 0);
        }
    }
    Record("TeamLogic.IsAllianceAlive(%u) -> %d", alliance, answer ? 1 : 0);
    return answer;
}

uint32_t FakeTeamLogic::GetNumAlliancesAlive()
{
    uint32_t count = 0;
    for (bool one : alive)
        count += one ? 1u : 0u;
    Record("TeamLogic.GetNumAlliancesAlive -> %u", count);
    return count;
}

int32_t FakeTeamLogic::FindTeamOfSkurl(uint32_t creature)
{
    Record("TeamLogic.FindTeamOfSkurl(%u)", creature);
    return -1;
}

bool FakeTeamLogic::IsTeamOut(uint32_t team)
{
    return team < 4 && teams[team].out;
}

void FakeTeamLogic::SurrenderTeam(uint32_t team, const char* reason)
{
    Record("TeamLogic.SurrenderTeam(%u, %s)", team, reason);
    // The team is marked out before the turn ender hears of it, so whatever reads the team from
    // then on finds it out. A team number above 3 marks nothing but still ends the turn, and
    // without a turn ender only the mark is made.
    if (team < 4)
        teams[team].out = true;
    if (BaseTurnEnder* turnEnder = BaseTurnEnder::GetInstance())
        turnEnder->SetResult(kFlowResult_Over);
}

uint32_t FakeTeamLogic::GetNumSkurlsAlive(uint32_t team)
{
    uint32_t count = 0;
    // The team check sits in the loop's condition, so a team number above 3 is never used as an
    // index and counts 0.
    for (uint32_t slot = 0; team < 4 && slot < 16; ++slot)
        count += teams[team].alive[slot] ? 1u : 0u;
    return count;
}

uint32_t FakeTeamLogic::GetNumPlayableSkurls(uint32_t team)
{
    uint32_t count = 0;
    for (uint32_t slot = 0; team < 4 && slot < 16; ++slot)
        count += teams[team].alive[slot] && teams[team].playable[slot] ? 1u : 0u;
    return count;
}

bool FakeTeamLogic::IsSkurlAlive(uint32_t team, uint32_t slot)
{
    return team < 4 && slot < 16 && teams[team].alive[slot];
}

void FakeSyncLog::LogSyncPoint(const char* text, uint32_t value, const void*)
{
    // The object pointer is left out of the entry; an address can change from run to run, the text
    // and value needn't.
    Record("NetGame.LogSyncPoint(%s, %u)", text, value);
}

} // namespace MatchHarness
