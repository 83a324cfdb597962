/*
 * Turns each call of the loading scenes into a call on the game service that does the work: the
 * lobby, the landscape generator, the world system, the storage or the UI. The one object has no
 * fields, so what a scene learns from one call to the next is held by those services. Most calls
 * look their service up afresh; where one that is tested for is absent, an order is dropped and a
 * question gets a neutral answer such as false, 0 or empty text. World calls go through a helper
 * that also treats a world system not yet initialised as absent.
 */
#include "Skurls/Screens/ProgramMatchLoadingPorts.h"

#include <cstdio>

#include "Skurls/App/GameApp.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Catalogue/MissionCatalogue.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/Input/EngineIdleHooks.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Landscape/RandomLandscapeGenerator.h"
#include "Skurls/Landscape/ThemeMan.h"
#include "Skurls/Match/LobbyMatchSetup.h"
#include "Skurls/Match/RankedMatchSetup.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Online/PlatformHandles.h"
#include "Skurls/Replay/ReplayFileMan.h"
#include "Skurls/Screens/InGameHudScene.h"
#include "Skurls/Sound/SoundResourceMan.h"
#include "WorldSystem/Bake/WS_Baker.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Driver/ES_System.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/ES_EntityManager.h"
#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Random/WS_RandomGenerator.h"
#include "WorldSystem/Runtime/WS_RunTimeSceneGraph.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XFile.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Base/cIPB_String.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Widgets/cIP2_2DHux.h"

namespace
{
// The same number has to go to SetInvolved and ClearInvolved, or the clear leaves the mark
// standing. The results ports use 6 for their own mark, so the two can be set and cleared
// independently.
constexpr uint32_t kMatchInvolvedBit = 5;
constexpr uint32_t kMusicChannel = 0;

// Looked up on each call, from the primary user to its gamer sibling to the platform handle, so a
// change of primary user is followed at once.
HuxPlatform::Gamer PrimaryGamer()
{
    return UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamerHandle();
}

// Null stands both for no world system and for one that is not initialised, so callers need a
// single test. The answer holds for the moment of the call; callers ask again instead of keeping
// the pointer.
WS_System* World()
{
    WS_System* world = WS_System::GetInstance();
    return world != nullptr && world->IsInitialised() ? world : nullptr;
}

// The folder mounted under the name, resolved through the default storage.
void Mount(const char* name, const XString& folder)
{
    // Without a default storage the mount is skipped and nothing is logged; only a refused
    // SetMount leaves a log line.
    IXStorage* storage = GetDefaultStorage();
    if (storage == nullptr)
        return;
    // Declared outside the condition because target may point into its text and must stay valid
    // until SetMount returns. When the path does not resolve, the folder is mounted as it was
    // given.
    XString resolved;
    const char* target = SUCCEEDED(storage->ResolvePath(folder, &resolved, nullptr)) ? resolved : folder;
    // The log line gives the folder as it was asked for, not the resolved target that was refused.
    if (FAILED(storage->SetMount(name, target, nullptr)))
        GameLogError("loading: %s could not be mounted as \"%s\"", static_cast<const char*>(folder), name);
}

class ProgramMatchLoadingPorts final : public MatchLoadingPorts
{
public:
    // ---- the flow and the screen ----
    bool IsApplicationClosing() override
    {
        // A missing game object counts as closing, so a scene that stops on true also stops once
        // the application object is gone.
        const GameApp* app = GameApp::GetGameInstance();
        return app == nullptr || app->IsQuitRequested();
    }
    // The context packs two 16-bit numbers, the type in the high half and the object in the low
    // half. Null comes back for an id of another type.
    const CampaignStruct* FindMission(uint32_t context) override
    {
        // Called for its effect alone, since the returned instance is dropped, and ahead of the
        // read of g_XIDTypeNumbers below.
        XID_TypeIDSystem::GetInstance();
        // For example 0x00120034 splits into type 0x0012 (the shift by 16) and object 0x0034 (the
        // mask).
        const XID id(static_cast<uint16_t>(context >> 16), static_cast<uint16_t>(context & 0xFFFFu));
        // The static_cast below checks nothing, so this test is what keeps an object of another
        // type from being read as a CampaignStruct.
        if (id.GetType() != g_XIDTypeNumbers.GAME_MISSION)
            return nullptr;
        return static_cast<const CampaignStruct*>(id.GetObject(g_XIDTypeNumbers.GAME_MISSION));
    }
    // The flow keeps no scene history apart from its navigation, which the scene change resets.
    void ResetSceneHistory() override {}
    // The mark goes to whoever is the primary user at the time of the call, so a true and its
    // later false reach the same gamer only while the primary user stays the same.
    void SetGamerInvolved(bool involved) override
    {
        const HuxPlatform::Gamer gamer = PrimaryGamer();
        if (involved)
            gamer.SetInvolved(kMatchInvolvedBit);
        else
            gamer.ClearInvolved(kMatchInvolvedBit);
    }
    void FadeOutMusic() override
    {
        // Layer 0 is faded here. The results music plays on layer 1 of the same channel and is not
        // addressed by this call.
        if (SoundResourceMan* sound = SoundResourceMan::GetInstance())
            sound->FadeOutMusic(kMusicChannel, 0);
    }
    void SetIdleHooks(uint32_t mode) override { SetEngineIdleHooks(GetEngineIdleHooks(), mode); }
    // Looks up the theme's front-end resource by name and puts it into the background model.
    // Whatever fails on the way, the model keeps what it was showing.
    void ShowThemeBackground(cIP2_2DP* background, const char* theme) override
    {
        ThemeInfo info;
        // The cast gives null both for a null item and for an item that is no Hux model. The order
        // of the tests matters: the theme name is checked before the lookup, and info is read only
        // after the lookup has succeeded.
        auto* model = dynamic_cast<cIP2_2DHux*>(background);
        if (model == nullptr || theme == nullptr || FAILED(ThemeMan::GetThemeInfo(theme, &info)) ||
            info.frontendResource == nullptr || info.frontendResource[0] == 0)
            return;
        cRM_System* resources = cRM_System::GetInstance();
        const cRM_Resource* resource =
            resources != nullptr ? resources->GetResourceByName(info.frontendResource, cRM_System::kType_Scene) : nullptr;
        // Tested before the model is touched, so a theme whose resource is not found does not
        // leave a half-changed background.
        if (resource == nullptr)
            return;
        model->SetResID(resource->GetID()->GetFull());
        // Emptied first so that "Go" is the only entry in the queue and does not wait behind
        // animations queued for the previous resource.
        model->GetAnimQueue().clear();
        QueueHuxAnimation(model, "Go");
        model->m_bAnimationEnabled = true;
    }
    void ClearLastInputType() override
    {
        if (cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance())
            ui->m_LastInputType = 0;
    }
    void RequestGameState(int32_t state) override
    {
        if (GameState* game = GameState::Get())
            game->Request(state);
    }
    void ShowPlatformDialog(const char* name) override { Platform::GetMatron().ShowDialog(name); }

