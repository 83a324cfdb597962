// The game flow's service start-up on the game as the program starts it: the services under the
// task manager's root in their order, the scheme list and the content manifests of the normal
// and the demo game, the manifests skipped without the resource groups, a class the registry
// does not know skipped, the weapon-panel items and the equipment prints.
#include <gtest/gtest.h>

#include <memory>

#include "HUX/src/XBase/FakeStorage.h"
#include "HuxScript/Datum.h"
#include "Main/Code/Game/Src/Skurls/Flow/GameFlowTestKit.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Equip/DefinitionRegistry.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipPanelData.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Online/NetChat.h"
#include "Skurls/Catalogue/FortsMan.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Rewards/MilestoneMan.h"
#include "Skurls/Rewards/Progress/ProgressTracking.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Driver/ES_System.h"
#include "XBase/Huxmo.h"
#include "XBase/XDefaultStorage.h"
#include "XTask/TaskManager.h"
#include "ios/XDefaultIOSStorage.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/WeaponPanel/cIP2_WP_CraftingButton.h"
#include "ui/WeaponPanel/cIP2_WP_Frame.h"
#include "ui/WeaponPanel/cIP2_WP_GameLink.h"

using GameFlowTestKit::FlowDriver;

namespace
{
// The class names of the root's children from the first one of that name on, in the order
// they were added.
std::vector<std::string> RootServicesFrom(const char* first)
{
    std::vector<TaskHandle> handles;
    const TaskTable& table = TaskManager::GetInstance()->GetTable();
    table.GetChildHandles(kTaskHandle_Root, handles);
    std::vector<std::string> names;
    for (auto at = handles.rbegin(); at != handles.rend(); ++at)
    {
        if (BaseTask* task = table.Find(*at))
            names.emplace_back(task->GetClass()->GetDescriptor()->name);
    }
    const auto start = std::find(names.begin(), names.end(), std::string(first));
    return std::vector<std::string>(start, names.end());
}

// An event system that does not start: the application makes no resource groups.
class BrokenEventSystem final : public ES_System
{
public:
    bool IsReady() override { return false; }
    bool Reset() override { return false; }
};

const std::vector<std::string> kServiceOrder = {
    "RawInputTranslator",
    "SoundResourceMan",
    "ParticleMan",
    "SaveGameMan",
    "NUI_Cache",
    "OverlayMan",
    "NetSetup",
    "NetRank",
    "NetServer",
    "NewsMan",
    "NetChat",
    "RankInfoMan",
    "NetServerTime",
    "EffectsHelper",
    "ReplayMan",
    "MilestoneMan",
    "CriteriaMan",
    "RewardsMan",
    "ProfileMan",
    "NetDisconnect",
    "RemoteConfig",
    "CollisionMasks",
    "RandomLandscapeGenerator",
    "ReplayFileMan",
    "FortsMan",
};

// The files of these names the game opened, in order, as "folder/name" of the folder's last
// part; the recorder stands first among the game's storages and serves nothing.
std::vector<std::string> Opened(const std::vector<StorageCall>& calls, const std::vector<std::string>& names)
{
    std::vector<std::string> opened;
    for (const StorageCall& call : calls)
        for (const std::string& name : names)
        {
            const size_t at = call.path.rfind("/" + name);
            if (at == std::string::npos || at + 1 + name.size() != call.path.size())
                continue;
            const size_t folder = call.path.rfind('/', at - 1);
            opened.push_back(call.path.substr(folder + 1));
        }
    return opened;
}

std::vector<std::string> Manifests(bool demo)
{
    return {demo ? "scripts:/Scripts/Schemes/SchemeListDemo.txt" : "scripts:/Scripts/Schemes/SchemeList.txt",
            demo ? "bootScripts:/Scripts/CampaignsDemo.txt" : "bootScripts:/Scripts/Campaigns_PC.txt",
            "bootScripts:/Scripts/Speech.txt",
            "bootScripts:/Scripts/Themes.txt",
            "bootScripts:/Scripts/ProgressLocks.txt",
            "bootScripts:/Scripts/SkurlAttachments.txt",
            "bootScripts:/Scripts/GraveStones.txt",
            "bootScripts:/Scripts/VictoryDances.txt",
            "bootScripts:/Scripts/FanFares.txt",
            "bootScripts:/Scripts/Equip/EquipEnabled_Mobile.txt",
            "bootScripts:/Scripts/AdditionalContent.txt",
            "bootScripts:/Scripts/Vehicles/VehicleEnabled.txt"};
}
} // namespace

