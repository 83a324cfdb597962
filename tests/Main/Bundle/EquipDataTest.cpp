// The shipped equipment data: the defaults, the 78 row files and the weapon-panel placements
// read with no error line; a crafted row names its base; a round over them sets up every built
// gadget and aim helper with no key reported missing; a side holding "Rank1" reads row 51 in
// its turn.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "BootDataKit.h"
#include "HUX/src/XBase/ErrorLogCapture.h"
#include "HuxScript/DatumConvert.h"
#include "Main/Code/Game/Src/Skurls/Match/Flow/MatchFlowTestKit.h"
#include "Main/Code/Game/Src/Skurls/Schemes/SchemeTestKit.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipPanelData.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Gadgets/BaseGadget.h"
#include "Skurls/Creature/ControlState.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Rewards/RewardSlots.h"

namespace
{
// Each reported datum missing, with the datum it was looked for in, once.
std::set<std::string> MissingKeys(const std::string& log)
{
    std::set<std::string> keys;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
    {
        const std::string marker = "...the datum '";
        const size_t at = line.find(marker);
        if (at == std::string::npos || line.find("' is undefined") == std::string::npos)
            continue;
        keys.insert(line.substr(at + marker.size()));
    }
    return keys;
}

std::string Joined(const std::set<std::string>& keys)
{
    std::string text;
    for (const std::string& key : keys)
        text += key + "\n";
    return text;
}

// "scripts:" on the shipped CommonData folder and the equipment loaded from it.
class ShippedEquipment : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BootData::StartClasses();
        ASSERT_EQ(GetEquipDefinitionLoadCount(), 0);
        mount = std::make_unique<SchemeTestKit::ScriptsMount>(SchemeTestKit::BundleScripts());
    }
    void TearDown() override
    {
        rig.reset();
        while (GetEquipDefinitionLoadCount() > 0)
            UnloadEquipDefinitions();
        mount.reset();
    }
    // A round of the shipped options on the equipment's boot load, framed to its first turn.
    void StartShippedRound()
    {
        options = BootData::ReadShipped("CommonData/Scripts/GameOptions.txt");
        ASSERT_FALSE(options.empty());
        LoadEquipDefinitions(); // the boot's load
        TurnKit::Setup setup;
        setup.gameVars = options.c_str();
        rig = std::make_unique<MatchKit::Rig>(setup);
        ASSERT_TRUE(rig->harness.started);
        ASSERT_TRUE(rig->Start());
        rig->FramesToFirstTurn();
    }
    std::unique_ptr<SchemeTestKit::ScriptsMount> mount;
    std::string options;
    std::unique_ptr<MatchKit::Rig> rig;
};

TEST_F(ShippedEquipment, TheEightyFilesReadWithNoErrorLine)
{
    ErrorLogCapture log;
    LoadEquipDefinitions();
    LoadMobileEquipInfo("scripts:/Scripts/Equip/MobileEquipInfo.txt");
    EXPECT_EQ(log.Errors(), "");
    EXPECT_EQ(SchemeTestKit::Reports(), "");
    for (uint32_t row = 0; row < kEquipCount; ++row)
    {
        const HuxScript::Datum* definition = GetEquipDatum(row);
        ASSERT_NE(definition, nullptr) << GetEquipName(row);
        EXPECT_STREQ(definition->GetNameText(), GetEquipName(row));
        const EquipTableEntry* entry = GetEquipTableEntry(row);
        // The panel places a row where the table's default order puts it; unlisted rows are not placed.
        const uint16_t order = entry->defaultOrder;
        const uint16_t key = order == EquipTableEntry::kNeverShown ? kEquipPanelUnplaced : uint16_t(order % 10 + order / 10 * 10);
        EXPECT_EQ(GetEquipPanelSortKey(row), key) << entry->name;
        // A crafted variation names its base row.
        const char* base = nullptr;
        HuxScript::AsText(definition, "Ingredients.IsAVariationOf", &base);
        if ((entry->flags & EquipTableEntry::kCraftedVariation) != 0)
        {
            ASSERT_NE(base, nullptr) << entry->name;
            EXPECT_LT(GetEquipIndex(base), kEquipCount) << entry->name << " names " << base;
        }
        else
            EXPECT_STREQ(base, "") << entry->name;
    }
}