    // ---- the lobby and the session ----
    bool HasLobby() override { return NetSetup::GetInstance() != nullptr; }
    void EnterPlay() override { NetSetup::GetLobby().EnterPlay(); }
    // The lobby keeps no voice chat: every rival is as unmuted as before.
    void MuteRivals() override {}
    void RestoreRivalMutes() override {}
    bool IsOnline() override { return NetSetup::GetLobby().IsOnline(); }
    uint32_t GetGameType() override { return NetSetup::GetLobby().GetGameType(); }
    void SetGameType(uint32_t type) override
    {
        // With no lobby the type is dropped without a sign to the caller, so HasLobby has to be
        // asked by anyone who depends on it.
        if (NetSetup* lobby = NetSetup::GetInstance())
            lobby->SetGameType(type);
    }
    uint32_t GetLastError() override { return NetSetup::GetLobby().GetLastError(); }
    // No session migrates its host yet.
    bool IsHostLost() override { return false; }
    void ClearHostLost() override {}
    bool IsInNetworkMatch() override { return false; }
    void LeaveSession() override { NetSetup::GetLobby().LeaveSession(0); }
    bool IsSessionHost() override { return NetSetup::GetLobby().IsSessionHost(); }
    bool IsSessionConnected() override { return NetSetup::GetLobby().IsConfabConnected(); }
    uint32_t GetStartKind() override { return NetSetup::GetLobby().GetStartKind(); }
    uint32_t GetNumPlayers() override { return NetSetup::GetLobby().GetNumPlayers(); }
    // Turns the lobby's match attributes into flags, any nonzero value counting as chosen. The
    // flags are independent: attributes of 1, 1 and 0 for two, four and six players give group2
    // and group4 true and group6 false, so a caller must not expect exactly one size or one
    // scheme.
    Search GetSearch() override
    {
        const NetSetup& from = NetSetup::GetLobby();
        Search search;
        search.group2 = from.GetMatchAttr(NetSetup::kAttr_NumPlayers2) != 0;
        search.group4 = from.GetMatchAttr(NetSetup::kAttr_NumPlayers4) != 0;
        search.group6 = from.GetMatchAttr(NetSetup::kAttr_NumPlayers6) != 0;
        search.beginner = from.GetMatchAttr(NetSetup::kAttr_SchemeBeginner) != 0;
        search.intermediate = from.GetMatchAttr(NetSetup::kAttr_SchemeIntermediate) != 0;
        search.pro = from.GetMatchAttr(NetSetup::kAttr_SchemePro) != 0;
        return search;
    }

