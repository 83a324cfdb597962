// The creature-select gadget on the real world's select helper: a choice starts a use (the turn
// clock's bonus once), holds the owner still and completes the use when it ends; the clock's last
// second, another weapon, the owner sinking and an untimed turn end it or not.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../Creature/InputKit.h"
#include "../Creature/SkurlTestKit.h"
#include "HuxScript/Datum.h"
#include "Skurls/Creature/SkurlSelectHelper.h"
#include "Skurls/Creature/SkurlTracker.h"
#include "Skurls/Equip/DefinitionRegistry.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Gadgets/SkurlSelectGadget.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "../Vehicle/VehicleTestKit.h"

using namespace SkurlTestKit;

namespace
{
constexpr uint32_t kNode = 4;

struct CompletionLog : NetGame::SyncLog
{
    CompletionLog() { NetGame::SetSyncLog(this); }
    ~CompletionLog() override { NetGame::SetSyncLog(nullptr); }
    CompletionLog(const CompletionLog&) = delete;
    CompletionLog& operator=(const CompletionLog&) = delete;
    void LogSyncPoint(const char* text, uint32_t, const void*) override
    {
        if (std::string(text) == "SignalTurnEnd(BaseGadget::OnCompletion)")
            ++completions;
    }
    int completions = 0;
};

// Team 0 of two creatures (0 and 1), creature 0 plays and holds the gadget.
struct SelectRound
{
    explicit SelectRound(const std::string& keys)
    {
        InputKit::RegisterActions();
        w.world.round.harness.MakeHUD();
        w.Frame();
        Describe(2);
        MatchSpec::BeginEdit();
        MatchSpec::SetTeamSkurlCount(1, 0);
        MatchSpec::EndEdit();
        TeamLogic::TeamRecord& team = TeamLogic::Get()->GetBlockForTest().teams[0];
        team.count = 2;
        for (int32_t m = 0; m < 2; ++m)
        {
            team.ids[m] = m;
            team.alive[m] = 1;
            team.hasTurn[m] = 1;
            tracker->Add(creatures[size_t(m)].Get());
        }
        TeamLogic::Get()->GetBlockForTest().teams[1].count = 0;
        stats->SetCurrentTeam(0);
        stats->SetCurrentSkurl(0);
        creatures[0]->SetIsCurrent(true);
        const std::string text = "Equip = { Gadget = { DeploymentLimit = 1; OnCompletion = \"RetreatTime\"; " + keys +
                                 " } }";
        definition = HuxScript::Datum::Load("definition", text.data(), text.data() + text.size());
        RegisterEquipDefinition(definition.Get());
        gadget = w.world.round.harness.Attach<SkurlSelectGadget>(CLSID_SkurlSelectGadget);
        gadget->Pause();
        gadget->SetSelectHelper(gadgets->GetSelectHelper());
        gadget->SetUp(GetEquipIndex("SkurlSelect"), definition.Get());
        gadget->SetOwner(0, 0, -1);
        control.skurlIndex = 0;
        control.teamIndex = 0;
        control.teamMemberIndex = 0;
        control.status |= 1u;
        control.position[0] = 40.0f;
        control.position[1] = 90.0f;
    }
    ~SelectRound()
    {
        // The registry keeps the definition numbered here; it must not outlive the round.
        DefinitionRegistry::Reset();
        ClearInputActions();
    }
    SelectRound(const SelectRound&) = delete;
    SelectRound& operator=(const SelectRound&) = delete;