TEST_F(ShippedEquipment, ARoundSetsUpEveryBuiltGadgetAndAimHelperWithNoKeyMissing)
{
    const std::string options = BootData::ReadShipped("CommonData/Scripts/GameOptions.txt");
    ASSERT_FALSE(options.empty());
    LoadEquipDefinitions(); // the boot's load
    TurnKit::Setup setup;
    setup.gameVars = options.c_str();
    MatchKit::Rig rig(setup);
    ASSERT_TRUE(rig.harness.started);

    ErrorLogCapture log;
    ASSERT_TRUE(rig.Start());
    rig.FramesToFirstTurn();
    GadgetMan* gadgets = GadgetMan::Get();
    ASSERT_NE(gadgets, nullptr);
    uint32_t setUp = 0;
    for (uint32_t row = 0; row < kEquipCount; ++row)
    {
        BaseGadget* gadget = gadgets->GetGadget(GetEquipGadgetKind(row));
        if (gadget == nullptr || GetEquipGadgetKind(row) == 0)
            continue;
        gadget->SetUp(row, GetEquipDatum(row));
        ++setUp;
    }
    EXPECT_GT(setUp, 60u);
    // The capture sees what the readers log: a key no file gives is named.
    float probe = 0.0f;
    EXPECT_EQ(HuxScript::ToNumber(GetEquipDatum(0), "NoSuchEquipKey", &probe), E_FAIL);
    std::set<std::string> missing = MissingKeys(log.Errors());
    EXPECT_EQ(missing.erase("NoSuchEquipKey' is undefined in 'Bazooka'"), 1u) << log.Errors();
    EXPECT_TRUE(missing.empty()) << missing.size() << " keys missing:\n" << Joined(missing);
    // Nor is a value refused: a wrong choice name or a malformed vector fails in the same readers.
    size_t readerFailures = 0;
    for (size_t at = log.Errors().find("HuxScript::To"); at != std::string::npos;
         at = log.Errors().find("HuxScript::To", at + 1))
        ++readerFailures;
    EXPECT_EQ(readerFailures, 1u) << log.Errors();
}

// The rows a player is offered by the shipped data: the weapon panel's, every row a shipped
// scheme starts a team with, and every row a weapon or utility crate may hold.
std::set<uint32_t> OfferedRows()
{
    std::set<uint32_t> rows;
    const auto children = [](const HuxScript::Datum* file) {
        // A file's one statement holds its entries.
        return file != nullptr && file->GetChildCount() == 1 ? file->GetChild(0) : file;
    };
    const HuxPtr<HuxScript::Datum> panel = HuxScript::Datum::Load("scripts:/Scripts/Equip/MobileEquipInfo.txt");
    EXPECT_TRUE(panel);
    const HuxScript::Datum* placed = children(panel.Get());
    for (uint32_t i = 0; placed != nullptr && i < placed->GetChildCount(); ++i)
        rows.insert(GetEquipIndex(placed->GetChild(i)->GetNameText()));
    for (const char* scheme : {"Beginner", "Intermediate", "Pro"})
    {
        const HuxPtr<HuxScript::Datum> file =
            HuxScript::Datum::Load((std::string("scripts:/Scripts/Schemes/") + scheme + ".txt").c_str());
        EXPECT_TRUE(file) << scheme;
        const HuxScript::Datum* list = children(file.Get());
        for (uint32_t i = 0; list != nullptr && i < list->GetChildCount(); ++i)
        {
            uint32_t ammo = 0;
            const HuxScript::Datum* entry = list->GetChild(i);
            if (entry->Find("ammo") != nullptr && SUCCEEDED(HuxScript::ToNumber(entry, "ammo", &ammo)) && ammo > 0)
                rows.insert(GetEquipIndex(entry->GetNameText()));
        }
    }
    const HuxPtr<HuxScript::Datum> crates = HuxScript::Datum::Load("scripts:/Scripts/Crates.txt");
    EXPECT_TRUE(crates);
    const HuxScript::Datum* tuning = children(crates.Get());
    for (const char* type : {"WeaponCrate", "UtilityCrate"})
    {
        const HuxScript::Datum* crate = tuning != nullptr ? tuning->Find(type) : nullptr;
        const HuxScript::Datum* weights = crate != nullptr ? crate->Find("Weightings") : nullptr;
        EXPECT_NE(weights, nullptr) << type;
        for (uint32_t i = 0; weights != nullptr && i < weights->GetChildCount(); ++i)
        {
            uint32_t weight = 0;
            const HuxScript::Datum* entry = weights->GetChild(i);
            if (SUCCEEDED(HuxScript::ToNumber(entry, &weight)) && weight > 0)
                rows.insert(GetEquipIndex(entry->GetNameText()));
        }
    }
    return rows;
}

