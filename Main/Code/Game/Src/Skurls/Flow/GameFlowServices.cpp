// GameFlow's service start-up: the game's global services by class id under the task manager's
// root, the scheme list, the sound banks, the content manifests, the weapon-panel items and the
// equipment data, in a fixed order (several services read in their own start what an earlier
// line made or loaded), all in one logic frame.
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipPanelData.h"
#include "Skurls/Flow/GameFlow.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Gui/FrontEnd/HowToPlay.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Gui/FrontEnd/OverlayMan.h"
#include "Skurls/Input/EngineIdleHooks.h"
#include "Skurls/Landscape/RandomLandscapeGenerator.h"
#include "Skurls/Online/NetChat.h"
#include "Skurls/Online/NetDisconnect.h"
#include "Skurls/Online/NetRank.h"
#include "Skurls/Online/NetServer.h"
#include "Skurls/Online/NetServerTime.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/NewsMan.h"
#include "Skurls/Online/RankInfoMan.h"
#include "Skurls/Online/RemoteConfig.h"
#include "Skurls/Physics/Collision/CollisionMasks.h"
#include "Skurls/Catalogue/FortsMan.h"
#include "Skurls/Profile/ProfileMan.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Catalogue/SchemeCatalogue.h"
#include "Skurls/Profile/SaveDataSchemeStorage.h"
#include "Skurls/Profile/SaveDataVersions.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Render/EffectsHelper.h"
#include "Skurls/Render/ParticleMan.h"
#include "Skurls/Replay/ReplayFileMan.h"
#include "Skurls/Replay/ReplayMan.h"
#include "Skurls/Rewards/CriteriaMan.h"
#include "Skurls/Rewards/MilestoneMan.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Gui/WeaponPanelLink.h"
#include "Skurls/Sound/SoundResourceMan.h"
#include "XSound/XAudioManager.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/WeaponPanel/cIP2_WP_Cell.h"
#include "ui/WeaponPanel/cIP2_WP_Crafting.h"
#include "ui/WeaponPanel/cIP2_WP_CraftingButton.h"
#include "ui/WeaponPanel/cIP2_WP_Frame.h"

namespace
{
// Step 3: the save, front-end and online services.
const GameFlow::NamedClass kFrontServices[] = {
    {&CLSID_SaveGameMan, "SaveGameMan"},
    {&CLSID_NUI_Cache, "NUI_Cache"},
    {&CLSID_OverlayMan, "OverlayMan"},
    {&CLSID_NetSetup, "NetSetup"},
    {&CLSID_NetRank, "NetRank"},
    {&CLSID_NetServer, "NetServer"},
    {&CLSID_NewsMan, "NewsMan"},
    {&CLSID_NetChat, "NetChat"},
    {&CLSID_RankInfoMan, "RankInfoMan"},
    {&CLSID_NetServerTime, "NetServerTime"},
};
// Step 9: the rewards, profile, online, landscape and replay-file services.
const GameFlow::NamedClass kLateServices[] = {
    {&CLSID_MilestoneMan, "MilestoneMan"},     {&CLSID_CriteriaMan, "CriteriaMan"},
    {&CLSID_RewardsMan, "RewardsMan"},         {&CLSID_ProfileMan, "ProfileMan"},
    {&CLSID_NetDisconnect, "NetDisconnect"},   {&CLSID_RemoteConfig, "RemoteConfig"},
    {&CLSID_CollisionMasks, "CollisionMasks"}, {&CLSID_RandomLandscapeGenerator, "RandomLandscapeGenerator"},
    {&CLSID_ReplayFileMan, "ReplayFileMan"},
};


constexpr const char* kManifestPrefix = "bootScripts:/Scripts/";
constexpr const char* kEquipManifestPrefix = "bootScripts:/Scripts/Equip/";
constexpr const char* kVehicleManifestPrefix = "bootScripts:/Scripts/Vehicles/";
constexpr const char* kDemoSchemeList = "SchemeListDemo.txt";
// The one path here on the scripts mount instead of bootScripts, and a whole path: it goes
// straight to LoadMobileEquipInfo, not through LoadManifest with a prefix.
constexpr const char* kMobileEquipInfo = "scripts:/Scripts/Equip/MobileEquipInfo.txt";

// Counts as demo only when the variable reads as a bool and is true. With "?DemoMode" absent or
// unreadable the read fails and the answer is false, so the full game's lists are used.
bool IsDemoMode()
{
    bool demo = false;
    return SUCCEEDED(GameVars::ToBool("?DemoMode", &demo)) && demo;
}

// The manifest into the resource groups, the controllers made first when they are missing.
void LoadManifest(ResourceGroupMan& groups, const char* prefix, const char* file)
{
    // Asked before every manifest, so whichever manifest is loaded first makes the controllers and
    // the callers need no set-up call of their own.
    if (!groups.HasControllers())
        groups.CreateControllers();
    groups.LoadManifest(prefix, file);
}
} // namespace

