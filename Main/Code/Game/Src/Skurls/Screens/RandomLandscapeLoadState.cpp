/*
 * Walks the loading screen from its fade-in to a running match through two entry points that share
 * the record's flags. OnUpdate steps the loading state, while OnGraphicalIdle waits for the
 * generator, requests missing land and starts the bake. Each side holds the other back:
 * DescribeMatch needs m_bGeneratorIdleSeen from the graphical pass, StartBake needs
 * m_bMatchDescribed from the update, and WaitForWorld needs m_bBakeDone once the bake has
 * completed. OnEnter must run first, and OnExit puts the flags back, since the one instance serves
 * match after match.
 */
#include "Skurls/Screens/RandomLandscapeLoadState.h"

#include <cstdio>

#include "Skurls/Flow/GameState.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Landscape/RLGRules.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Screens/MatchLoadingPorts.h"
#include "Skurls/Screens/MatchStartScene.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
using Scene = UICBInterface_ALL_SCENE;

MatchLoadingPorts& Ports()
{
    return MatchLoadingPorts::Get();
}

// The landscape the match description names.
RLGRules DescribedRules()
{
    RLGRules rules;
    rules.SetThemeName(static_cast<const char*>(MatchSpec::GetWorldTheme()));
    rules.SetTemplate(static_cast<const char*>(MatchSpec::GetWorldThemeTemplate()));
    rules.SetWorldSeed(MatchSpec::GetWorldSeed());
    rules.SetWorldSize(MatchSpec::GetWorldSize());
    rules.SetWorldBuildings(MatchSpec::GetWorldBuildings());
    return rules;
}

const char* Chars(const XString& text)
{
    return static_cast<const char*>(text);
}

// The form must hold exactly one conversion for an unsigned value: "%uPlayers" with 4 gives
// "4Players". Text beyond 63 characters is cut off.
std::string Format(const char* form, uint32_t value)
{
    char text[64];
    std::snprintf(text, sizeof text, form, value);
    return text;
}
} // namespace

RandomLandscapeLoadState& RandomLandscapeLoadState::Get()
{
    static RandomLandscapeLoadState state;
    return state;
}

void RandomLandscapeLoadState::OnEnter(cIP2_2DP* root)
{
    MatchLoadingPorts& ports = Ports();
    Scene::EnterLoadingScreen(root, &m_pScene, &m_fade, &m_background);
    m_bSpecFailed = false;
    // A description received for an earlier match on the same session (or the time its wait
    // began) is not this match's.
    ports.ForgetReceivedMatchSpec();
    m_pRootItem = root;
    if (cIP2_2DP* background = m_background.Get())
        ports.ShowThemeBackground(background, ports.GetGeneratorRules().GetWorldTheme());
    ports.EnterPlay();
    ports.FadeOutMusic();
    ports.MuteRivals();
    // Cleared so DescribeMatch waits until OnGraphicalIdle has seen the generator at rest during
    // this visit.
    m_bGeneratorIdleSeen = false;
    // Forts left from before could keep the count at 2 or more, and OnGraphicalIdle would then
    // place none for this match.
    if (ports.IsFortMode())
        ports.ClearForts();
}

void RandomLandscapeLoadState::OnUpdate()
{
    // Taken before the state is stepped, so a completed bake can let WaitForWorld pass in this
    // same update.
    TakeBakeNews();
    if (!m_bSpecFailed)
    {
        switch (Scene::GetLoadingState())
        {
        case NUI_Cache::kFadeToLoading:
            if (Scene::FadeInReached(m_fade))
            {
                Scene::SetLoadingState(NUI_Cache::kWaitForVersus);
                ReportMatchStart();
            }
            break;
        case NUI_Cache::kWaitForVersus:
            Scene::SetLoadingState(NUI_Cache::kLoadingMission);
            break;
        case NUI_Cache::kLoadingMission:
            DescribeMatch();
            break;
        case NUI_Cache::kFadeToLevel:
            WaitForWorld();
            break;
        case NUI_Cache::kWaitFadeToLevel:
            Scene::FinishOnceFadedOut(m_fade);
            break;
        default:
            break;
        }
    }
    else if (!m_bFadeStarted)
    {
        // A failed description stops the stepping above; the flag keeps later updates from
        // starting the fade-out again.
        m_bFadeStarted = true;
        Scene::StartFadeOut(m_fade);
    }
    CheckHostMigration();
}

// Leaves the session and tells the player when the host is gone, known by error 15 or by the
// host-lost mark. Types 1 to 4 are checked, so local multiplayer (5) is passed over, and nothing
// happens while the machine is in a network match.
void RandomLandscapeLoadState::CheckHostMigration()
{
    MatchLoadingPorts& ports = Ports();
    const uint32_t type = ports.GetGameType();
    if (type < kGame_Ranked2 || type > kGame_Matchmaking)
        return;
    if (ports.GetLastError() != kError_HostMigrationFailed && !ports.IsHostLost())
        return;
    if (ports.IsInNetworkMatch())
        return;
    ports.ClearHostLost();
    ports.LeaveSession();
    ports.ShowPlatformDialog("ConfabFailed");
}

