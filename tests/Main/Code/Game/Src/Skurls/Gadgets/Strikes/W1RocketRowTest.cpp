// The delayed bomb drop set up from the data set's W1 rocket row, as the loader merges it with
// the defaults: the plane releases one rocket of the rocket's kind, carrying the first number of
// turns the fuse helper offers, with the row's datum.
#include <gtest/gtest.h>

#include "StrikeFixture.h"
#include "../../Payload/MissileTestKit.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Gadgets/FuseTimeHelper.h"
#include "Skurls/Gadgets/Strikes/DelayedBombDropGadget.h"
#include "Skurls/Payload/PayloadKinds.h"

namespace
{
using MissileTestKit::MissileRound;
using Rig = StrikeTesting::StrikeRig<DelayedBombDropGadget>;

constexpr float kStep = 1.0f / 60.0f;

TEST(W1RocketRowTest, ThePlaneOfTheRowPlacesOneRocketWaitingTheFirstTurnsOffered)
{
    const HuxPtr<HuxScript::Datum> defaults = MissileRound::ReadScript("Defaults");
    HuxPtr<HuxScript::Datum> row = MissileRound::ReadScript("W1Rocket");
    ASSERT_TRUE(row);
    MergeEquipDefaults(defaults.Get(), row.Get());
    Rig rig(CLSID_DelayedBombDropGadget, GetEquipIndex("W1Rocket"), row);
    HuxPtr<FuseTimeHelper> fuse = rig.round.harness.Attach<FuseTimeHelper>(CLSID_FuseTimeHelper);
    fuse->Load(rig.gadget->GetGadgetSection(), 0);
    rig.gadget->SetFuseHelper(fuse.Get());
    ASSERT_EQ(fuse->GetValue(), 1.0f);
    rig.Frame(0.0f);
    rig.Choose(800.0f, -300.0f);
    float time = kStep;
    for (int i = 0; i < 2000 && rig.gadget->GetStrikeState() != DelayedBombDropGadget::kBombDrop_Leaving; ++i)
    {
        rig.Frame(time);
        time += kStep;
    }
    ASSERT_EQ(rig.payloads->created.size(), 1u);
    const PayloadSpawnDesc& spawn = rig.payloads->created[0];
    EXPECT_EQ(spawn.PayloadKind, kPayload_W1Rocket);
    EXPECT_EQ(spawn.FuseTime, 1.0f) << "one turn to wait";
    EXPECT_EQ(spawn.Position.x, 800.0f);
    EXPECT_EQ(spawn.EquipDatum, rig.gadget->GetDefinition());
}
} // namespace
