/*
 * Loads a mission's match description and world behind the loading screen. Update passes step the
 * cache's loading state from the fade in, through choosing and reading the match, to the fade out;
 * a graphical pass loads the world once that state reaches kFadeToLevel. A world file is parsed
 * into a document kept until its bake completes, while a baked level is read section by section.
 * Bake hooks post into a mailbox that both kinds of pass poll. StartWorldWithoutScene, followed by
 * repeated StepWorldWithoutScene calls, runs the world-file route with no screen.
 */
#include "Skurls/Screens/MissionLoadState.h"

#include <cstdio>

#include <rapidjson/document.h>

#include "HuxScript/Datum.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Catalogue/MissionCatalogue.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Screens/MatchLoadingPorts.h"
#include "WorldSystem/Json/WSJsonDocument.h"
#include "XBase/StreamReader.h"
#include "Skurls/BakedFile/SectionFile.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
using Scene = UICBInterface_ALL_SCENE;

MatchLoadingPorts& Ports()
{
    return MatchLoadingPorts::Get();
}

// A missing member, or a parent that is not an object, gives one shared null value, so lookups can
// be chained: with no "application" member, asking that result for "version" is still valid and
// gives null. The object test comes first because FindMember may be called only on an object.
const rapidjson::Value& Member(const rapidjson::Value& object, const char* name)
{
    static const rapidjson::Value none;
    if (!object.IsObject())
        return none;
    const auto found = object.FindMember(name);
    return found != object.MemberEnd() ? found->value : none;
}

// A game variable's text; false when it is absent or empty. An empty name names no world, and
// the route choice already reads an empty override as none.
bool VariableText(const char* path, std::string* text)
{
    const char* value = nullptr;
    if (FAILED(GameVars::AsText(path, &value)) || value == nullptr || value[0] == '\0')
        return false;
    *text = value;
    return true;
}

// The text argument selects which value is printed, so the form must match it: one %s with a text,
// one %u with null. Format("Campaign_%u", nullptr, 7) gives "Campaign_7". Output beyond 255
// characters is cut.
std::string Format(const char* form, const char* text, uint32_t value = 0)
{
    char out[256];
    if (text != nullptr)
        std::snprintf(out, sizeof out, form, text);
    else
        std::snprintf(out, sizeof out, form, value);
    return out;
}

// Mission records may hold null texts, and building a std::string from null is undefined.
const char* Text(const char* text)
{
    return text != nullptr ? text : "";
}
} // namespace

// The instance is made on the first call and lasts until the program ends, so what one load leaves
// behind is cleared by Reset and not by construction.
MissionLoadState& MissionLoadState::Get()
{
    static MissionLoadState state;
    return state;
}

MissionLoadState::MissionLoadState() = default;
MissionLoadState::~MissionLoadState() = default;

void MissionLoadState::OnEnter(cIP2_2DP* root)
{
    MatchLoadingPorts& ports = Ports();
    if (ports.IsApplicationClosing())
        return;
    Scene::EnterLoadingScreen(root, &m_pScene, &m_fade, &m_background);
    m_pRootItem = root;
    // The flow hands the chosen mission to the screen it opens, not to the scene's own record:
    // the scene's context is only the fallback for a screen entered outside the flow.
    m_Context = m_pScene != nullptr ? m_pScene->GetDataContextID() : 0;
    if (const CampaignStruct* mission = ports.FindMission(m_Context))
    {
        if (ports.HasLobby())
            ports.SetGameType(0);
        if (cIP2_2DP* background = m_background.Get())
            ports.ShowThemeBackground(background, Text(mission->Theme));
    }
    ports.FadeOutMusic();
    ports.MuteRivals();
    m_bGraphicalSeen = false;
}