// Polled on each update in kLoadingMission. An early return leaves the state as it is, so the next
// update tries again, unless the receive failed and m_bSpecFailed stops the stepping.
void RandomLandscapeLoadState::DescribeMatch()
{
    MatchLoadingPorts& ports = Ports();
    if (!m_bGeneratorIdleSeen || (ports.IsFortMode() && !ports.IsFortReady()))
        return;
    // Status 0 means nothing has arrived yet and 2 means failure; other values let the work go on.
    // The status is kept, so a description once received is not asked for again.
    if (ports.GetGameType() != kGame_LocalMultiplayer && m_SpecStatus == 0)
    {
        m_SpecStatus = ports.ReceiveMatchSpec();
        if (m_SpecStatus == 0)
            return;
        if (m_SpecStatus == 2)
        {
            ports.DebugLine("Failed to Receive the matchspec!\n");
            m_bSpecFailed = true;
            return;
        }
    }
    if (m_bMatchDescribed)
        return;
    ports.SetIdleHooks(0);
    if (NUI_Cache* cache = NUI_Cache::GetInstance())
        cache->MatchLaunched = 1;
    BuildMatchDescription();
    const RLGRules described = DescribedRules();
    // The land itself is checked, not the service's current rules: those can have moved on
    // since the preview was generated.
    const RLGRules generated = ports.GetGeneratedRules();
    if (!SameLandscape(described, generated))
    {
        const std::string text = DescribeRulesDifference(described, generated);
        ports.ReportError(text);
        ports.ReportEvent(text, "error", "");
        // The new land is not awaited here: the bake and WaitForWorld both hold back while the
        // generator is busy.
        ports.RequestGeneration(described);
    }
    m_bMatchDescribed = true;
    Scene::SetLoadingState(Scene::GetLoadingState() + 1);
    m_bRulesChecked = true;
}

// Picks one source: a received description wins; offline the lobby's is built, except during a
// replay, which keeps what is already set; online, types 1, 2 and 4 build for matchmaking and the
// rest for the lobby. DescribedRules reads the result, so it must be called after this.
void RandomLandscapeLoadState::BuildMatchDescription()
{
    MatchLoadingPorts& ports = Ports();
    if (ports.IsMatchSpecReceived())
        ports.ApplyReceivedMatchSpec();
    else if (!ports.IsOnline())
    {
        if (!ports.IsReplayPlaying())
            ports.BuildForLobby(false);
    }
    else
    {
        const uint32_t type = ports.GetGameType();
        if (type == kGame_Ranked2 || type == kGame_Ranked4 || type == kGame_Matchmaking)
            ports.BuildForMatchmaking(true);
        else
            ports.BuildForLobby(true);
    }
    ports.SendMatchSpec();
}

bool RandomLandscapeLoadState::SameLandscape(const RLGRules& a, const RLGRules& b)
{
    return a.GetWorldTheme() == b.GetWorldTheme() && a.GetWorldThemeTemplate() == b.GetWorldThemeTemplate() &&
           a.GetWorldSeed() == b.GetWorldSeed() && a.GetWorldSize() == b.GetWorldSize() &&
           a.GetWorldBuildings() == b.GetWorldBuildings();
}

// MS marks the match description's half and Local the generated land's. Seed 7, size 1 and
// buildings 1 read ws(7)Size(1)b(1). Text beyond 511 characters is cut off.
std::string RandomLandscapeLoadState::DescribeRulesDifference(const RLGRules& d, const RLGRules& g)
{
    char text[512];
    std::snprintf(text, sizeof text, "MS:t(%s)tT(%s)ws(%u)Size(%d)b(%d):Local:t(%s)tT(%s)ws(%u)Size(%d)b(%d)",
                  Chars(d.GetWorldTheme()), Chars(d.GetWorldThemeTemplate()), d.GetWorldSeed(),
                  int32_t(d.GetWorldSize()), int32_t(d.GetWorldBuildings()), Chars(g.GetWorldTheme()),
                  Chars(g.GetWorldThemeTemplate()), g.GetWorldSeed(), int32_t(g.GetWorldSize()),
                  int32_t(g.GetWorldBuildings()));
    return text;
}

