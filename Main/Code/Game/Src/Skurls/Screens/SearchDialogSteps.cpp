/*
 * Supplies the shared steps from which the online search dialogs are built, with the lobby holding
 * most of the state between calls. A host picks a scheme and random landscape rules, starts its
 * own generator on them and writes them to a lobby option table; the other machines read that
 * table back and start theirs on the result. Each carrier of the rules has its own table, which
 * has to be selected before it is written or read. Ready announcements are repeated through a
 * timer, and the words left in the net buffer are drained before a match begins.
 */
#include "Skurls/Screens/SearchDialogSteps.h"

#include "Skurls/App/GameApp.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Landscape/RLGRules.h"
#include "Skurls/Landscape/RandomLandscapeGenerator.h"
#include "Skurls/Online/NetBuffer.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Online/RivalRules.h"
#include "Skurls/Profile/UserTeam.h"
#include "Skurls/Schemes/Scheme.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/Screens/SceneItemRef.h"
#include "Skurls/Screens/TitleSceneSupport.h"
#include "XBase/HuxClock.h"
#include "XBase/HuxStringHelpers.h"
#include "ui/Flow/cIP2_RFlowSystem.h"

namespace SearchDialogSteps
{
namespace
{
// Neither pointer is ever null: both start on the engine's functions and SetClock replaces a null
// with them. Now and Ticks can therefore call through without a test.
float (*s_seconds)() = &HuxGetTimeSeconds;
int64_t (*s_ticks)() = &HuxGetTickCount;

constexpr uint32_t kEnterGameValue = 1;
constexpr int32_t kSeedTextKey = LobbyRulesKey::kSeedText;



void Generate(const RLGRules& rules)
{
    // Without a generator the rules are dropped silently, and the callers carry on as if
    // generation had begun.
    if (RandomLandscapeGenerator* generator = RandomLandscapeGenerator::GetInstance())
        generator->StartGeneration(rules);
}

// Random rules of a fresh theme with the size and buildings given.
RLGRules RandomRules(uint32_t size)
{
    RLGRules rules;
    rules.PickRandomTheme();
    // Size and buildings are set after the theme is picked, so they hold whatever the pick has put
    // into the rules.
    rules.SetWorldSize(size);
    rules.SetWorldBuildings(true);
    return rules;
}
} // namespace

const char* SkillSchemeName(const NetSetup& lobby, bool withFort)
{
    struct Pick
    {
        uint32_t attr;
        const char* name;
    };
    static constexpr Pick kPicks[] = {{NetSetup::kAttr_SchemeBeginner, "FE.Scheme.Beginner"},
                                      {NetSetup::kAttr_SchemeIntermediate, "FE.Scheme.Intermediate"},
                                      {NetSetup::kAttr_SchemePro, "FE.Scheme.Pro"},
                                      {NetSetup::kAttr_SchemeFort, "Gui.Scheme.Name.Fort"}};
    // The order of the table decides when several attributes are set: intermediate and pro
    // together give the intermediate scheme. If only the fort attribute is set and withFort is
    // false, the loop finds nothing and the beginner scheme is returned. The names are literals,
    // so the caller may keep the pointer.
    for (const Pick& pick : kPicks)
        if ((withFort || pick.attr != NetSetup::kAttr_SchemeFort) && lobby.GetMatchAttr(pick.attr) != 0)
            return pick.name;
    return "FE.Scheme.Beginner";
}

void AssignListSchemeNamed(NetSetup& lobby, const char* displayName)
{
    const int32_t index = SchemeList::FindScheme(displayName);
    if (index >= 0)
        lobby.SetMatchScheme(SchemeList::GetScheme(static_cast<uint32_t>(index)));
}

void SeatPrimaryTeam(NetSetup& lobby, const UserTeam* team)
{
    const int32_t local = lobby.GetLocalPlayerIndex();
    // A negative index, meaning no local player is known yet, falls back to slot 0.
    lobby.SetPlayerUserTeam(local < 0 ? 0 : local, 0, team);
}

void LeaveForRestart(NetSetup& lobby)
{
    HuxDebugPrintf("Shutting down netsetup due to matchmaking restart.\n");
    if (!lobby.LeaveSession(0))
    {
        // A refused leave is tried once more after the state is cleared; the second answer is not
        // looked at.
        lobby.ClearState();
        lobby.LeaveSession(0);
    }
}

void SetClock(float (*seconds)(), int64_t (*ticks)())
{
    s_seconds = seconds != nullptr ? seconds : &HuxGetTimeSeconds;
    s_ticks = ticks != nullptr ? ticks : &HuxGetTickCount;
}

float Now()
{
    return s_seconds();
}

int64_t Ticks()
{
    return s_ticks();
}

void LogEvent(const char* name, const char* category, const char* label, int32_t value)
{
    // A report goes to the sink or to the application, never to both, and is lost when neither
    // exists. The two take name and category in opposite order, so the arguments cannot simply be
    // copied from one call to the other.
    if (AnalyticsSink* sink = AnalyticsSink::GetPublished())
        sink->Event(name, category, label, value);
    else if (GameApp* app = GameApp::GetGameInstance())
        app->LogAnalyticsEvent(category, name, label, value);
}

void LogTiming(const char* name, const char* category, int64_t milliseconds)
{
    if (AnalyticsSink* sink = AnalyticsSink::GetPublished())
        sink->Timing(name, category, milliseconds);
    else if (GameApp* app = GameApp::GetGameInstance())
        app->LogAnalyticsTiming(category, "", name, static_cast<int32_t>(milliseconds));
}

void LogError(const char* text)
{
    if (AnalyticsSink* sink = AnalyticsSink::GetPublished())
        sink->Error(text);
    else if (GameApp* app = GameApp::GetGameInstance())
        app->LogAnalyticsException(text);
}

bool IsCancelPressed(cIP2_2DScene* scene, const SceneItemRef& cancel)
{
    return TitleSceneSupport::IsAcceptPending() && TitleSceneSupport::IsFocused(scene, cancel);
}

void ReadyTimer::Tick(NetSetup& lobby)
{
    // With a resend at 10.0 seconds the next one is due at 13.0, and a tick at 12.9 does nothing.
    // The timer is armed again even if the step found no active session, so the next attempt waits
    // the full interval too.
    if (Now() < next)
        return;
    ReadyStep(lobby, true, *this);
    Arm();
}

void ReadyStep(NetSetup& lobby, bool resend, ReadyTimer& timer)
{
    if (!Platform::GetConfab().IsActive())
        return;
    if (resend)
    {
        lobby.ReadyResendAll();
        return;
    }
    const int32_t local = lobby.GetLocalPlayerIndex();
    // ToggleReady flips the state, so the test is essential: calling it for a player who is
    // already ready would take the readiness back.
    if (!lobby.IsPlayerReady(local < 0 ? 0 : local))
        lobby.ToggleReady();
    timer.Arm();
}

void ChooseHostScheme(NetSetup& lobby)
{
    lobby.SetOptionTable(kSeedTextTable);
    // Any other start kind leaves the lobby's match scheme as it was; the option table has been
    // selected by then in every case.
    switch (lobby.GetStartKind())
    {
    case 1:
        lobby.SetMatchScheme(SchemeList::GetProScheme());
        break;
    case 3:
        AssignListSchemeNamed(lobby, "FE.Scheme.Beginner");
        break;
    case 2:
        AssignListSchemeNamed(lobby, SkillSchemeName(lobby, false));
        break;
    default:
        break;
    }
}

void HostSetSeedTextRules(NetSetup& lobby, const char* logName)
{
    const uint32_t distinct = lobby.CountDistinctPlayerChoices();
    RLGRules rules = RandomRules(distinct < 4 ? 1u : 2u);
    HuxDebugPrintf(" ****** %s %s  %s  \n", logName, static_cast<const char*>(rules.GetWorldTheme()),
                   static_cast<const char*>(rules.GetWorldThemeTemplate()));
    // The generator gets the same rules that are then turned into the seed text, so the host's
    // landscape and the published text come from one random pick. Calling RandomRules a second
    // time would separate them.
    Generate(rules);
    lobby.SetOptionTable(kSeedTextTable);
    rules.UpdateSeedText();
    LobbyOptionTable& table = lobby.GetCurrentTable();
    LobbyOption* option = table.Find(kSeedTextKey);
    if (option == nullptr)
        option = &table.Put(kSeedTextKey, {{XString(""), 0}});
    // An option that exists may still have no choices, and one is added so that the access to
    // choices[0] below is valid.
    if (option->choices.empty())
        option->choices.push_back({XString(""), 0});
    option->choices[0].name = rules.GetSeedText();
    // The name was written straight into the choice, past the table's own functions, so the table
    // has to be told of the change.
    table.MarkChanged();
}

bool RivalGetSeedTextRules(NetSetup& lobby)
{
    lobby.SetOptionTable(kSeedTextTable);
    RLGRules rules;
    // Choice 0 is the one the host fills. The generator is started only after the text has been
    // read successfully, so a bad text leaves it as it was.
    if (!ReadRivalSeedText(lobby.GetOptionChoiceName(kSeedTextKey, 0), &rules))
        return false;
    Generate(rules);
    return true;
}

void HostSetOptionRules(NetSetup& lobby)
{
    RLGRules rules = RandomRules(1);
    Generate(rules);
    lobby.SetOptionTable(kOptionFormTable);
    WriteLobbyRulesOptions(lobby, rules);
}

bool RivalGetOptionRules(NetSetup& lobby)
{
    lobby.SetOptionTable(kOptionFormTable);
    RLGRules rules;
    if (!ReadRivalOptionRules(lobby, &rules))
        return false;
    Generate(rules);
    return true;
}

bool TakeEnterGame()
{
    uint32_t value = 0;
    // Words with another value are used up on the way. The loop stops at the first 1 and leaves
    // later words queued, which StartBookkeeping drains.
    while (NetBuffer_TakeHostWord("EnterGame", &value))
        if (value == kEnterGameValue)
            return true;
    return false;
}

void StartBookkeeping(int64_t& startTick, const char* timingName, const char* category)
{
    NetBuffer_Drain("Ready");
    NetBuffer_Drain("EnterGame");
    // A start tick of 0 means that no search is being timed. With a start of 5000 and a clock at
    // 12500 the timing sent is 7500; the tick is then set to 0, so a repeated call drains the
    // words again but sends no second timing.
    if (startTick == 0)
        return;
    LogTiming(timingName, category, Ticks() - startTick);
    startTick = 0;
}

bool IsLandscapeReady()
{
    const RandomLandscapeGenerator* generator = RandomLandscapeGenerator::GetInstance();
    return generator != nullptr && !generator->IsBusy();
}

void HoldGenerator(bool hold)
{
    if (RandomLandscapeGenerator* generator = RandomLandscapeGenerator::GetInstance())
        generator->SetSuspended(hold);
}

void SetFlowDialogsAllowed(bool allowed)
{
    if (cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance())
        flow->SetSystemDialogAllowed(allowed);
}

void ClearSearchInvolved()
{
    UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamerHandle().ClearInvolved(kSearchInvolvedBit);
}
} // namespace SearchDialogSteps