    void Frame(std::vector<std::pair<int32_t, const char*>> events = {})
    {
        for (const auto& [kind, action] : events)
            InputKit::Send(kNode, kind, action, kind == 15 ? 0.0f : 1.0f);
        gadget->UpdateControl(control);
        gadget->Update(0.0f);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // The helper shows its marker: a choice is in progress.
    void StartChoice() { Frame({{14, "SkurlFireWeapon"}}); }
    int32_t State() const { return gadget->GetSelectBlock().state; }

    CreatureWorld w;
    HuxPtr<BaseTurnStats> stats = w.world.round.harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
    HuxPtr<GadgetMan> gadgets = w.world.round.harness.Attach<GadgetMan>(CLSID_GadgetMan);
    HuxPtr<SkurlTracker> tracker = w.world.round.harness.Attach<SkurlTracker>(CLSID_SkurlTracker);
    std::vector<HuxPtr<Skurl>> creatures = {w.Creature(0, {FixtureLand::kFloorX - 60.0f, 100.0f}),
                                            w.Creature(1, {FixtureLand::kFloorX, 100.0f})};
    HuxPtr<HuxScript::Datum> definition;
    HuxPtr<SkurlSelectGadget> gadget;
    ControlState control;
};
} // namespace

TEST(SkurlSelectGadgetTest, EquippingStartsTheHelperAndAChoiceStartsAUse)
{
    SelectRound round("OnDeploymentTimeBonus = 5; AcceptSound = \"Skurls/HUD/Accept\";");
    round.stats->SetTurnTime(30.0f);
    round.gadget->Equip(&round.control);
    const SkurlSelectHelper* helper = round.gadgets->GetSelectHelper();
    EXPECT_EQ(helper->GetState(), SkurlSelectHelper::kState_Waiting);
    EXPECT_EQ(helper->GetTeam(), 0);
    round.Frames(3);
    EXPECT_EQ(round.State(), SkurlSelectGadget::kState_Waiting);
    EXPECT_FALSE(round.gadget->HasBeenUsed());
    round.StartChoice();
    EXPECT_EQ(round.State(), SkurlSelectGadget::kState_Selecting);
    EXPECT_EQ(std::string(static_cast<const char*>(round.gadget->GetDebugText())), "Skurl Selecting");
    EXPECT_TRUE(round.gadget->HasBeenUsed());
    EXPECT_FALSE(round.control.TestMode(1)) << "the owner is held still";
    EXPECT_TRUE(round.stats->IsTurnClockRunning());
    EXPECT_EQ(round.gadget->GetAcceptSound(), XString("Skurls/HUD/Accept"));
}

// The turn clock is set before the choice starts (the bonus acts on it) or, for the last second,
// after it.
TEST(SkurlSelectGadgetTest, TheWaysAChoiceEnds)
{
    struct Row
    {
        const char* name;
        float clock;
        bool clockAfterStart;
        std::function<void(SelectRound&)> act;
        int32_t state;
        int completions;
        float clockAfter;
    };
    const auto frames = [](SelectRound& r) { r.Frames(10); };
    const Row rows[] = {
        {"one second left", 1.0f, true, frames, SkurlSelectGadget::kState_Done, 1, 1.0f},
        {"the bonus once", 20.0f, false, frames, SkurlSelectGadget::kState_Selecting, 0, 25.0f},
        {"another weapon commits", 20.0f, false,
         [](SelectRound& r) {
             EXPECT_FALSE(r.gadget->HandleEquipRequest(GetEquipIndex("Bazooka"), &r.control));
             r.Frame();
         },
         SkurlSelectGadget::kState_Done, 1, 25.0f},
        // The use completed once; a weapon asked for afterwards only changes hands.
        {"another weapon after the choice ended", 20.0f, false,
         [](SelectRound& r) {
             r.stats->SetTurnTime(1.0f);
             r.Frame();
             EXPECT_FALSE(r.gadget->HandleEquipRequest(GetEquipIndex("Bazooka"), &r.control));
             r.Frames(2);
         },
         SkurlSelectGadget::kState_Done, 1, 1.0f},
        {"the owner sinks", 20.0f, false,
         [](SelectRound& r) {
             r.control.SetStatus(9, true);
             r.Frames(2);
         },
         SkurlSelectGadget::kState_Done, 0, 25.0f},
        // An untimed turn's clock reads -1: the choice neither ends at once nor gets a clock.
        {"an untimed turn", -1.0f, false, frames, SkurlSelectGadget::kState_Selecting, 0, -1.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        SelectRound round("OnDeploymentTimeBonus = 5;");
        CompletionLog log;
        round.gadget->Equip(&round.control);
        round.Frame();
        if (!row.clockAfterStart)
            round.stats->SetTurnTime(row.clock);
        round.StartChoice();
        ASSERT_EQ(round.State(), SkurlSelectGadget::kState_Selecting);
        if (row.clockAfterStart)
            round.stats->SetTurnTime(row.clock);
        row.act(round);
        EXPECT_EQ(round.State(), row.state);
        EXPECT_EQ(log.completions, row.completions);
        EXPECT_EQ(round.stats->GetTurnTime(), row.clockAfter);
    }
}

// The choice's start counts as the turn's deployment, which closes the weapon choice; the creature
// that carries on still picks its weapon: once the choice has ended the gadget manager takes it.
TEST(SkurlSelectGadgetTest, AChoiceLeavesTheTurnsWeaponChoiceOpenForTheCreatureThatCarriesOn)
{
    SelectRound round("OnDeploymentTimeBonus = 5;");
    round.stats->SetWeaponChangeAllowed(true);
    round.gadget->Equip(&round.control);
    round.Frame();
    round.stats->SetTurnTime(20.0f);
    round.StartChoice();
    ASSERT_EQ(round.State(), SkurlSelectGadget::kState_Selecting);
    round.gadgets->GetSelectHelper()->Confirm();
    round.Frame();
    ASSERT_EQ(round.State(), SkurlSelectGadget::kState_Done);
    EXPECT_TRUE(round.stats->IsWeaponChangeAllowed());
    ControlState next;
    next.skurlIndex = 1;
    next.teamIndex = 0;
    next.teamMemberIndex = 1;
    next.status |= 1u;
    EXPECT_TRUE(round.gadgets->SelectEquip(int32_t(GetEquipIndex("Bazooka")), &next));
    EXPECT_EQ(round.gadgets->GetCurrentEquip(), int32_t(GetEquipIndex("Bazooka")));
}

namespace
{
// A tank that records how its gun is switched and whether its controls were given up.
class RecordingTank : public VehicleTesting::PartsVehicle
{
public:
    RecordingTank() : PartsVehicle(1)
    {
        seat = HuxScript::Datum::Load("seat", kSeat, kSeat + sizeof(kSeat) - 1);
        Place(seat.Get(), {-790.0f, -80.0f}, 0);
    }
    void SetWeaponActive(bool on) override
    {
        calls.push_back(on ? "weapon on" : "weapon off");
        PartsVehicle::SetWeaponActive(on);
    }
    void ReleaseControl() override
    {
        calls.push_back("released");
        PartsVehicle::ReleaseControl();
    }

    static constexpr char kSeat[] = "Tank = { SkurlOffsetX = 0.0; SkurlOffsetY = 12.0; }";
    HuxPtr<HuxScript::Datum> seat;
    std::vector<std::string> calls;
};
} // namespace

// The creature that carries on sits in a vehicle: the vehicle gives up its controls first and
// then its gun is live again, after the use has completed.
TEST(SkurlSelectGadgetTest, AChoiceEndingInAVehicleReleasesItThenHandsBackItsGun)
{
    SelectRound round("OnDeploymentTimeBonus = 5;");
    HuxPtr<VehicleMan> vehicles = round.w.world.round.harness.Attach<VehicleMan>(CLSID_VehicleMan);
    HuxPtr<RecordingTank> tank = VehicleTesting::PartsVehicle::Make<RecordingTank>();
    vehicles->SetVehicle(3, tank.Get());
    ASSERT_TRUE(round.creatures[0]->EnterVehicle(true, 3));
    ASSERT_TRUE(round.creatures[0]->IsInVehicle());
    CompletionLog log;
    round.gadget->Equip(&round.control);
    round.Frame();
    round.stats->SetTurnTime(20.0f);
    round.StartChoice();
    ASSERT_EQ(round.State(), SkurlSelectGadget::kState_Selecting);
    round.stats->SetTargetChosen(false);
    tank->calls.clear();
    round.stats->SetTurnTime(1.0f);
    round.Frame();
    EXPECT_EQ(round.State(), SkurlSelectGadget::kState_Done);
    EXPECT_EQ(log.completions, 1);
    EXPECT_EQ(tank->calls, (std::vector<std::string>{"released", "weapon off", "weapon on"}));
    EXPECT_TRUE(tank->GetStateBit(BaseVehicle::kBit_OccupantChangedThisFrame));
    EXPECT_TRUE(round.stats->IsTargetChosen());
    vehicles->SetVehicle(3, nullptr);
}