    // ---- the match description across the session (offline: this machine's own) ----
    void ForgetReceivedMatchSpec() override { NetGame::ForgetMatchSpec(); }
    uint32_t ReceiveMatchSpec() override { return NetGame::ReceiveMatchSpec(); }
    bool IsMatchSpecReceived() override { return NetGame::HasMatchSpec(); }
    // A description that fails to read is only logged; the caller gets no result and carries on,
    // so success cannot be assumed after this call.
    void ApplyReceivedMatchSpec() override
    {
        if (!NetGame::ApplyMatchSpec())
            GameLogError("loading: the host's match description does not read");
    }
    void SendMatchSpec() override { NetGame::SendMatchSpec(); }
    void BuildForLobby(bool online) override { LobbyMatchSetup::Build(online); }
    void BuildForMatchmaking(bool online) override { RankedMatchSetup::Build(online); }
    bool IsReplayPlaying() override
    {
        const ReplayFileMan* replays = ReplayFileMan::GetInstance();
        return replays != nullptr && replays->IsPlaying();
    }

    // ---- the landscape generator service and its thread ----
    bool IsGeneratorBusy() override
    {
        const RandomLandscapeGenerator* generator = RandomLandscapeGenerator::GetInstance();
        return generator != nullptr && generator->IsBusy();
    }
    RLGRules GetGeneratorRules() override { return RLGRules::GetCurrent(); }
    // Answers with a copy, so the caller's rules do not change when a later generation replaces
    // the made ones.
    RLGRules GetGeneratedRules() override
    {
        const RandomLandscapeGenerator* generator = RandomLandscapeGenerator::GetInstance();
        // Null covers both no generator and nothing made yet. The test below relies on it:
        // generator is dereferenced only after made has proved to be set.
        const RLGRules* made = generator != nullptr ? generator->GetMadeRules() : nullptr;
        // A generation asked for and not yet handed to the thread makes the current rules' land.
        if (made == nullptr || generator->IsGenerateStepRaised())
            return RLGRules::GetCurrent();
        return *made;
    }
    // Only asks for the land, which is made on a thread. IsGeneratorBusy, IsGeneratorThreadIdle
    // and HasGeneratedResults tell how far the work has come.
    void RequestGeneration(const RLGRules& rules) override
    {
        if (RandomLandscapeGenerator* generator = RandomLandscapeGenerator::GetInstance())
            generator->StartGeneration(rules);
    }
    void RequestGeneratorRelease() override
    {
        if (RandomLandscapeGenerator* generator = RandomLandscapeGenerator::GetInstance())
            generator->RequestRelease();
    }
    // Asks WS_RandomGenerator, not the RandomLandscapeGenerator behind the ports above. A
    // generation can be asked for and not yet handed to the thread, so an idle thread alone does
    // not prove that the requested land is finished.
    bool IsGeneratorThreadIdle() override { return WS_RandomGenerator::GetInstance()->IsIdle(); }
    bool HasGeneratedResults() override { return WS_RandomGenerator::GetInstance()->IsResolved(); }
    // The generator thread keeps no retry mark: a failed generation is not asked again.
    bool GetRetryMark() override { return false; }
    void ClearRetryMark() override {}
    // Fort levels place their forts as they are generated.
    void PlaceForts() override {}
    void ReleaseGeneratorThemeResources() override { WS_RandomGenerator::GetInstance()->ReleaseThemeResources(nullptr); }
    void ApplyGeneratorToSceneGraph() override {}