// Runs one case per pass, so a state set here is acted on in a later update. Bake news is taken
// before the switch because it can arrive in whichever state the screen has reached.
void MissionLoadState::OnUpdate()
{
    if (Ports().IsApplicationClosing())
        return;
    TakeBakeNews();
    switch (Scene::GetLoadingState())
    {
    case NUI_Cache::kFadeToLoading:
        if (Scene::FadeInReached(m_fade))
            Scene::SetLoadingState(NUI_Cache::kWaitForVersus);
        break;
    case NUI_Cache::kWaitForVersus:
        Scene::SetLoadingState(NUI_Cache::kLoadingMission);
        break;
    case NUI_Cache::kLoadingMission:
        ChooseAndLoadMatch();
        break;
    case NUI_Cache::kFadeToLevel:
    {
        const NUI_Cache* cache = NUI_Cache::GetInstance();
        // The screen stays covered here until the round is marked open; the graphical pass loads
        // the world during this same state.
        if (cache == nullptr || cache->RoundOpened == 0)
            break;
        // The fade is rewound before the state changes, so the next update's FinishOnceFadedOut
        // measures this fade and not an older one.
        Scene::StartFadeOut(m_fade);
        Scene::SetLoadingState(NUI_Cache::kWaitFadeToLevel);
        ReportMissionStart();
        break;
    }
    case NUI_Cache::kWaitFadeToLevel:
        Scene::FinishOnceFadedOut(m_fade);
        break;
    default:
        break;
    }
}

void MissionLoadState::ReportMissionStart()
{
    const CampaignStruct* mission = Ports().FindMission(m_Context);
    if (mission == nullptr || NUI_Cache::GetInstance() == nullptr)
        return;
    static const char* const kForms[] = {"Training_%u", "Campaign_%u", "Challenge_%u", "Bonus_%u"};
    // Type 1 with index 7 reports "Campaign_7"; a type of 4 or more falls outside the table and
    // uses the unknown form.
    const char* form = mission->MissionType < 4 ? kForms[mission->MissionType] : "UnknownMissionType_%u";
    Ports().ReportScreen(Format(form, nullptr, mission->Index));
}

// Takes at least two passes. The first with an idle generator asks for the release and returns; a
// later one, once the generator is idle again, chooses the world and reads its match description.
// The world itself is left to the graphical pass.
void MissionLoadState::ChooseAndLoadMatch()
{
    MatchLoadingPorts& ports = Ports();
    bool designer = false;
    if (SUCCEEDED(GameVars::ToBool("?DesignerMode", &designer)) && designer)
        ports.RemoveDesignerTicket();
    if (ports.IsGeneratorBusy())
        return;
    if (!m_bWorldChosen)
    {
        // The lobby preview's land and theme go first; the next steps wait until they have.
        ports.RequestGeneratorRelease();
        // Here the mark records that the release was requested, so it is asked for once; the name
        // is settled below in ChooseWorld.
        m_bWorldChosen = true;
        return;
    }
    if (NUI_Cache* cache = NUI_Cache::GetInstance())
        cache->MatchLaunched = 1;
    const bool chosen = ChooseWorld();
    ports.SetIdleHooks(0);
    // Kept in a member because OnGraphicalIdle must load the world by the same route that supplied
    // the match description.
    m_bWorldFileRoute = GameVars::ShouldAutoBakeWorld();
    // A refused name stops here, before either loader can build a path from it.
    const bool loaded = chosen && (m_bWorldFileRoute ? LoadWorldFile() : LoadBakedMatch());
    if (!loaded)
        Fail();
    // The screen goes on either way, so it never stalls on a world it could not load.
    Scene::SetLoadingState(Scene::GetLoadingState() + 1);
}