// Polled on each update. The match is asked for once, while the screen still covers the world, and
// the fade-out begins only when RoundOpened is set. A null cache counts as a round not yet open.
void RandomLandscapeLoadState::WaitForWorld()
{
    MatchLoadingPorts& ports = Ports();
    if (ports.IsGeneratorBusy() || !m_bBakeDone || !m_bRulesChecked)
        return;
    if (!m_bMatchRequested)
    {
        m_bMatchRequested = true;
        ports.RequestGameState(kGameState_InMatch);
    }
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    if (cache == nullptr || cache->RoundOpened == 0)
        return;
    if (!m_bFadeStarted)
    {
        m_bFadeStarted = true;
        Scene::StartFadeOut(m_fade);
    }
    Scene::SetLoadingState(Scene::GetLoadingState() + 1);
    if (ports.IsReplayPlaying())
        ports.ClearLastInputType();
}

// Works through its stages in order: generator at rest, land present, forts placed, water reset,
// bake started. It returns early where a stage must be waited for, and a later pass resumes from
// the flags.
void RandomLandscapeLoadState::OnGraphicalIdle()
{
    TakeBakeNews();
    MatchLoadingPorts& ports = Ports();
    if (!Scene::FadeInReached(m_fade))
        return;
    if (!ports.IsGeneratorThreadIdle() || ports.IsGeneratorBusy())
        return;
    m_bGeneratorIdleSeen = true;
    // With results the work goes on. Without them, a set retry mark asks for generation again, and
    // otherwise m_bRulesSent limits the request to one; a later pass with neither results nor mark
    // falls through to the steps below.
    if (ports.HasGeneratedResults())
    {
        ports.ClearRetryMark();
        m_bRulesSent = true;
    }
    else if (ports.GetRetryMark())
    {
        ports.RequestGeneration(ports.GetGeneratorRules());
        return;
    }
    else
    {
        ports.ClearRetryMark();
        if (!m_bRulesSent)
        {
            m_bRulesSent = true;
            ports.RequestGeneration(ports.GetGeneratorRules());
            return;
        }
    }
    // In fort mode DescribeMatch waits for IsFortReady, so the forts are placed ahead of the
    // description.
    if (ports.IsFortMode() && ports.GetFortCount() < 2)
        ports.PlaceForts();
    if (!m_bWorldBegun)
    {
        ports.ResetWater();
        m_bWorldBegun = true;
        return;
    }
    // Asked again each pass until the baker's pass is up to take the bake.
    if (m_bMatchDescribed && !m_bBakeStarted && ports.IsBakerRunMode() && ports.IsBakePassReady())
        StartBake();
}

// Sets the theme and loads its groups before the world starts and the baker is asked. Runs once
// per visit, since m_bBakeStarted stays set even when the baker refuses. The mask ~0u has each bit
// set, so no group flag is left out.
void RandomLandscapeLoadState::StartBake()
{
    MatchLoadingPorts& ports = Ports();
    ports.ReleaseGeneratorThemeResources();
    ports.ClearWadLoadingMark();
    m_bBakeStarted = true;
    ports.SetWorldTheme(ports.GetGeneratorRules().GetWorldTheme());
    ports.LoadThemeGroups(~0u);
    ports.StartWorld();
    bool accepted = false;
    m_bake = Scene::StartBakeWithMailbox(&accepted);
    ports.SetBuildingFadeSpeed(Scene::ReadBuildingFadeSpeed());
    if (!accepted)
    {
        // A refused bake never calls its hooks: the screen would wait on it for ever.
        ports.DebugLine("loading: the baker refused the landscape's bake\n");
        // Without a mailbox TakeBakeNews returns at once, so m_bBakeDone stays false and
        // WaitForWorld does not ask for the match.
        m_bake.reset();
        Scene::PlayFailure(m_fade);
        ports.RequestGameState(kGameState_FrontEnd);
    }
}

// Called from both the update and the graphical pass, so either may see the news first;
// m_bCollisionPassMade and m_bBakeDone keep each reaction to a single run. When both marks are up,
// the collision pass is made before the world is finished.
void RandomLandscapeLoadState::TakeBakeNews()
{
    if (m_bake == nullptr)
        return;
    if (Scene::BakeMailbox::TakeOnce(m_bake->finished, &m_bCollisionPassMade))
        Ports().CreateCollisionPass();
    if (!m_bBakeDone && m_bake->completed.load(std::memory_order_acquire))
        FinishWorld();
}

// The idle hooks are set to 1 just for FinishEnvironment, then back to 0 until OnLeave.
// m_bBakeDone comes last because it is what lets WaitForWorld go on.
void RandomLandscapeLoadState::FinishWorld()
{
    MatchLoadingPorts& ports = Ports();
    ports.SetIdleHooks(1);
    ports.FinishEnvironment();
    ports.SetIdleHooks(0);
    ports.ResetWater();
    ports.FinishBaker();
    ports.InitialiseRunTimeGraph();
    ports.SetBackgroundTheme(ports.GetWorldTheme().c_str());
    ports.RequestGeneratorRelease();
    m_bBakeDone = true;
}

