/*
 * Keeps the latest mission record and turns match starts and results into criteria events for the
 * primary user. A start is first written into the members and then posted from them, so
 * PostMatchStarted can be called again later if the services were not there yet. A result is
 * mapped to an event type and posted straight from its record, and a won or lost match goes on to
 * analytics.
 */
#include "Skurls/Rewards/TallyMan.h"

#include <cstdlib>

#include "Skurls/Input/UserMan.h"
#include "Skurls/Rewards/Criteria/CriteriaEvents.h"
#include "Skurls/Rewards/CriteriaMan.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "Skurls/Rewards/TallyPresence.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/HuxClock.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_TallyMan = {0x63A0E724, 0x4157, 0x4FA1, {0x96, 0x8E, 0xFE, 0x42, 0x46, 0xB1, 0x69, 0xF2}};

HUX_GAME_CLASS_RECORD(TallyMan, XEntityClass, BaseManager)

namespace
{
constexpr int32_t kResult_Started = 0;
constexpr int32_t kResult_Quit = 1;
constexpr int32_t kResult_Lost = 2;
constexpr int32_t kResult_Won = 3;
constexpr int32_t kResult_NoResult = 4;

HuxPlatform::Gamer PrimaryGamer()
{
    return UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamerHandle();
}
} // namespace

IXUnknown* TallyMan::Create()
{
    return static_cast<IXSerializable*>(new TallyMan);
}

TallyMan::TallyMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass())
{
    // The lock is initialised and uninitialised by hand, so it is usable only between the
    // constructor and the destructor.
    m_Lock.Initialise();
}

TallyMan::~TallyMan()
{
    m_Lock.Uninitialise();
}

bool TallyMan::CanPost()
{
    return CriteriaMan::GetInstance() != nullptr;
}

bool TallyMan::Post(int32_t eventType, const CriteriaArgList& arguments)
{
    CriteriaMan* criteria = CriteriaMan::GetInstance();
    if (criteria == nullptr)
        return false;
    // The gamer is looked up at each post, so an event goes to whoever is the primary user at that
    // moment.
    criteria->PostEvent(PrimaryGamer(), eventType, arguments);
    return true;
}

void TallyMan::OnMissionResult(const TallyMissionResult& record)
{
    // Stored before the result is examined, so GetLastMissionResult also returns starts and
    // records whose result posts nothing.
    m_lastMission = record;
    m_hasMission = true;
    if (record.m_Result != kResult_Started)
    {
        PostResult(record);
        return;
    }
    m_StartServerCode = PrimaryGamer().GetServerCode();
    // The tick is cut to 32 bits and then bounds the session number: tick 5000 and a draw of 12345
    // give 2345. A zero tick skips the remainder, which would divide by zero.
    m_StartTick = uint32_t(HuxGetTickCount());
    // The session number only tells sessions apart in analytics; it reaches no game state.
    m_SessionNumber = m_StartTick != 0 ? uint32_t(std::rand()) % m_StartTick : uint32_t(std::rand());
    m_StartCounter = 0;
    m_StartMissionNumber = record.m_MissionNumber;
    m_bMatchStarted = true;
    TallyPresence::SetMatchStarted(PrimaryGamer());
    PostMatchStarted();
}

void TallyMan::PostMatchStarted()
{
    // Leaving early keeps m_bMatchStarted set, so a later call can still post the start. Posting
    // does not clear it either, so each further call posts once more.
    if (!m_bMatchStarted || RewardsMan::GetInstance() == nullptr || !CanPost())
        return;
    const int32_t mission = m_StartMissionNumber;
    Post(kCriteriaEvent_MatchStarted, {CriteriaArg(&mission, kCriteriaArg_Int)});
}

void TallyMan::PostResult(const TallyMissionResult& record)
{
    int32_t eventType = kCriteriaEvent_None;
    switch (record.m_Result)
    {
    case kResult_Lost:
        eventType = kCriteriaEvent_MatchLost;
        break;
    case kResult_Quit:
        eventType = kCriteriaEvent_MatchQuit;
        break;
    case kResult_NoResult:
        eventType = kCriteriaEvent_MatchEndedNoResult;
        break;
    case kResult_Won:
        eventType = kCriteriaEvent_MatchWon;
        break;
    // An unknown result code posts nothing and sends no analytics.
    default:
        return;
    }
    // The arguments are built from addresses inside the record, which must outlive the post. Their
    // order is part of what the criteria receive.
    const CriteriaArgList arguments = {
        CriteriaArg(&record.m_MissionNumber, kCriteriaArg_Int),  CriteriaArg(&record.m_Winner, kCriteriaArg_Int),
        CriteriaArg(&record.m_TurnNumber, kCriteriaArg_Int),     CriteriaArg(&record.m_ComputerTotal, kCriteriaArg_Int),
        CriteriaArg(&record.m_bAllBuildingsHeld, kCriteriaArg_Bool), CriteriaArg(&record.m_RoundTime, kCriteriaArg_Float),
        CriteriaArg(&record.m_bAllInBuildings, kCriteriaArg_Bool)};
    if (!Post(eventType, arguments))
        return;
    // Result 3 posts MatchWon and logs true, 2 posts MatchLost and logs false; a quit or a match
    // with no result is posted but not logged.
    if (eventType == kCriteriaEvent_MatchLost || eventType == kCriteriaEvent_MatchWon)
        LogMissionAnalytics(eventType == kCriteriaEvent_MatchWon);
}