// The name comes from the first source that applies: the override variable, the mission record,
// the "AutoLoadLevel" variable, then the name already held, which Reset sets to "Demo2Player". A
// mission with an empty name keeps the held name and does not fall through to the variable. The
// first two sources also write their name to "AutoLoadLevel".
bool MissionLoadState::ChooseWorld()
{
    MatchLoadingPorts& ports = Ports();
    NUI_Cache* cache = NUI_Cache::GetInstance();
    std::string name = m_WorldName;
    std::string given;
    if (VariableText("?LoadLandscapeOverride", &given))
    {
        name = given;
        GameVars::SetText("AutoLoadLevel", given.c_str());
    }
    else if (const CampaignStruct* mission = ports.FindMission(m_Context))
    {
        if (cache != nullptr)
        {
            cache->MissionXid = m_Context;
            cache->MissionSucceeded = 0;
        }
        const std::string missionName = Text(mission->Name);
        GameVars::SetText("AutoLoadLevel", missionName.c_str());
        if (!missionName.empty())
            name = missionName;
    }
    else if (VariableText("?AutoLoadLevel", &given))
        name = given;
    if (cache != nullptr && !cache->MissionName.IsEmpty())
        ports.ReportScreen(static_cast<const char*>(cache->MissionName));
    if (!Scene::IsSafeWorldName(name))
    {
        ports.DebugLine("loading: the world name \"" + name + "\" is refused: it may not hold '/', '\\\\', ':' or \"..\"\n");
        return false;
    }
    // Assigned after the check, so a refused name leaves the held one as it was.
    m_WorldName = name;
    return true;
}

// Asks for the front end but leaves the loading state and this object's members alone; OnExit
// clears those when the scene is left.
void MissionLoadState::Fail()
{
    Scene::PlayFailure(m_fade);
    Ports().RequestGameState(kGameState_FrontEnd);
}

// A differing version is written to the debug output and the load goes on, so this is a diagnostic
// and not a gate.
void MissionLoadState::CheckWorldVersion()
{
    if (m_pWorldDocument == nullptr)
        return;
    const rapidjson::Value& root = m_pWorldDocument->GetRoot();
    // Looked up as the envelope carries it; nothing reads it yet.
    (void)Member(Member(root, "Master"), "Version");
    const rapidjson::Value& version = Member(Member(root, "application"), "version");
    // A file with no version counts as current; a version that is not a number, such as the string
    // "1.0", counts as 0.0.
    const double loaded = version.IsNull() ? kWorldVersion : version.IsNumber() ? version.GetDouble() : 0.0;
    if (loaded == kWorldVersion)
        return;
    char text[128];
    std::snprintf(text, sizeof text, "Current Version [%f] --> Loaded Version [%f]\n", kWorldVersion, loaded);
    Ports().DebugLine("Warning World File version inconsistency\n");
    Ports().DebugLine(text);
}

bool MissionLoadState::ReadWorldDocument()
{
    MatchLoadingPorts& ports = Ports();
    ports.MountWorlds();
    std::string bytes;
    if (!Scene::IsSafeWorldName(m_WorldName) ||
        !ports.ReadFile("worlds:/" + m_WorldName + ".wld", kMaxWorldFileBytes, &bytes))
        return false;
    // The old document goes before the new one is parsed, so a parse failure leaves none and the
    // world load then reports failure instead of building the previous world.
    m_pWorldDocument.reset();
    auto document = std::make_unique<WSJsonDocument>();
    // Valid JSON is not enough: without a "World" object there is nothing to build, and the file
    // is refused.
    if (!document->Parse(bytes.data(), bytes.size()) || !Member(document->GetRoot(), "World").IsObject())
    {
        ports.DebugLine("loading: the world file of \"" + m_WorldName + "\" is not a world\n");
        return false;
    }
    m_pWorldDocument = std::move(document);
    CheckWorldVersion();
    return true;
}

// Reads the document and takes the match description from its "MatchSpec" text. A missing or
// unreadable description does not fail the load: the values left by Reset go through Validate
// instead. The document stays in memory for LoadMissionGFXFromWLD.
bool MissionLoadState::LoadWorldFile()
{
    if (!ReadWorldDocument())
        return false;
    const rapidjson::Value& text = Member(m_pWorldDocument->GetRoot(), "MatchSpec");
    const char* begin = text.IsString() ? text.GetString() : "";
    // The stored length is used, so a null character inside the JSON string does not cut the text
    // short.
    const char* end = begin + (text.IsString() ? text.GetStringLength() : 0);
    HuxPtr<HuxScript::Datum> datum = HuxScript::Datum::Load("world match description", begin, end);
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    if (datum)
        MatchSpec::LoadFromDatum(datum);
    // The validation's list of what it mended is not needed here.
    MatchSpec::Validate();
    datum = nullptr;
    MatchSpec::EndEdit();
    FillMissionInformation(MatchSpec::GetMatchType(), true);
    return true;
}