    // ---- the world system ----
    bool IsFortMode() override { return World() != nullptr && World()->GetWorldInfo().IsFortMode(); }
    bool IsFortReady() override { return World() != nullptr && World()->GetWorldInfo().IsFortModeDataReady(); }
    uint32_t GetFortCount() override
    {
        return World() != nullptr ? World()->GetWorldInfo().GetBuiltFortLocationCount() : 0u;
    }
    // Besides dropping the data this lowers the ready flag, so IsFortReady answers false until the
    // flag is raised again.
    void ClearForts() override
    {
        if (WS_System* world = World())
        {
            world->GetWorldInfo().ClearFortData();
            world->GetWorldInfo().SetFortModeDataReady(false);
        }
    }
    // The world's water is made again when the world starts; the land read or generated
    // before stays.
    void ResetWater() override {}
    // True needs all three: an initialised world, a baker and game mode. A world without a baker
    // answers false even in game mode.
    bool IsBakerRunMode() override
    {
        const WS_System* world = World();
        return world != nullptr && world->GetBaker() != nullptr && world->IsGameMode();
    }
    bool IsBakePassReady() override
    {
        WS_System* world = World();
        return world != nullptr && world->GetBaker() != nullptr && world->GetBaker()->IsBakePassReady();
    }
    void ClearWadLoadingMark() override {}
    void SetWorldTheme(const char* theme) override
    {
        if (WS_System* world = World())
            world->GetWorldInfo().SetThemeName(theme, true);
    }
    // Gives the caller its own copy of the name, which stays valid when SetWorldTheme changes the
    // theme. Empty text means there is no initialised world.
    std::string GetWorldTheme() override
    {
        WS_System* world = World();
        return world != nullptr ? std::string(world->GetWorldInfo().GetThemeName()) : std::string();
    }
    void LoadThemeGroups(uint32_t flags) override { ThemeMan::LoadResources(flags); }
    void StartWorld() override
    {
        if (WS_System* world = World())
            world->StartWorld();
    }
    // With no world or no baker the answer is false and the hooks are not passed on, so neither
    // will be called. A caller that waits for the completion hook therefore has to check the
    // result first.
    bool StartBake(ProgressHook progress, CompletionHook completion) override
    {
        WS_System* world = World();
        return world != nullptr && world->GetBaker() != nullptr &&
               world->GetBaker()->StartBaking(nullptr, std::move(progress), std::move(completion));
    }
    void SetBuildingFadeSpeed(float speed) override
    {
        if (WS_System* world = World())
            world->GetBuildingManager().SetFadeStep(speed);
    }
    void CreateCollisionPass() override
    {
        if (WS_System* world = World())
            world->GetCollisionManager()->StartForWorld();
    }
    // The environment reads its own state as the world loads.
    void FinishEnvironment() override {}
    void FinishBaker() override
    {
        WS_System* world = World();
        if (world != nullptr && world->GetBaker() != nullptr)
            world->GetBaker()->PrepareAfterLoad();
    }
    // Fills the runtime graph from the world's scene graph as it stands now, so the scene graph
    // has to be complete before this call. ReadRunTimeGraph fills the same runtime graph from a
    // stream instead.
    void InitialiseRunTimeGraph() override
    {
        if (WS_System* world = World())
            if (WS_RunTimeSceneGraph* runtime = world->GetRunTimeSceneGraph())
                runtime->ED_InitFromSceneGraph(&world->GetWorldSceneGraph());
    }
    void SetBackgroundTheme(const char*) override {}
    bool SerialiseWorld(const rapidjson::Value& member) override
    {
        WS_System* world = World();
        return world != nullptr && world->SerialiseIn(member);
    }
    void SetWorldLoading(bool) override {}
    void UpdateWorldGraph() override {}
    void SerialiseEvents(const rapidjson::Value& member) override
    {
        if (ES_System* events = ES_System::GetInstance())
            events->SerialiseIn(member);
    }
    void RegisterTriggers() override
    {
        if (WS_System* world = World())
            if (WS_RunTimeSceneGraph* runtime = world->GetRunTimeSceneGraph())
                runtime->RegisterToEventSystem();
    }
    void ClearWorldGraph() override
    {
        // The world graph's nodes leave the entity map only through the event system's own clear.
        if (WS_System* world = World())
        {
            // The entity map is switched off just for the clear and must come on again afterwards.
            // The second call sets it to true whatever it was before, so a caller that had it
            // switched off finds it on.
            ES_EntityManager::SetActive(false);
            world->GetWorldSceneGraph().Clear();
            ES_EntityManager::SetActive(true);
        }
    }
    // Like the other Read ports, answers false both when the service is absent and when the
    // service fails to read, and the caller cannot tell which. With an absent service the stream
    // is not read at all, so its position does not move past this part.
    bool ReadBakedWorld(IXStream* stream) override
    {
        WS_System* world = World();
        return world != nullptr && world->SerialiseInBakedWorld(stream);
    }
    bool ReadWorldInfo(IXStream* stream) override
    {
        WS_System* world = World();
        return world != nullptr && world->GetWorldInfo().SerialiseInStream(stream);
    }
    bool ReadRunTimeGraph(IXStream* stream) override
    {
        WS_System* world = World();
        WS_RunTimeSceneGraph* runtime = world != nullptr ? world->GetRunTimeSceneGraph() : nullptr;
        return runtime != nullptr && runtime->SerialiseIn(stream);
    }
    bool ReadEnvironment(IXStream* stream) override
    {
        WS_System* world = World();
        // The environment belongs to the water manager, not to the world info, so it is reached
        // through there.
        return world != nullptr && world->GetWaterManager().GetEnvironment().SerialiseInStream(stream);
    }
    // Goes to the event system directly, so unlike the world reads it does not depend on an
    // initialised world.
    bool ReadEvents(IXStream* stream) override
    {
        ES_System* events = ES_System::GetInstance();
        return events != nullptr && events->LoadFromStream(stream);
    }
    void LoadDestructionTextures() override
    {
        if (WS_System* world = World())
            world->GetDestructionManager().LoadThemeTextures();
    }