// Needs the resource group service to exist already. Without it the function logs and returns, and
// StartServices still carries on with the later services.
void GameFlow::LoadManifests(bool demo)
{
    ResourceGroupMan* groups = ResourceGroupMan::GetInstance();
    if (groups == nullptr)
    {
        GameLogError("game flow: there is no resource group service; no content manifest is loaded");
        return;
    }
    // The campaign list is the only manifest the demo swaps; every line below loads the same file
    // in both modes.
    LoadManifest(*groups, kManifestPrefix, demo ? "CampaignsDemo.txt" : "Campaigns_PC.txt");
    LoadManifest(*groups, kManifestPrefix, "Speech.txt");
    LoadManifest(*groups, kManifestPrefix, "Themes.txt");
    LoadManifest(*groups, kManifestPrefix, "ProgressLocks.txt");
    LoadManifest(*groups, kManifestPrefix, "SkurlAttachments.txt");
    GetEngineIdleHooks();
    LoadManifest(*groups, kManifestPrefix, "GraveStones.txt");
    LoadManifest(*groups, kManifestPrefix, "VictoryDances.txt");
    LoadManifest(*groups, kManifestPrefix, "FanFares.txt");
    LoadManifest(*groups, kEquipManifestPrefix, "EquipEnabled_Mobile.txt");
    LoadManifest(*groups, kManifestPrefix, "AdditionalContent.txt");
    LoadManifest(*groups, kVehicleManifestPrefix, "VehicleEnabled.txt");
}

// Pairs each item type with the function that makes it, so type and creator must come from the
// same class. Without the 2D system it returns silently, and the panel's link is not installed
// either.
void GameFlow::RegisterWeaponPanelItems()
{
    cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    if (ui == nullptr)
        return;
    ui->RegisterItemCreator(cIP2_WP_Frame::kItemType, &cIP2_WP_Frame::CreateItem);
    ui->RegisterItemCreator(cIP2_WP_Cell::kItemType, &cIP2_WP_Cell::CreateItem);
    ui->RegisterItemCreator(cIP2_WP_Crafting::kItemType, &cIP2_WP_Crafting::CreateItem);
    ui->RegisterItemCreator(cIP2_WP_CraftingButton::kItemType, &cIP2_WP_CraftingButton::CreateItem);
    // The items ask the game through the process's link.
    WeaponPanelLink::InstallForProcess();
}

// Runs straight through in a single call and waits for nothing. A service that fails to start is
// logged by StartService and does not stop the rest, so later lines that need an instance check
// for it themselves.
void GameFlow::StartServices()
{
    StartService(CLSID_ParticleMan, "ParticleMan");

    // Read once and passed on, so the scheme list and the campaign manifest cannot disagree about
    // the mode.
    const bool demo = IsDemoMode();
    // A bare file name. The folder is joined to it only for the log line below; a demo hands
    // SchemeList::Load just "SchemeListDemo.txt".
    const char* schemes = demo ? kDemoSchemeList : SchemeList::kManifest;
    GameLog("game flow: scheme list %s%s", SchemeList::kManifestFolder, schemes);
    // The catalogue and the scheme storage are both in place before the list is loaded and before
    // SaveGameMan, the first of the front services, starts.
    SchemeCatalogue::InstallForProcess();
    SaveDataSchemeStorage::InstallForProcess();
    SchemeList::Load(schemes);

    // The table's order is the start order, so moving a row changes which services already exist
    // when another one starts.
    for (const NamedClass& line : kFrontServices)
        StartService(*line.classId, line.name);
    // Comes after the loop because SaveGameMan is started there.
    SetUpSaveDataVersions();
    StartService(CLSID_EffectsHelper, "EffectsHelper");
    StartService(CLSID_ReplayMan, "ReplayMan");

    // This service was started back in BootPlatformReady, and that may have failed. Without it or
    // the audio manager all four bank loads are skipped and the start-up goes on.
    SoundResourceMan* sounds = SoundResourceMan::GetInstance();
    if (sounds != nullptr && XAudioManager::GetAudioManager() != nullptr)
    {
        sounds->LoadFrontendBanks();
        sounds->LoadGameplayBanks();
        sounds->LoadFanfareBanks();
        sounds->LoadFrontendSpeechBanks();
    }

    // The result is not used. Unlike the call among the manifests, this one is reached even when
    // LoadManifests returns early.
    GetEngineIdleHooks();
    LoadManifests(demo);

    for (const NamedClass& line : kLateServices)
        StartService(*line.classId, line.name);

    // Started only when no instance exists yet, so there is no second one. StartService returns
    // nothing, hence the fresh look-up below to learn whether it worked; the forts are loaded
    // whether the service is new or was already there.
    if (FortsMan::GetInstance() == nullptr)
        StartService(CLSID_FortsMan, "FortsMan");
    if (FortsMan* forts = FortsMan::GetInstance())
        forts->Load();
    HowToPlay::Load();

    RegisterWeaponPanelItems();

    GameDebugPrint(" ***************   Pre EquipDataInit\n");
    // The flag keeps this flow to one load of the definitions and records that there is one to
    // give back when the flow goes.
    if (!m_holdsDefinitions)
    {
        LoadEquipDefinitions();
        m_holdsDefinitions = true;
    }
    GameDebugPrint(" ***************   Post EquipDataInit\n");
    LoadMobileEquipInfo(kMobileEquipInfo);
    // Set whatever came of the read above, as no outcome is checked here.
    m_holdsPlacements = true;
    // Stored after all the work above. The release order means that a thread which sees true
    // through an acquire load also sees everything written before it.
    m_servicesStarted.store(true, std::memory_order_release);

    Next(&GameFlow::PostServices, "PostServices");
}