// Reads just the match description; the remaining sections wait for LoadBakedWorld, which reopens
// the path stored here. "Demo2Player" gives "level:/Demo2Player.bkw".
bool MissionLoadState::LoadBakedMatch()
{
    Ports().MountLevels();
    if (!Scene::IsSafeWorldName(m_WorldName))
        return false;
    m_LevelPath = "level:/" + m_WorldName + ".bkw";
    SectionFile file;
    if (FAILED(file.Open(m_LevelPath.c_str(), SectionFile::kMode_Read)))
        return false;
    IXStream* section = file.SeekSection(kChunk_MatchSpec);
    StreamReader reader;
    if (section == nullptr || FAILED(reader.Attach(section)) || FAILED(MatchSpec::LoadBinary(reader)))
        return false;
    MatchSpec::EndEdit();
    FillMissionInformation(MatchSpec::GetMatchType(), false);
    return true;
}

// Copies the mission's details into the cache for match types 1 to 4 and does nothing for others,
// or without a mission or cache. The start event is sent on the world-file route alone, since
// LoadBakedMatch passes false.
void MissionLoadState::FillMissionInformation(uint32_t matchType, bool report)
{
    if (matchType < 1 || matchType > 4)
        return;
    const CampaignStruct* mission = Ports().FindMission(m_Context);
    NUI_Cache* cache = NUI_Cache::GetInstance();
    if (mission == nullptr || cache == nullptr)
        return;
    cache->MissionNumber = mission->Index;
    cache->MissionTitle = Text(mission->Title);
    cache->MissionName = Text(mission->Id);
    if (report)
        Ports().ReportEvent(Format("%s_STARTED", Text(mission->Id)), "SinglePlayer", "MissionStarted");
    // Medal times are filled for type 1; for types 2 to 4 the cache keeps the times it had.
    if (matchType == 1)
    {
        cache->MedalTimes[0] = float(mission->Gold);
        cache->MedalTimes[1] = float(mission->Silver);
        cache->MedalTimes[2] = float(mission->Bronze);
    }
}

// Spreads the work over passes once the fade in has covered the screen: the first resets the water
// and returns, and a later one starts the world load when the update side has reached
// kFadeToLevel. Bake news is taken ahead of the fade test, so it does not depend on the fade item.
void MissionLoadState::OnGraphicalIdle()
{
    if (Ports().IsApplicationClosing())
        return;
    TakeBakeNews();
    if (!Scene::FadeInReached(m_fade))
        return;
    m_bGraphicalSeen = true;
    if (!m_bWorldPrepared)
    {
        Ports().ResetWater();
        m_bWorldPrepared = true;
        return;
    }
    if (m_bWorldLoadStarted || Scene::GetLoadingState() < NUI_Cache::kFadeToLevel)
        return;
    // A world file is baked as it loads: its load waits until the baker's pass can take the bake,
    // which would otherwise refuse it and leave the screen waiting for ever.
    if (m_bWorldFileRoute && Ports().IsBakerRunMode() && !Ports().IsBakePassReady())
        return;
    // Set before the load so that a failed one is not tried again on the next graphical pass.
    m_bWorldLoadStarted = true;
    if (!(m_bWorldFileRoute ? LoadMissionGFXFromWLD() : LoadBakedWorld()))
        Fail();
}