// The same services in the same order for the normal and the demo game; only the scheme list
// and the first manifest differ.
TEST(GameFlowServicesTest, TheServicesAndManifestsStartInTheirOrder)
{
    for (const bool demo : {false, true})
    {
        SCOPED_TRACE(demo ? "demo" : "normal");
        FlowDriver run;
        ASSERT_TRUE(run.Started());
        GameVars::SetBool("DemoMode", demo);
        std::vector<StorageCall> calls;
        HuxPtr<FakeStorage> recorder(new FakeStorage("recorder", &calls));
        ASSERT_EQ(run.game.app->GetMultiStorage()->AddStorageFirst(recorder), S_OK);
        ASSERT_TRUE(run.RunTo("PostServices"));
        run.game.app->GetMultiStorage()->RemoveStorage(recorder);
        EXPECT_EQ(RootServicesFrom("RawInputTranslator"), kServiceOrder);
        ResourceGroupMan* groups = ResourceGroupMan::GetInstance();
        ASSERT_NE(groups, nullptr);
        EXPECT_TRUE(groups->HasControllers()) << "made by the first manifest's load";
        std::vector<std::string> names;
        for (const std::string& path : Manifests(demo))
            names.push_back(path.substr(path.rfind('/') + 1));
        std::vector<std::string> expected;
        for (const std::string& path : Manifests(demo))
            expected.push_back(path.substr(path.rfind('/', path.rfind('/') - 1) + 1));
        EXPECT_EQ(Opened(calls, names), expected);
        EXPECT_TRUE(
            GameTestKit::Logged(demo ? "game flow: scheme list scripts:/Scripts/Schemes/SchemeListDemo.txt"
                                     : "game flow: scheme list scripts:/Scripts/Schemes/SchemeList.txt"));
        ASSERT_NE(FortsMan::GetInstance(), nullptr);
        EXPECT_TRUE(FortsMan::GetInstance()->IsLoaded());
        cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
        // The four weapon-panel kinds, each making an item that answers its own kind.
        for (uint32_t kind : {7029u, 7030u, 7031u, 7032u})
        {
            cIP2_2DSystem::ItemCreator make = ui->FindItemCreator(static_cast<uint16_t>(kind));
            ASSERT_NE(make, nullptr) << kind;
            std::unique_ptr<cIP2_2DP> item(make());
            EXPECT_EQ(item->GetItemType(), kind);
        }
        EXPECT_EQ(ui->FindItemCreator(static_cast<uint16_t>(0x57504652)), nullptr) << "the old 'WPFR' id is gone";
        EXPECT_TRUE(cIP2_WP_GameLink::IsInstalled()) << "the items ask the game through its link";
        const std::string& log = GameTestKit::Log().text;
        const size_t pre = log.rfind(" ***************   Pre EquipDataInit\n");
        const size_t post = log.rfind(" ***************   Post EquipDataInit\n");
        ASSERT_NE(pre, std::string::npos);
        ASSERT_NE(post, std::string::npos);
        EXPECT_LT(pre, post);
    }
}

// Without the resource groups the manifests are skipped, with a line, and the services after
// them still start.
TEST(GameFlowServicesTest, WithoutResourceGroupsTheManifestsAreSkipped)
{
    BrokenEventSystem events;
    FlowDriver run;
    ASSERT_TRUE(run.Started());
    ASSERT_EQ(ResourceGroupMan::GetInstance(), nullptr);
    ASSERT_TRUE(run.RunTo("PostServices"));
    EXPECT_TRUE(
        GameTestKit::Logged("game flow: there is no resource group service; no content manifest is loaded"));
    EXPECT_EQ(RootServicesFrom("RawInputTranslator"), kServiceOrder);
}