// Every row a player is offered can be used from the start of a turn: its gadget, set up from the
// row's own definition as the gadget manager sets it up, allows a deployment to a creature
// standing on the ground. A row without a gadget section of its own reads the defaults'
// deployment limit of 0 and can never be used.
TEST_F(ShippedEquipment, EveryRowAPlayerIsOfferedCanBeUsedByACreatureOnTheGround)
{
    ASSERT_NO_FATAL_FAILURE(StartShippedRound());
    const std::set<uint32_t> offered = OfferedRows();
    EXPECT_EQ(offered.count(kEquipCount), 0u) << "every offered name is a row";
    EXPECT_GE(offered.size(), 51u) << "the panel's rows at least";
    GadgetMan* gadgets = GadgetMan::Get();
    ASSERT_NE(gadgets, nullptr);
    ControlState standing;
    standing.SetStatus(0, true);
    for (const uint32_t row : offered)
    {
        if (row >= kEquipCount)
            continue;
        SCOPED_TRACE(GetEquipName(row));
        EXPECT_NE(GetEquipGadgetKind(row), 0u) << "a gadget serves it";
        BaseGadget* gadget = gadgets->GetGadget(GetEquipGadgetKind(row));
        ASSERT_NE(gadget, nullptr);
        gadget->SetUp(row, GetEquipDatum(row));
        EXPECT_TRUE(gadget->CanDeploy(standing)) << "deployment limit " << gadget->GetBlock().deploymentLimit;
    }
}

// A turn is replayed only from a recording a use of the turn started: every weapon and tool a
// creature can use, set up from its shipped row as the gadget manager sets it up, starts that
// recording when it is deployed (the creature's hand weapons and tools, the vehicles' and the
// fixed guns' alike: a flight on the jetpack or the rope can end in the sea). Picking another
// creature, skipping the turn and "Nothing" do not.
TEST_F(ShippedEquipment, EveryUsableWeaponAndToolStartsTheTurnsReplayWhenDeployed)
{
    ASSERT_NO_FATAL_FAILURE(StartShippedRound());
    GadgetMan* gadgets = GadgetMan::Get();
    ASSERT_NE(gadgets, nullptr);
    ControlState standing;
    standing.SetStatus(0, true);
    uint32_t weapons = 0;
    uint32_t tools = 0;
    for (uint32_t row = 0; row < kEquipCount; ++row)
    {
        const uint32_t kind = GetEquipGadgetKind(row);
        BaseGadget* gadget = kind != 0 ? gadgets->GetGadget(kind) : nullptr;
        if (gadget == nullptr)
            continue;
        SCOPED_TRACE(GetEquipName(row));
        gadget->SetUp(row, GetEquipDatum(row));
        const bool weapon = IsWeaponEquip(row) || IsVehicleWeaponEquip(row) || IsStaticGunEquip(row);
        const bool tool = IsUtilityEquip(row) && !IsSelectOrSkipEquip(row);
        // A weapon row no creature can use starts nothing; a tool may need the creature in the
        // air (the parachute), so every tool row is held to it.
        if (weapon && !tool && !gadget->CanDeploy(standing))
            continue;
        weapons += weapon ? 1 : 0;
        tools += tool ? 1 : 0;
        EXPECT_EQ(gadget->GetSettings().startReplayOnDeployment, weapon || tool);
    }
    EXPECT_GE(weapons, 40u) << "the panel's weapons at least";
    EXPECT_GE(tools, 10u) << "the panel's tools at least";
}