// Builds the world from the kept document and starts its bake. Outside run mode it returns true
// with no bake started, leaving m_bake null, which StepWorldWithoutScene tests for.
bool MissionLoadState::LoadMissionGFXFromWLD()
{
    MatchLoadingPorts& ports = Ports();
    if (!ports.IsBakerRunMode())
        return true;
    if (m_pWorldDocument == nullptr)
        return false;
    CheckWorldVersion();
    ports.SetIdleHooks(1);
    ports.SetWorldLoading(true);
    const bool read = ports.SerialiseWorld(Member(m_pWorldDocument->GetRoot(), "World"));
    // The loading mark and the idle hooks are put back before the result is looked at, so a failed
    // read does not leave them switched.
    ports.SetWorldLoading(false);
    ports.SetIdleHooks(0);
    if (!read)
        return false;
    ports.ReleaseGeneratorThemeResources();
    ports.ClearWadLoadingMark();
    ports.LoadThemeGroups(kThemeGroupFlags);
    ports.StartWorld();
    ports.UpdateWorldGraph();
    bool accepted = false;
    m_bake = Scene::StartBakeWithMailbox(&accepted);
    // A bake the baker refuses never calls its hooks: the screen would wait for ever.
    return accepted;
}

// Acts once on each of the two bake marks. Finished makes the collision pass and requests the
// match; completed runs the closing steps. When both were posted since the last poll, both are
// handled in this call, collision first.
void MissionLoadState::TakeBakeNews()
{
    if (m_bake == nullptr)
        return;
    if (Scene::BakeMailbox::TakeOnce(m_bake->finished, &m_bCollisionPassMade))
    {
        Ports().CreateCollisionPass();
        Ports().RequestGameState(kGameState_InMatch);
    }
    if (Scene::BakeMailbox::TakeOnce(m_bake->completed, &m_bWorldFinished))
        FinishWorldFromDocument();
}

void MissionLoadState::FinishWorldFromDocument()
{
    MatchLoadingPorts& ports = Ports();
    ports.FinishBaker();
    ports.InitialiseRunTimeGraph();
    if (m_pWorldDocument == nullptr)
        return;
    ports.SerialiseEvents(Member(m_pWorldDocument->GetRoot(), "EventSystem"));
    // The theme is returned as a temporary string, so the pointer is valid for the length of this
    // call and must not be kept by the port.
    ports.SetBackgroundTheme(ports.GetWorldTheme().c_str());
    ports.RegisterTriggers();
    ports.ClearWorldGraph();
    // The events were the last thing needed from the document, so its memory is released here.
    m_pWorldDocument.reset();
}

bool MissionLoadState::LoadBakedWorld()
{
    MatchLoadingPorts& ports = Ports();
    // The path is empty when the name was refused before LoadBakedMatch could build one.
    if (m_LevelPath.empty())
        return false;
    // Every section comes from the one file the match description was read from.
    SectionFile file;
    if (FAILED(file.Open(m_LevelPath.c_str(), SectionFile::kMode_Read)))
        return false;
    // A section the file lacks counts as a failure, just like one its reader rejects.
    const auto read = [&](int32_t chunk, bool (MatchLoadingPorts::*reader)(IXStream*)) {
        IXStream* section = file.SeekSection(chunk);
        return section != nullptr && (ports.*reader)(section);
    };
    // World info is read ahead of the other sections because the theme groups are loaded and the
    // world started between them.
    if (!read(kChunk_WorldInfo, &MatchLoadingPorts::ReadWorldInfo))
        return false;
    ports.LoadThemeGroups(kThemeGroupFlags);
    ports.StartWorld();
    if (!read(kChunk_BakedWorld, &MatchLoadingPorts::ReadBakedWorld) ||
        !read(kChunk_RunTimeGraph, &MatchLoadingPorts::ReadRunTimeGraph) ||
        !read(kChunk_Environment, &MatchLoadingPorts::ReadEnvironment) ||
        !read(kChunk_Events, &MatchLoadingPorts::ReadEvents))
        return false;
    ports.ResetWater();
    ports.LoadDestructionTextures();
    ports.ApplyGeneratorToSceneGraph();
    ports.SetBuildingFadeSpeed(Scene::ReadBuildingFadeSpeed());
    // Requested last, so a level with a missing or unreadable section does not enter the match
    // from here.
    ports.RequestGameState(kGameState_InMatch);
    return true;
}