// A service whose class the registry does not know is logged and skipped; the others start.
TEST(GameFlowServicesTest, AServiceTheRegistryDoesNotKnowIsSkipped)
{
    FlowDriver run;
    ASSERT_TRUE(run.Started());
    HuxClass* record = NetChat::GetStaticClass();
    Huxmo::GetInstance()->UnregisterCreatableClass(record);
    ASSERT_TRUE(run.RunTo("PostServices"));
    Huxmo::GetInstance()->RegisterCreatableClass(record);
    std::vector<std::string> expected = kServiceOrder;
    expected.erase(std::find(expected.begin(), expected.end(), "NetChat"));
    EXPECT_EQ(RootServicesFrom("RawInputTranslator"), expected);
    EXPECT_EQ(NetChat::GetInstance(), nullptr);
    EXPECT_TRUE(GameTestKit::Logged("game flow: no class is registered for the NetChat; it is not started"));
}

// The services step takes one load of the equipment definitions and the flow gives it back as it
// goes: a flow after it loads the data afresh rather than nesting into a load nobody holds, and
// numbers the definitions as the first did.
TEST(GameFlowServicesTest, TheFlowGivesItsEquipmentLoadBackAsItGoes)
{
    const int32_t before = GetEquipDefinitionLoadCount();
    ASSERT_EQ(before, 0) << "no load held before the game starts";
    uint32_t firstId = 0;
    for (int flowRun = 0; flowRun < 2; ++flowRun)
    {
        SCOPED_TRACE(flowRun == 0 ? "first flow" : "second flow");
        {
            FlowDriver run;
            ASSERT_TRUE(run.Started());
            ASSERT_TRUE(run.RunTo("PostServices"));
            EXPECT_EQ(GetEquipDefinitionLoadCount(), before + 1);
            const HuxScript::Datum* bazooka = GetEquipDatum(GetEquipIndex("Bazooka"));
            ASSERT_NE(bazooka, nullptr) << "the data set's row is loaded";
            const uint32_t id = DefinitionRegistry::GetId(bazooka);
            EXPECT_NE(id, 0u);
            if (flowRun == 0)
                firstId = id;
            else
                EXPECT_EQ(id, firstId);
        }
        EXPECT_EQ(GetEquipDefinitionLoadCount(), before);
        EXPECT_EQ(GetEquipDatum(GetEquipIndex("Bazooka")), nullptr);
        // What a world built in between does to the numbering: the next flow's load must not be
        // nested into definitions this reset left unnumbered.
        DefinitionRegistry::Reset();
    }
}

// The services step reads the shipped panel placements and the flow clears them as it goes: a
// later panel whose placement file does not load orders its cells as no game placed them, not as
// this one did.
TEST(GameFlowServicesTest, TheFlowClearsItsPanelPlacementsAsItGoes)
{
    const uint32_t shotgun = GetEquipIndex("Shotgun");
    const uint32_t girder = GetEquipIndex("Girder");
    for (int flowRun = 0; flowRun < 2; ++flowRun)
    {
        SCOPED_TRACE(flowRun == 0 ? "first flow" : "second flow");
        {
            FlowDriver run;
            ASSERT_TRUE(run.Started());
            ASSERT_TRUE(run.RunTo("PostServices"));
            EXPECT_EQ(GetEquipPanelSortKey(shotgun), 5u) << "the shipped row 0, sort order 5";
            EXPECT_EQ(GetEquipPanelRow(girder), 1u);
            EXPECT_EQ(GetEquipPanelSortKey(girder), 14u);
        }
        EXPECT_EQ(GetEquipPanelSortKey(shotgun), kEquipPanelUnplaced);
        EXPECT_EQ(GetEquipPanelRow(girder), 0u);
        EXPECT_EQ(GetEquipPanelSortKey(girder), kEquipPanelUnplaced);
        LoadMobileEquipInfo("scripts:/Scripts/NoSuchPlacements.txt");
        EXPECT_EQ(GetEquipPanelSortKey(shotgun), kEquipPanelUnplaced) << "a load that finds no file brings none back";
    }
}

