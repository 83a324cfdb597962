// Every row the weapon panel shows, used once in a whole turn of the game's own turn logic with
// the data set's own definitions: the turn's creature takes the row from its team's stock and
// uses it the way a player would (a press of fire, a held throw, a cursor steered into the air
// and confirmed, a jump for the parachute), and the team's stock of it falls by one as the row's
// gadget begins its use. The table is the panel's: a data test below holds it to the shipped
// placement file, so a row the panel gains is a row this test must fire.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../Schemes/SchemeTestKit.h"
#include "../Snapshot/RealTurnKit.h"
#include "HuxScript/Datum.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Gadgets/BaseGadget.h"
#include "Skurls/Gadgets/TargetHelper.h"
#include "Skurls/Match/Flow/TurnLogic.h"

using namespace WholeTurnKit;

namespace
{
// How a player uses the row once it is out.
enum class Use
{
    Fire,    // presses of fire
    Rope,    // one press of fire up at an overhang (a second would let go of what the first caught)
    Target,  // the cursor steered up into open air, then confirmed; presses of fire besides
    Falling  // presses of fire while the creature falls from high above the land
};

struct Row
{
    const char* name;
    Use use;
};

// The panel's rows, in the placement file's order.
const Row kPanel[] = {
    {"Bazooka", Use::Fire},
    {"Grenade", Use::Fire},
    {"ClusterBomb", Use::Fire},
    {"BananaBomb", Use::Fire},
    {"HolyHandGrenade", Use::Fire},
    {"Shotgun", Use::Fire},
    {"Uzi", Use::Fire},
    {"Jetpack", Use::Fire},
    {"Parachute", Use::Falling},
    {"SentryGun", Use::Fire},
    {"FirePunch", Use::Fire},
    {"BaseballBat", Use::Fire},
    {"Prod", Use::Fire},
    {"Electromagnet", Use::Fire},
    {"Girder", Use::Target},
    {"Dynamite", Use::Fire},
    {"Mine", Use::Fire},
    {"Sheep", Use::Fire},
    {"SuperSheep", Use::Fire},
    {"OldLady", Use::Fire},
    {"AirStrike", Use::Target},
    {"BunkerBuster", Use::Target},
    {"HomingMissile", Use::Target},
    {"Donkey", Use::Target},
    {"Devezoruva", Use::Fire},
    {"NinjaRope", Use::Rope},
    {"BlowTorch", Use::Fire},
    {"Teleport", Use::Target},
    {"SkurlSelect", Use::Fire},
    {"SkipGo", Use::Fire},
    {"SheepOnARope", Use::Fire},
    {"CarpetBomb", Use::Target},
    {"DodgyPhoneBattery", Use::Fire},
    {"UnwantedPresent", Use::Fire},
    {"OMGStrike", Use::Target},
    {"W1Rocket", Use::Target},
    {"Minigun", Use::Fire},
    {"BazookaPie", Use::Fire},
    {"GasGrenade", Use::Fire},
    {"JetpackDropTank", Use::Fire},
    {"FullBlowTorch", Use::Fire},
    {"HomingClustile", Use::Target},
    {"SuperBananaBomb", Use::Fire},
    {"NinjaRopeEasy", Use::Rope},
    {"LaserSightedShotgun", Use::Fire},
    {"MegaBunkerBuster", Use::Target},
    {"TunnelKit", Use::Fire},
    {"MingVase", Use::Fire},
    {"SheepLauncher", Use::Fire},
    {"Kamikaze", Use::Fire},
    {"TankMine", Use::Fire},
};

constexpr uint8_t kStock = 3;
// Frames counted from the turn's InTurn.
constexpr int kSelect = 10;
constexpr int kUseFrom = 70;
constexpr int kSteerFrames = 25;
constexpr int kGiveUp = 420;
// The parachute's fall: how high above the land and how long before the presses.
constexpr float kLift = 400.0f;
constexpr int kFallFrames = 30;
constexpr int32_t kOverhangBottom = 30;

// Both teams stand a little above the floor and settle on it: a creature knows it stands once it
// has landed. The turn's creature has open air above it and the floor ahead.
std::vector<RealTurnKit::Placement> Placements()
{
    const float above = float(kFloorTop) - 12.0f;
    return {{0, 0, {kStartX, above}, 100},
            {0, 1, {1170.0f, above}, 100},
            {1, 0, {kTargetX, float(kLowerTop) - 12.0f}, 100},
            {1, 1, {1860.0f, float(kLowerTop) - 12.0f}, 100}};
}

struct Outcome
{
    bool inTurn = false;
    uint8_t stockBefore = 0;
    uint8_t stockAfter = 0;
    uint32_t uses = 0;
    int usedAt = -1; // frames after InTurn
};

// A press on odd frames, its release on the next: a tap a player makes again and again.
void Tap(int since, const char* action, std::initializer_list<uint32_t> nodes)
{
    const bool press = (since - kUseFrom) % 4 == 0;
    const bool release = (since - kUseFrom) % 4 == 1;
    for (uint32_t node : nodes)
    {
        if (press)
            InputKit::Send(node, kPress, action, 1.0f);
        if (release)
            InputKit::Send(node, kRelease, action, 0.0f);
    }
}

// The round the rows are used in: the data set's rows, the game's own target helper and payload
// manager, no wind, and an overhang above the floor for the rope to catch.
struct PanelRound
{
    explicit PanelRound(const Row& row)
        : r(Placements(), false, SchemeTestKit::BundleScripts(), true),
          game(PayloadMan::GetStaticClass(), PayloadMan::GetStaticClass())
    {
        for (const char* name : TargetHelper::kActionNames)
            if (FindInputAction(name) < 0)
                UserMan::RegisterAction(name, true, true);
        // The game's own payload manager in place of the round's stand-in.
        payloads = r.harness.Attach<PayloadMan>(CLSID_PayloadMan);
        r.harness.physics->windScale = 0.0f;
        // The rope shoots straight up: an overhang above the floor for it to catch.
        if (row.use == Use::Rope)
            FixtureLand::Fill(1150, 0, 1330, kOverhangBottom);
    }
    RealTurnKit::Round r;
    MatchHarness::ClassSwap game;
    HuxPtr<PayloadMan> payloads;
};

// What the player does in the frame `since` frames after the turn's InTurn.
void Play(const Row& row, uint32_t equip, int since, Skurl* user)
{
    if (since == kSelect)
        user->RequestCurrentEquip(int32_t(equip), true);
    // Lifted high above the land in time to be falling fast when the presses begin.
    if (row.use == Use::Falling && since == kUseFrom - kFallFrames)
    {
        const XVector2f at = user->GetLandscapePosition();
        user->SetPosition({at.x, at.y - kLift});
        user->StorePreviousState();
    }
    if (since < kUseFrom)
        return;
    const int into = since - kUseFrom;
    switch (row.use)
    {
    case Use::Fire:
    case Use::Falling: Tap(since, "SkurlFireWeapon", {kNode_Skurl, kNode_Gadget}); break;
    case Use::Rope:
        for (uint32_t node : {kNode_Skurl, kNode_Gadget})
        {
            if (into == 0)
                InputKit::Send(node, kPress, "SkurlFireWeapon", 1.0f);
            if (into == 1)
                InputKit::Send(node, kRelease, "SkurlFireWeapon", 0.0f);
        }
        break;
    case Use::Target:
        if (into == 0)
            InputKit::Send(kNode_Gadget, kPress, "TargetUp", 1.0f);
        if (into == kSteerFrames)
            InputKit::Send(kNode_Gadget, kRelease, "TargetUp", 0.0f);
        if (into > kSteerFrames)
        {
            Tap(since, "TargetSelect", {kNode_Gadget});
            Tap(since, "SkurlFireWeapon", {kNode_Skurl, kNode_Gadget});
        }
        break;
    }
}

Outcome UseOnce(const Row& row)
{
    PanelRound round(row);
    RealTurnKit::Round& r = round.r;
    const uint32_t equip = GetEquipIndex(row.name);
    EXPECT_LT(equip, kEquipCount) << row.name;
    Outcome seen;
    if (equip >= kEquipCount)
        return seen;
    r.Open();
    for (uint32_t t = 0; t < 2; ++t)
        r.teams->SetAmmo(t, equip, kStock);
    int since = -1;
    Skurl* user = nullptr;
    r.EndInputFrames([&] {
        if (since >= 0 && user != nullptr)
            Play(row, equip, since, user);
    });
    uint32_t team = 0;
    for (int frame = 0; frame < 2000 && since < kGiveUp; ++frame)
    {
        r.Frame();
        if (since < 0 && r.state() == TurnLogic::kMainState_InTurn)
        {
            since = 0;
            user = r.Current();
            if (user == nullptr)
                break;
            seen.inTurn = true;
            team = uint32_t(user->GetTeamIndex());
            seen.stockBefore = r.teams->GetAmmo(team, equip);
            continue;
        }
        if (since < 0)
            continue;
        ++since;
        const BaseGadget* gadget = r.gadgets->GetGadget(GetEquipGadgetKind(equip));
        if (seen.usedAt < 0 && gadget != nullptr && gadget->GetEquipIndex() == equip && gadget->GetUseCount() > 0)
        {
            seen.usedAt = since;
            seen.uses = gadget->GetUseCount();
        }
        seen.stockAfter = r.teams->GetAmmo(team, equip);
        if (seen.usedAt >= 0 && seen.stockAfter < seen.stockBefore)
            break;
    }
    return seen;
}

class PanelRowsTurnTest : public ::testing::TestWithParam<Row>
{
};

TEST_P(PanelRowsTurnTest, TheTurnsCreatureUsesTheRowOnceAndItsTeamsStockFallsByOne)
{
    const Row& row = GetParam();
    const Outcome seen = UseOnce(row);
    ASSERT_TRUE(seen.inTurn) << "the turn began";
    EXPECT_EQ(seen.stockBefore, kStock);
    EXPECT_GE(seen.usedAt, kUseFrom) << "the gadget began its use";
    EXPECT_EQ(seen.uses, 1u);
    EXPECT_EQ(int(seen.stockAfter), int(kStock) - 1) << "one taken from the team's stock";
}

INSTANTIATE_TEST_SUITE_P(ShippedPanel, PanelRowsTurnTest, ::testing::ValuesIn(kPanel),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// The table above is the panel of the shipped placement file, row for row: a row the panel
// gains without a line here fails. The file is read as it stands, the game's placements left
// alone.
TEST(PanelRowsTableTest, TheTableHoldsEveryRowTheShippedPanelShows)
{
    SchemeTestKit::ScriptsMount mount{SchemeTestKit::BundleScripts()};
    std::vector<std::string> shown, table;
    {
        const HuxPtr<HuxScript::Datum> file = HuxScript::Datum::Load("scripts:/Scripts/Equip/MobileEquipInfo.txt");
        ASSERT_TRUE(file);
        const HuxScript::Datum* list = file->GetChildCount() == 1 ? file->GetChild(0) : file.Get();
        for (uint32_t i = 0; i < list->GetChildCount(); ++i)
            shown.push_back(list->GetChild(i)->GetNameText());
    }
    for (const Row& row : kPanel)
        table.push_back(row.name);
    std::sort(shown.begin(), shown.end());
    std::sort(table.begin(), table.end());
    EXPECT_EQ(table, shown);
}

// The same use, frame by frame: the tree checksum of every frame, the frame of the turn's InTurn
// and the frame the use began, with saves taken at the frames given, or carried on from a save
// loaded into this world built afresh (the frame the save was taken, the run's InTurn known).
struct Course
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    int inTurn = -1;
    int usedAt = -1;
};

Course PlayCourse(const Row& row, int frames, const std::map<int, GameSnapshot*>& saves = {},
                  GameSnapshot* load = nullptr, int loadedAt = 0, int inTurn = -1)
{
    PanelRound round(row);
    RealTurnKit::Round& r = round.r;
    const uint32_t equip = GetEquipIndex(row.name);
    Course course;
    course.inTurn = inTurn;
    r.Open();
    for (uint32_t t = 0; t < 2; ++t)
        r.teams->SetAmmo(t, equip, kStock);
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadedAt;
    }
    r.EndInputFrames([&] {
        if (course.inTurn >= 0 && r.Current() != nullptr)
            Play(row, equip, frame - course.inTurn, r.Current());
    });
    while (frame < frames)
    {
        r.Frame();
        ++frame;
        course.checksums.push_back(r.harness.checksums.back());
        if (course.inTurn < 0 && r.state() == TurnLogic::kMainState_InTurn)
            course.inTurn = frame;
        const BaseGadget* gadget = r.gadgets->GetGadget(GetEquipGadgetKind(equip));
        if (course.usedAt < 0 && gadget != nullptr && gadget->GetEquipIndex() == equip && gadget->GetUseCount() > 0)
            course.usedAt = frame;
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    course.endHash = HashNow();
    return course;
}

// Rows whose loaded worlds once parted from the unbroken run: the strikes that name their plane
// again when their keys are read after a load (a plane dropped its render pass), the skip, whose
// handler left the gadget node although the gadget was still equipped, and the creature select,
// whose turn-time bonus a world that never equipped it did not know.
const Row kLoadRows[] = {
    {"AirStrike", Use::Target},
    {"Donkey", Use::Target},
    {"W1Rocket", Use::Target},
    {"SkipGo", Use::Fire},
    {"SkurlSelect", Use::Fire},
};

class PanelRowsLoadTurnTest : public ::testing::TestWithParam<Row>
{
};

// Saves while the cursor moves, as the use begins and after it, each loaded into a world built
// afresh, run on with the same inputs: the tree checksum agrees on every frame to the end.
TEST_P(PanelRowsLoadTurnTest, SavesAroundTheUseRunOnInAFreshWorldFrameByFrame)
{
    const Row& row = GetParam();
    const Course scout = PlayCourse(row, kGiveUp + 200);
    ASSERT_GE(scout.inTurn, 0);
    ASSERT_GT(scout.usedAt, scout.inTurn + kUseFrom) << "the use began";
    const int frames = scout.usedAt + 150;
    const std::vector<int> points = {scout.usedAt - 20, scout.usedAt - 1, scout.usedAt, scout.usedAt + 1,
                                     scout.usedAt + 30};
    std::vector<std::unique_ptr<GameSnapshot>> held;
    std::map<int, GameSnapshot*> saves;
    for (const int at : points)
    {
        held.push_back(std::make_unique<GameSnapshot>());
        saves[at] = held.back().get();
    }
    const Course first = PlayCourse(row, frames, saves);
    for (const int at : points)
    {
        SCOPED_TRACE(testing::Message() << "saved " << at - scout.usedAt << " frames from the use's start");
        ASSERT_TRUE(saves[at]->HoldsState());
        const Course loaded = PlayCourse(row, frames, {}, saves[at], at, scout.inTurn);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, loaded.checksums, at), 0)
            << "the first frame whose tree checksum differs";
        EXPECT_EQ(loaded.endHash, first.endHash);
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedRows, PanelRowsLoadTurnTest, ::testing::ValuesIn(kLoadRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });
} // namespace