// Reads and keeps the world document but builds nothing; on true the caller goes on with
// StepWorldWithoutScene. It starts from Reset, which drops any load still held, and a failure
// resets again. The file's match description is not applied on this path.
bool MissionLoadState::StartWorldWithoutScene(const std::string& world)
{
    Reset();
    m_WorldName = world;
    m_bWorldChosen = true;
    if (ReadWorldDocument())
        return true;
    Reset();
    return false;
}

// Returns true when there is nothing left to wait for, which covers a closing application and a
// world given up as well as one that was built. False means call again.
bool MissionLoadState::StepWorldWithoutScene()
{
    MatchLoadingPorts& ports = Ports();
    if (ports.IsApplicationClosing())
        return true;
    if (!m_bWorldLoadStarted)
    {
        // As on the screen: the load waits until the baker's pass can take the bake.
        if (ports.IsBakerRunMode() && !ports.IsBakePassReady())
            return false;
        ports.ResetWater();
        // Both marks are set before the build, so later calls go straight to polling the bake.
        m_bWorldPrepared = m_bWorldLoadStarted = true;
        if (!LoadMissionGFXFromWLD())
        {
            GiveUpWorldWithoutScene("cannot be built");
            return true;
        }
        // Without a baker there is no bake to wait for.
        if (m_bake == nullptr)
        {
            ports.RequestGameState(kGameState_InMatch);
            Reset();
            return true;
        }
    }
    TakeBakeNews();
    // A bake that ended without its land's collision data never asked for the match, and never
    // will: nothing is left to wait for.
    if (m_bWorldFinished && !m_bCollisionPassMade)
    {
        GiveUpWorldWithoutScene("was baked without its land");
        return true;
    }
    // Both parts are needed: if finished is posted before one call and completed before the next,
    // the first call requests the match and returns false, and the second frees the document and
    // returns true.
    if (!m_bCollisionPassMade || !m_bWorldFinished)
        return false;
    Reset();
    return true;
}

void MissionLoadState::GiveUpWorldWithoutScene(const char* why)
{
    // The message is written before Reset, which would replace the name with "Demo2Player".
    Ports().DebugLine("loading: the world \"" + m_WorldName + "\" " + why + "; the level is not played\n");
    // As for a level that cannot be played: the game stays in the front end with nothing of the
    // level left to play.
    MatchSpec::Invalidate();
    Reset();
}

// Undoes what entry and loading switched: the screen mark, the gamer's involvement, the idle hooks
// and the rivals' mutes. The loading state becomes finished even when the scene is left midway.
// While the application is closing, none of this runs.
void MissionLoadState::OnExit()
{
    MatchLoadingPorts& ports = Ports();
    if (ports.IsApplicationClosing())
        return;
    Scene::m_bOnLoadingScreen = false;
    ports.SetGamerInvolved(false);
    Scene::SetLoadingState(NUI_Cache::kFinished);
    Reset();
    ports.SetIdleHooks(1);
    ports.RestoreRivalMutes();
    if (NUI_Cache* cache = NUI_Cache::GetInstance())
        cache->MuteAllRivals = 0;
}

// Returns the members to their starting values for the next load. The cache's loading state and
// the idle hooks are not touched, so OnExit sets those itself.
void MissionLoadState::Reset()
{
    // A bake still running posts into the dropped mailbox and never reaches the freed document.
    m_bake.reset();
    m_pScene = nullptr;
    m_pRootItem = nullptr;
    m_Context = 0;
    m_fade.Forget();
    m_background.Forget();
    m_WorldName = Scene::kDefaultWorld;
    m_bWorldPrepared = m_bWorldLoadStarted = m_bWorldChosen = m_bGraphicalSeen = false;
    // The world-file route is the starting value; ChooseAndLoadMatch overwrites it before the
    // screen's world load reads it.
    m_bWorldFileRoute = true;
    m_bCollisionPassMade = m_bWorldFinished = false;
    m_LevelPath.clear();
    m_pWorldDocument.reset();
}