    // ---- files and variables ----
    void MountWorlds() override
    {
        // There are two fallbacks to "./": one when the path system knows no worlds folder, one
        // when the path is empty after normalising. The mount is thus never asked for with empty
        // text.
        cIPB_String worlds;
        if (!cIPB_PathSystem::GetInstance()->GetPath("[WORLDS]", "<WORLDS>", &worlds))
            worlds.Set("./");
        worlds.NormalisePath();
        Mount("worlds", XString(worlds.IsEmpty() ? "./" : worlds.GetString()));
    }
    // The two mounts are independent: if the first fails it is logged and the second is still
    // tried.
    void MountLevels() override
    {
        Mount("level", XString("common:/Missions"));
        Mount("mission_scripts", XString("common:/Scripts"));
    }
    // Reads the whole file or reports failure. The limit is inclusive: with a limit of 1000 a file
    // of 1000 bytes is read and one of 1001 is refused.
    bool ReadFile(const std::string& path, uint64_t limit, std::string* bytes) override
    {
        XFile file;
        XStreamStat stat;
        // The size is checked before any memory is taken for it, so an oversized file costs no
        // allocation and leaves the caller's bytes as they were.
        if (FAILED(file.Open(path.c_str(), kXStorage_Read)) || FAILED(file.Stat(&stat)) || stat.size > limit)
            return false;
        bytes->assign(stat.size, '\0');
        uint32_t got = 0;
        // An empty file succeeds without a read. Otherwise the count must match: 480 bytes got
        // from a 500-byte file is a failure, although the string already has its full 500
        // characters, so its content counts only after true.
        return stat.size == 0 || (SUCCEEDED(file.Read(bytes->data(), stat.size, &got)) && got == stat.size);
    }
    // The designer's ticket belongs to the level editor, which the program does not carry.
    void RemoveDesignerTicket() override {}

    // ---- analytics: the application makes no analytics manager, so nothing is sent ----
    void ReportScreen(const std::string&) override {}
    void ReportEvent(const std::string&, const std::string&, const std::string&) override {}
    // Errors go to the game log. The text is passed as an argument to "%s" and not as the format,
    // so a percent sign in it is printed as it stands.
    void ReportError(const std::string& text) override { GameLogError("%s", text.c_str()); }
    // fputs adds no line end, so the text has to bring its own.
    void DebugLine(const std::string& text) override { std::fputs(text.c_str(), stderr); }
};
} // namespace

// The object is made on the first call and lives until the program ends, so the reference can be
// kept and must not be deleted.
MatchLoadingPorts& GetProgramMatchLoadingPorts()
{
    static ProgramMatchLoadingPorts ports;
    return ports;
}
