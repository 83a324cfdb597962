// A gun whose definition asks for a volley no turn could hold: the data set's Uzi with
// "NumBullets" 100,000 in a whole turn of the game's own turn logic. The count is bounded where
// the gun reads it (and the bound logged): the volley fires its bounded length, the use completes
// and the turn goes on to its end, instead of a turn held for hours with its clock stopped.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "../GameTestKit.h"
#include "../Schemes/SchemeTestKit.h"
#include "../Snapshot/RealTurnKit.h"
#include "HuxScript/Datum.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Gadgets/DirectFireGadget.h"
#include "Skurls/Match/Flow/TurnLogic.h"

using namespace WholeTurnKit;

namespace
{
constexpr int kSelect = 20;  // frames from the turn's InTurn
constexpr int kFire = 90;
constexpr int kCap = 6000;   // frames: far longer than any bounded volley and the turn's end

// A shipped file of the data set, whole.
std::string ReadShipped(const std::string& path)
{
    std::ifstream file(SchemeTestKit::BundleScripts() + "/" + path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

TEST(HugeVolleyTurnTest, AVolleyOfAHundredThousandIsBoundedAndTheTurnGoesOn)
{
    RealTurnKit::Round r(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), false,
                         std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData");
    const uint32_t uzi = GetEquipIndex("Uzi");
    const HuxPtr<const HuxScript::Datum> shipped(GetEquipDatum(uzi));
    ASSERT_TRUE(shipped);
    // The shipped row's file with its volley's length changed, merged with the defaults as the
    // loader merges them.
    std::string text = ReadShipped("Scripts/Equip/Uzi.txt");
    const size_t at = text.find("NumBullets = 10;");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::strlen("NumBullets = 10;"), "NumBullets = 100000;");
    const HuxPtr<HuxScript::Datum> hostile = HuxScript::Datum::Load("Uzi", text.data(), text.data() + text.size());
    ASSERT_TRUE(hostile);
    const std::string defaultsText = ReadShipped("Scripts/Equip/Defaults.txt");
    const HuxPtr<HuxScript::Datum> defaults =
        HuxScript::Datum::Load("Defaults", defaultsText.data(), defaultsText.data() + defaultsText.size());
    MergeEquipDefaults(defaults.Get(), hostile.Get());
    SetEquipDefinition(uzi, hostile.Get());
    GameTestKit::Log().text.clear();
    r.Open();
    for (uint32_t t = 0; t < 2; ++t)
        r.teams->SetAmmo(t, uzi, 3);
    int since = -1;
    r.EndInputFrames([&] {
        Skurl* creature = r.Current();
        if (since < 0 || creature == nullptr)
            return;
        if (since == kSelect)
            creature->RequestCurrentEquip(int32_t(uzi), true);
        for (uint32_t node : {kNode_Skurl, kNode_Gadget})
        {
            if (since == kFire)
                InputKit::Send(node, kPress, "SkurlFireWeapon", 1.0f);
            if (since == kFire + 1)
                InputKit::Send(node, kRelease, "SkurlFireWeapon", 0.0f);
        }
    });
    int32_t volley = 0;
    int turnOver = 0;
    for (int frame = 0; frame < kCap && turnOver == 0; ++frame)
    {
        r.Frame();
        if (since < 0 && r.state() == TurnLogic::kMainState_InTurn)
            since = 0;
        else if (since >= 0)
            ++since;
        const auto* gun = dynamic_cast<const DirectFireGadget*>(r.gadgets->GetGadget(GetEquipGadgetKind(uzi)));
        if (gun != nullptr && volley == 0)
            volley = gun->GetFireBlock().bulletsPerVolley;
        if (since > kFire && r.state() != TurnLogic::kMainState_InTurn)
            turnOver = since;
    }
    SetEquipDefinition(uzi, shipped.Get());
    EXPECT_GT(volley, 0) << "the volley began";
    EXPECT_LE(volley, int32_t(DirectFireGadget::kMaxBulletsPerVolley)) << "the count was bounded";
    EXPECT_GT(turnOver, kFire) << "the turn went on to its end";
    EXPECT_NE(GameTestKit::Log().text.find("NumBullets"), std::string::npos) << "the bound was logged";
}
} // namespace
