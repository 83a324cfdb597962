// Weapons whose definition asks for a volley no turn could hold, each in a whole turn of the
// game's own turn logic: the data set's Uzi with "NumBullets" 100,000, and its Bazooka with
// "NumBulletsPerShot" 100,000 and the deployment check off (with the check on, a launch the pool
// cannot hold is refused; off, the shells go on one after another). The count is bounded where
// the weapon reads it (and the bound logged): the volley fires its bounded length, the use
// completes and the turn goes on to its end, instead of a turn held for hours with its clock
// stopped.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "../GameTestKit.h"
#include "../Schemes/SchemeTestKit.h"
#include "../Snapshot/RealTurnKit.h"
#include "HuxScript/Datum.h"
#include "OnScopeEnd.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Gadgets/DirectFireGadget.h"
#include "Skurls/Gadgets/Launchers/ProjectileGadget.h"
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

struct HugeVolley
{
    const char* equip;
    // Lines of the shipped row replaced, each of which must be there.
    std::vector<std::pair<std::string, std::string>> edits;
    // The key whose cut the log reports.
    const char* key;
    // The volley's length the weapon took from its definition (0: not known yet).
    int64_t (*volley)(BaseGadget* gadget);
};

int64_t GunVolley(BaseGadget* gadget)
{
    const auto* gun = dynamic_cast<const DirectFireGadget*>(gadget);
    return gun != nullptr ? gun->GetFireBlock().bulletsPerVolley : 0;
}

int64_t LauncherVolley(BaseGadget* gadget)
{
    const auto* launcher = dynamic_cast<const ProjectileGadget*>(gadget);
    return launcher != nullptr ? int64_t(launcher->GetLaunchSettings().bulletsPerShot) : 0;
}

const HugeVolley kVolleys[] = {
    {"Uzi", {{"NumBullets = 10;", "NumBullets = 100000;"}}, "NumBullets", GunVolley},
    {"Bazooka",
     {{"NumBulletsPerShot = 1;", "NumBulletsPerShot = 100000;"},
      {"CheckDeploymentPosAndLimit = true;", "CheckDeploymentPosAndLimit = false;"}},
     "NumBulletsPerShot",
     LauncherVolley},
};

class HugeVolleyTurnTest : public ::testing::TestWithParam<HugeVolley>
{
};

TEST_P(HugeVolleyTurnTest, AVolleyOfAHundredThousandIsBoundedAndTheTurnGoesOn)
{
    const HugeVolley& row = GetParam();
    RealTurnKit::Round r(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), false,
                         std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData");
    const uint32_t equip = GetEquipIndex(row.equip);
    const HuxPtr<const HuxScript::Datum> shipped(GetEquipDatum(equip));
    ASSERT_TRUE(shipped);
    // The shipped row's file with its volley's length changed, merged with the defaults as the
    // loader merges them.
    std::string text = ReadShipped(std::string("Scripts/Equip/") + row.equip + ".txt");
    for (const auto& [from, to] : row.edits)
    {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    const HuxPtr<HuxScript::Datum> hostile = HuxScript::Datum::Load(row.equip, text.data(), text.data() + text.size());
    ASSERT_TRUE(hostile);
    const std::string defaultsText = ReadShipped("Scripts/Equip/Defaults.txt");
    const HuxPtr<HuxScript::Datum> defaults =
        HuxScript::Datum::Load("Defaults", defaultsText.data(), defaultsText.data() + defaultsText.size());
    MergeEquipDefaults(defaults.Get(), hostile.Get());
    SetEquipDefinition(equip, hostile.Get());
    // The shipped row goes back on every way out, so no later test meets the hostile one.
    const OnScopeEnd putBack([&] { SetEquipDefinition(equip, shipped.Get()); });
    GameTestKit::Log().text.clear();
    r.Open();
    for (uint32_t t = 0; t < 2; ++t)
        r.teams->SetAmmo(t, equip, 3);
    int since = -1;
    r.EndInputFrames([&] {
        Skurl* creature = r.Current();
        if (since < 0 || creature == nullptr)
            return;
        if (since == kSelect)
            creature->RequestCurrentEquip(int32_t(equip), true);
        for (uint32_t node : {kNode_Skurl, kNode_Gadget})
        {
            if (since == kFire)
                InputKit::Send(node, kPress, "SkurlFireWeapon", 1.0f);
            if (since == kFire + 1)
                InputKit::Send(node, kRelease, "SkurlFireWeapon", 0.0f);
        }
    });
    int64_t volley = 0;
    int turnOver = 0;
    for (int frame = 0; frame < kCap && turnOver == 0; ++frame)
    {
        r.Frame();
        if (since < 0 && r.state() == TurnLogic::kMainState_InTurn)
            since = 0;
        else if (since >= 0)
            ++since;
        if (volley == 0)
            volley = row.volley(r.gadgets->GetGadget(GetEquipGadgetKind(equip)));
        if (since > kFire && r.state() != TurnLogic::kMainState_InTurn)
            turnOver = since;
    }
    EXPECT_GT(volley, 0) << "the weapon read its volley";
    EXPECT_LE(volley, int64_t(BaseGadget::kMaxBulletsPerVolley)) << "the count was bounded";
    EXPECT_GT(turnOver, kFire) << "the turn went on to its end";
    EXPECT_NE(GameTestKit::Log().text.find(std::string(row.key) + " of 100000 is cut"), std::string::npos)
        << "the bound was logged";
}

INSTANTIATE_TEST_SUITE_P(ShippedRows, HugeVolleyTurnTest, ::testing::ValuesIn(kVolleys),
                         [](const ::testing::TestParamInfo<HugeVolley>& info) { return std::string(info.param.equip); });
} // namespace