// Undoes the rival mutes from OnEnter and puts the idle hooks back to 1, which DescribeMatch and
// FinishWorld left at 0. The record itself stays until OnExit.
void RandomLandscapeLoadState::OnLeave()
{
    MatchLoadingPorts& ports = Ports();
    Scene::SetLoadingState(NUI_Cache::kFinished);
    ports.RestoreRivalMutes();
    if (NUI_Cache* cache = NUI_Cache::GetInstance())
        cache->MuteAllRivals = 0;
    ports.SetIdleHooks(1);
    Scene::m_bOnLoadingScreen = false;
    ports.SetGamerInvolved(false);
}

void RandomLandscapeLoadState::OnExit()
{
    // A bake still running posts into the dropped mailbox; nothing of this record is reached.
    *this = RandomLandscapeLoadState{};
}

// Called on the one transition out of kFadeToLoading, so a visit reports once. In a private lobby
// (4) only the host adds the landscape, which keeps the other machines from reporting it too.
void RandomLandscapeLoadState::ReportMatchStart()
{
    MatchLoadingPorts& ports = Ports();
    const std::string players = Format("%uPlayers", ports.GetNumPlayers());
    switch (ports.GetStartKind())
    {
    case 0:
        ports.ReportScreen("LocalMultiplayer Game");
        ports.ReportScreen(players);
        ReportLandscape("LocalMultiplayer Game", players);
        break;
    case 1:
        ports.ReportScreen("Ranked Game");
        ports.ReportScreen(players);
        ports.ReportEvent("MatchmakingSearch", "RankedFound", "");
        break;
    case 2:
        ports.ReportScreen("MatchmakingSearch Game");
        ReportMatchmaking();
        break;
    case 3:
        ports.ReportScreen("MatchmakingQuick Game");
        ReportMatchmaking();
        break;
    case 4:
        ports.ReportScreen("PrivateLobby Game");
        ports.ReportScreen(players);
        if (ports.IsSessionHost())
            ReportLandscape("PrivateLobby Game", players);
        break;
    default:
    {
        char text[96];
        std::snprintf(text, sizeof text, "Loading into unknown game time for a random map! Type is %d",
                      int32_t(ports.GetStartKind()));
        ports.ReportError(text);
        ports.ReportScreen("UNKNOWN");
        ReportMatchmaking();
        break;
    }
    }
}

// The first set flag wins in both chains: beginner hides pro, and group2 hides group4. With group4
// and 3 players the text is "Searched4Found3", and a host adds "3Started".
void RandomLandscapeLoadState::ReportMatchmaking()
{
    MatchLoadingPorts& ports = Ports();
    const MatchLoadingPorts::Search search = ports.GetSearch();
    const char* band = search.beginner       ? "BeginnerFound"
                       : search.intermediate ? "IntermediateFound"
                       : search.pro          ? "ProFound"
                                             : "matchmakingSchemeMissing";
    ports.ReportEvent("MatchmakingSearch", band, "");
    const uint32_t searched = search.group2 ? 2u : search.group4 ? 4u : search.group6 ? 6u : 0u;
    char text[64];
    std::snprintf(text, sizeof text, "Searched%uFound%u", searched, ports.GetNumPlayers());
    ports.ReportEvent("MatchmakingSearch", text, "");
    if (ports.IsSessionHost())
        ports.ReportEvent("MatchmakingSearch", Format("%uStarted", ports.GetNumPlayers()), "");
}

// Reads the generated land before DescribeMatch has compared it with the description, as
// ReportMatchStart runs earlier.
void RandomLandscapeLoadState::ReportLandscape(const std::string& kindScreen, const std::string& players)
{
    MatchLoadingPorts& ports = Ports();
    const RLGRules rules = ports.GetGeneratedRules();
    const std::string where = ports.IsSessionConnected() ? "Online" : "Local";
    const auto report = [&](const std::string& label) { ports.ReportEvent(label, "MPGameStarted", where); };
    static const char* const kSizes[] = {"SmallMap", "MeduimMap", "LargeMap"};
    // The size indexes the table, so 3 or more must not reach it: size 1 reports the second entry,
    // size 3 an error and "UnknownMapSize".
    if (rules.GetWorldSize() < 3)
        report(kSizes[rules.GetWorldSize()]);
    else
    {
        ports.ReportError("Game started with unknown landscape size.");
        report("UnknownMapSize");
    }
    static const char* const kTypes[] = {"Islands", "Cavern", "MultipleIslands"};
    report(rules.GetLandscapeType() < 3 ? kTypes[rules.GetLandscapeType()] : "UnknownLSType");
    ports.ReportEvent(where, "MPGameStarted", "");
    report(rules.GetWorldBuildings() ? "BuildingsOn" : "BuildingsOff");
    report(players);
    report(kindScreen);
}