// The text of a row file's own "Gadget" section (its braces balanced), or "" without one.
std::string OwnGadgetSection(const std::string& text)
{
    const size_t at = text.find("\n    Gadget = {");
    if (at == std::string::npos)
        return {};
    const size_t open = text.find('{', at);
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i)
    {
        depth += text[i] == '{' ? 1 : text[i] == '}' ? -1 : 0;
        if (depth == 0)
            return text.substr(open, i - open + 1);
    }
    return text.substr(open);
}

// Every row takes a whole gadget section from the defaults: its own explosion reads the starting
// values the description begins with (interest "High", vehicles hit in full, no repeat-hit timer,
// giblets at their count) rather than zeros, and a row that launches nothing has no flight
// values of its own; nothing is reported missing on the way.
TEST_F(ShippedEquipment, EveryRowReadsTheGadgetDefaultsWithNoKeyMissing)
{
    LoadEquipDefinitions();
    ErrorLogCapture log;
    const ExplosionDesc fresh;
    for (uint32_t row = 0; row < kEquipCount; ++row)
    {
        const HuxScript::Datum* definition = GetEquipDatum(row);
        ASSERT_NE(definition, nullptr) << row;
        const HuxScript::Datum* gadget = definition->Find("Gadget");
        ASSERT_NE(gadget, nullptr) << GetEquipName(row);
        ExplosionDesc explosion;
        explosion.interest = 0;
        explosion.vehicleDamageMultiplier = 0.0f;
        explosion.repeatHitTime = 0.0f;
        explosion.gibletFrequencyScale = 0.0f;
        explosion.Load(gadget, {0.0f, 0.0f});
        const std::string own = BootData::ReadShipped(std::string("CommonData/Scripts/Equip/") + GetEquipName(row) + ".txt");
        // A row whose own gadget section gives an explosion value keeps it (the kamikaze's burn
        // limits its repeated hits); every other reads the defaults' starting value.
        const std::string ownGadget = OwnGadgetSection(own);
        const auto gives = [&](const char* key) { return ownGadget.find(std::string(key) + " =") != std::string::npos; };
        const char* interestName = nullptr;
        if (gives("ExplosionInterest") && HuxScript::AsText(gadget, "ExplosionInterest", &interestName) == S_OK)
            EXPECT_EQ(explosion.interest, CameraInterestFromName(interestName)) << GetEquipName(row);
        else
            EXPECT_EQ(explosion.interest, fresh.interest) << GetEquipName(row);
        EXPECT_EQ(explosion.vehicleDamageMultiplier, fresh.vehicleDamageMultiplier) << GetEquipName(row);
        float timer = 0.0f;
        if (gives("RepeatHitTimer") && HuxScript::ToNumber(gadget, "RepeatHitTimer", &timer) == S_OK)
            EXPECT_EQ(explosion.repeatHitTime, timer) << GetEquipName(row);
        else
            EXPECT_EQ(explosion.repeatHitTime, fresh.repeatHitTime) << GetEquipName(row);
        EXPECT_EQ(explosion.gibletFrequencyScale, fresh.gibletFrequencyScale) << GetEquipName(row);
        // A row that gives its own flight values keeps them; every other reads the defaults' 0.
        for (const char* key : {"GravityResponse", "WindResponse", "Mass", "LaunchForce"})
        {
            float value = -1.0f;
            EXPECT_EQ(HuxScript::ToNumber(definition, key, &value), S_OK) << GetEquipName(row) << " " << key;
            if (own.find(key) == std::string::npos)
                EXPECT_EQ(value, 0.0f) << GetEquipName(row) << " " << key;
            else
                EXPECT_GE(value, 0.0f) << GetEquipName(row) << " " << key;
        }
    }
    EXPECT_TRUE(MissingKeys(log.Errors()).empty()) << log.Errors();
}