namespace
{
// The reward catalogue is read as the services step makes its service: by then the program's own
// start has the type registry up, so every reward and group carries an id of its type that
// finds it again, and the shipped career data reads with no error line of this boot's (the log
// is the process's and holds every earlier test's lines).
void ExpectTheBootsCareerData()
{
    const size_t from = GameTestKit::Log().text.size();
    FlowDriver run;
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.RunTo("PostServices"));
    RewardsMan* rewards = RewardsMan::GetInstance();
    ASSERT_NE(rewards, nullptr);
    ASSERT_GT(rewards->GetRewardCount(), 0u) << "the shipped catalogue is read at boot";
    ASSERT_NE(g_XIDTypeNumbers.GAME_REWARD, 0u);
    uint32_t seen = 0;
    for (uint32_t index = 0; index < rewards->GetIndexCount(); ++index)
    {
        if (rewards->GetReward(index) == nullptr)
            continue;
        ++seen;
        const uint32_t id = rewards->GetRewardId(int32_t(index));
        SCOPED_TRACE(static_cast<const char*>(rewards->GetRewardName(int32_t(index))));
        EXPECT_EQ(id >> 16, g_XIDTypeNumbers.GAME_REWARD);
        EXPECT_EQ(rewards->GetRewardNameById(id), rewards->GetRewardName(int32_t(index)));
    }
    EXPECT_EQ(seen, rewards->GetRewardCount());
    EXPECT_GT(rewards->GetGroupCount(), 1u) << "the shipped groups after the empty one";
    const RewardGroup* group = rewards->GetGroup((uint32_t(g_XIDTypeNumbers.GAME_REWARD_GROUP) << 16) | 1u);
    ASSERT_NE(group, nullptr);
    ResourceGroupMan* groups = ResourceGroupMan::GetInstance();
    ASSERT_NE(groups, nullptr);
    EXPECT_GT(groups->GetEntryCount(ProgressTracking::kProgressLockGroup), 0u) << "the lock manifest's entries";
    MilestoneMan* milestones = MilestoneMan::GetInstance();
    ASSERT_NE(milestones, nullptr);
    milestones->LoadMilestones();
    EXPECT_GT(milestones->GetMilestoneCount(), 0u);
    const std::string& whole = GameTestKit::Log().text;
    const std::string log = whole.size() >= from ? whole.substr(from) : whole;
    for (const char* file : {"Rewards.txt", "Milestones.txt", "ProgressLocks.txt"})
        EXPECT_EQ(log.find(file), std::string::npos) << file << " named in the boot's log:\n" << log;
}
} // namespace

TEST(GameFlowServicesTest, TheBootsRewardCatalogueHasIdsOfItsTypes)
{
    ExpectTheBootsCareerData();
}

// A test before this one that read the career files with nothing mounted at "scripts:" left its
// failures in the process's log: the boot's check reads only what the boot itself logged.
TEST(GameFlowServicesTest, TheBootsCareerDataReadsCleanAfterAnEarlierFailedRead)
{
    GameTestKit::StartClassPasses();
    XDefaultIOSStorage::Install();
    SetDefaultStorage(nullptr);
    HuxScript::InitialiseDatums();
    for (const char* path : {"scripts:/Scripts/Rewards.txt", "scripts:/Scripts/Milestones.txt"})
        EXPECT_EQ(HuxScript::Datum::Load(path), nullptr) << path;
    HuxScript::ShutdownDatums();
    ASSERT_TRUE(GameTestKit::Logged("scripts:/Scripts/Rewards.txt")) << "the earlier read's failure";
    ExpectTheBootsCareerData();
}
