// "Is Equip In Use" over the game's own gadget manager and turn statistics: it holds once the
// turn's weapon has been used, for the current gadget's equipment and for any equipment served
// by the same gadget, and for 51 (any equipment); before the use, or for equipment of another
// gadget, it does not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Gadgets/GadgetFixture.h"
#include "ScriptFunctionKit.h"
#include "Skurls/Equip/EquipTable.h"
#include "WorldSystem/Events/ES_QueristFunction.h"

using namespace ScriptFunctionKit;

namespace
{
bool InUse(int32_t equip)
{
    std::unique_ptr<ES_BaseFunction> made = Make(ES_AvatarRegistrySystem::kType_Querist, 20,
                                                 {{"Equip", "EquipEnum", std::to_string(equip)}});
    auto* condition = dynamic_cast<ES_QueristFunction*>(made.get());
    EXPECT_NE(condition, nullptr);
    condition->SetOperatorIndex(1);
    return condition != nullptr && condition->Run();
}

TEST(IsEquipInUse, HoldsAfterTheTurnsWeaponWasUsedForEquipmentOfTheCurrentGadget)
{
    GadgetTesting::GadgetRound round;
    ASSERT_EQ(GadgetMan::Get(), round.gadgets.Get());
    const uint32_t grenade = GetEquipIndex("Grenade");
    const uint32_t bazooka = GetEquipIndex("Bazooka");
    const uint32_t rope = GetEquipIndex("NinjaRope");
    ASSERT_LT(grenade, kEquipCount);
    ASSERT_LT(rope, kEquipCount);
    round.harness.teamLogic.SetAmmo(0, grenade, 3);
    ControlState control = GadgetTesting::GadgetRound::Standing();
    ASSERT_TRUE(round.gadgets->SelectEquip(int32_t(grenade), &control));
    ASSERT_EQ(GetEquipGadgetKind(bazooka), GetEquipGadgetKind(grenade)) << "the two share a gadget";
    ASSERT_NE(GetEquipGadgetKind(rope), GetEquipGadgetKind(grenade));

    struct Case
    {
        const char* what;
        int32_t equip;
        bool used;
        bool holds;
    };
    const Case cases[] = {
        {"the grenade before its use", int32_t(grenade) + 1, false, false},
        {"any before the use", 51, false, false},
        {"the grenade after its use", int32_t(grenade) + 1, true, true},
        {"another equipment of the same gadget", int32_t(bazooka) + 1, true, true},
        {"any after the use", 51, true, true},
        {"equipment of another gadget", int32_t(rope) + 1, true, false},
        {"past the table", int32_t(kEquipCount) + 1, true, false},
    };
    for (const Case& c : cases)
    {
        round.turn->SetUsedWeapon(c.used);
        EXPECT_EQ(InUse(c.equip), c.holds) << c.what;
    }
}
} // namespace