// The starting values the gadget readers document, as the defaults give them: "Nothing" writes no
// key of its own, so its gadget section is the defaults' section whole.
TEST_F(ShippedEquipment, TheDefaultsGiveTheDocumentedStartingValues)
{
    LoadEquipDefinitions();
    const HuxScript::Datum* definition = GetEquipDatum(50);
    ASSERT_NE(definition, nullptr);
    const HuxScript::Datum* gadget = definition->Find("Gadget");
    ASSERT_NE(gadget, nullptr);
    struct Text { const char* key; const char* value; };
    for (const Text& row : {Text{"OnCompletion", "RetreatTime"}, Text{"ExplosionInterest", "High"},
                            Text{"Interest", "None"}, Text{"AimAngleHelper.Style", "Click"},
                            Text{"AimAngleHelper.LoopStyle", "None"}, Text{"FlightFanfareSound", ""},
                            Text{"StrikeSound", ""}, Text{"TargetAcceptedSound", ""}})
    {
        const char* value = nullptr;
        ASSERT_EQ(HuxScript::AsText(gadget, row.key, &value), S_OK) << row.key;
        EXPECT_STREQ(value, row.value) << row.key;
    }
    struct Number { const char* key; float value; };
    for (const Number& row : {Number{"RepeatHitTimer", -1.0f}, Number{"VehicleDamageMultiplier", 1.0f},
                              Number{"GibletFrequencyScale", 1.0f}, Number{"RetreatTime", 0.0f},
                              Number{"MaxChainedPushForce", 0.0f}, Number{"StrikeNarrow.NumBullets", 0.0f},
                              Number{"StrikeWide.StrikeCone", 0.0f}, Number{"DeploymentLimit", 0.0f}})
    {
        float value = -2.0f;
        ASSERT_EQ(HuxScript::ToNumber(gadget, row.key, &value), S_OK) << row.key;
        EXPECT_EQ(value, row.value) << row.key;
    }
    struct Vector { const char* key; float x, y; };
    for (const Vector& row : {Vector{"SpotlightScale", 1.0f, 1.0f}, Vector{"SpotlightOffset", 0.0f, 0.0f},
                              Vector{"PlaneMeshScale", 0.0f, 0.0f}, Vector{"CameraClampAdjustment", 0.0f, 0.0f},
                              Vector{"TargetOffset", 0.0f, 0.0f}, Vector{"TargetSize", 0.0f, 0.0f},
                              Vector{"Velocity", 0.0f, 0.0f}, Vector{"PushedDirection", 0.0f, 0.0f}})
    {
        float value[2] = {-2.0f, -2.0f};
        ASSERT_EQ(HuxScript::ToVector(gadget, row.key, value, 2), S_OK) << row.key;
        EXPECT_EQ(value[0], row.x) << row.key;
        EXPECT_EQ(value[1], row.y) << row.key;
    }
    bool automatic = false;
    ASSERT_EQ(HuxScript::ToBool(gadget, "AutoBombDrop", &automatic), S_OK);
    EXPECT_TRUE(automatic); // a row of bombs with no plane of its own still falls as a row
}

// The turn of a side holding "Rank1" turns the golden switch on: its Bazooka is row 51, with
// row 51's definition; the turn logic's initialisation had it off.
TEST_F(ShippedEquipment, ARank1SidesTurnReadsTheGoldenBazookasRow)
{
    const std::string options = BootData::ReadShipped("CommonData/Scripts/GameOptions.txt");
    LoadEquipDefinitions();
    TurnKit::Setup setup;
    setup.gameVars = options.c_str();
    MatchKit::Rig rig(setup);
    ASSERT_TRUE(rig.harness.started);
    RewardSlots rewards;
    rewards.Set(0, XString("Rank1"));
    for (uint32_t team = 0; team < MatchSpec::GetNumTeams(); ++team)
        MatchSpec::SetTeamRewardSlots(team, rewards);
    ASSERT_TRUE(MatchSpec::HasRank1(0));
    ASSERT_TRUE(rig.Start());
    rig.FramesToFirstTurn();
    ASSERT_NE(rig.Turns(), nullptr);
    ASSERT_EQ(rig.Turns()->GetMainState(), TurnLogic::kMainState_InTurn);
    EXPECT_TRUE(IsGoldenBazookaActive());
    EXPECT_FALSE(IsSilverGrenadeActive());
    EXPECT_EQ(GetEquipVariant(0), 51u);
    EXPECT_EQ(GetEquipPayloadKind(0), 81u);
    ASSERT_NE(GetEquipDatum(0), nullptr);
    EXPECT_STREQ(GetEquipDatum(0)->GetNameText(), "GoldenBazooka");
    SetGoldenBazookaActive(false);
}
} // namespace
