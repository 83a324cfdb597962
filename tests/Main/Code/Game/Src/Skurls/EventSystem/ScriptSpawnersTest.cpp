// The spawners on the round's own managers: a crate's arguments reaching the crate manager (the
// alliance only for a vital or an alliance crate, the extra contents that name something), a
// full landscape failing the run with the id mapped to nothing and the next trigger trying
// again, the payload descriptions of mines, barrels and targets, and the vehicle spawner's
// type 0 and refusals. A success replaces the reading's empty entry; a second maps the newest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Creature/CreatureFixture.h"
#include "../Physics/PhysicsTestKit.h"
#include "../Schemes/SchemeTestKit.h"
#include "../Vehicle/VehicleWorld.h"
#include "ScriptFunctionKit.h"
#include "Skurls/Equip/BaseCrate.h"
#include "Skurls/Equip/CrateMan.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "WorldSystem/ES_EntityManager.h"
#include "WorldSystem/Events/ES_QueristFunction.h"

using namespace ScriptFunctionKit;

namespace
{
// Make pairs this type with a function index. In these tests 1 is the crate spawner, 2 the mine, 3
// the oil barrel, 4 the target and 5 the vehicle.
constexpr uint16_t kSpawner = ES_AvatarRegistrySystem::kType_Spawner;
constexpr uint16_t kQuerist = ES_AvatarRegistrySystem::kType_Querist;

// Two teams in a match of type 1, the data set's crate tuning, a crate manager of the round.
struct CrateRound
{
    // The teams come before the turn logic that is initialised over them, and the landscape before
    // the crate manager. The entity map is cleared last, so a test starts with no id left from
    // set-up or from an earlier test.
    CrateRound()
    {
        CreatureTesting::BuildTeams({0, 1}, 1);
        round.harness.teamLogic.Initialise();
        round.harness.MakeLandscape();
        crates = round.harness.MakeCrates();
        ES_EntityManager::Clear();
    }
    // The body runs before the members are destroyed, so the static entity map lets go of its
    // pointers while the round that holds the crates still stands.
    ~CrateRound()
    {
        ES_EntityManager::Clear();
        CreatureTesting::ClearTeams();
    }

    // Declared ahead of the round, so the scripts are mounted before it is built and unmounted
    // after it is gone. Swapping the two members would reverse both.
    SchemeTestKit::ScriptsMount mount{SchemeTestKit::BundleScripts()};
    PhysicsTestKit::PhysicsRound round;
    // Borrowed from the harness; nothing here deletes it.
    CrateMan* crates = nullptr;
};

// The arguments shared by the weapon crate tests, with the caller's own appended after them. Each
// value is JSON text, as a script would hold it, so numbers and booleans are passed as strings.
std::vector<Arg> Crate(const std::vector<Arg>& more)
{
    std::vector<Arg> args = {{"CrateType", "CrateType::Value", "1"},
                             {"Position", "XVector2f", "{\"x\":0,\"y\":200}"},
                             {"SilentSpawn", "bool", "true"},
                             {"Contents", "CrateContentList::ID", "17"},
                             {"CustomAmmo", "uint32", "3"}};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(ScriptSpawnersTest, ACratesAllianceIsItsOwnOnlyWhenItIsVitalOrAnAllianceCrate)
{
    struct Case
    {
        bool vital, allianceCrate;
        uint32_t alliance;
        // Signed, unlike the argument, because -1 stands for no alliance.
        int32_t handed;
    };
    // In the first row alliance 1 is given but neither flag is set, so -1 is handed on. The last
    // row uses alliance 0 to show that 0 is a real alliance and is not mistaken for an absent one.
    const Case cases[] = {{false, false, 1, -1}, {true, false, 1, 1}, {false, true, 1, 1}, {true, true, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.vital << c.allianceCrate << c.alliance);
        // Built anew for each case, so the same id can be used again without finding the crate of
        // the case before.
        CrateRound r;
        const XID id(13019, 4);
        auto spawner = Make(kSpawner, 1,
                            Crate({{"IsVital", "bool", c.vital ? "true" : "false"},
                                   {"IsAllianceCrate", "bool", c.allianceCrate ? "true" : "false"},
                                   {"Alliance", "uint32", std::to_string(c.alliance)}}),
                            id.GetFull());
        ASSERT_TRUE(spawner->Run());
        // The map hands back an untyped pointer, so the cast must name the very type the entry was
        // registered with; the compiler can't check it.
        auto* crate = static_cast<BaseCrate*>(ES_EntityManager::Find(id));
        ASSERT_NE(crate, nullptr);
        EXPECT_EQ(crate->GetCrateBlock().alliance, c.handed);
        EXPECT_EQ(crate->GetCrateBlock().vital != 0, c.vital);
        EXPECT_EQ(crate->GetCrateType(), uint32_t(BaseCrate::kCrate_Weapon));
        // The content's number is the index into the weights: argument 17 sets weights[17].
        EXPECT_EQ(crate->GetContentBlock().contents.weights[17], 100u) << "the first content";
        EXPECT_EQ(crate->GetCrateBlock().quantityOverride, 3) << "and its amount";
        EXPECT_EQ(crate->GetContentBlock().eventId, id.GetFull());
    }
}

TEST(ScriptSpawnersTest, OnlyExtraContentsThatNameAContentAndAnAmountJoinTheCrate)
{
    CrateRound r;
    const XID id(13019, 2);
    // Four contents are offered: 37 with amount 1, 39 with amount 4, 38 with amount 0 and -1 with
    // amount 6. The last two each lack one half of a usable pair, so only 37 and 39 should be left
    // in the list.
    auto spawner = Make(kSpawner, 1,
                        {{"CrateType", "CrateType::Value", "4"},
                         {"Position", "XVector2f", "{\"x\":0,\"y\":200}"},
                         {"SilentSpawn", "bool", "true"},
                         {"Contents", "CrateContentList::ID", "37"},
                         {"CustomAmmo", "uint32", "1"},
                         {"Contents_2", "CrateContentList::ID", "39"},
                         {"CustomAmmo_2", "uint32", "4"},
                         {"Contents_3", "CrateContentList::ID", "38"},
                         {"CustomAmmo_3", "uint32", "0"},
                         {"Contents_4", "CrateContentList::ID", "-1"},
                         {"CustomAmmo_4", "uint32", "6"}},
                        id.GetFull());
    ASSERT_TRUE(spawner->Run());
    auto* crate = static_cast<BaseCrate*>(ES_EntityManager::Find(id));
    ASSERT_NE(crate, nullptr);
    const CrateContentList::Data& list = crate->GetContentBlock().contents;
    EXPECT_EQ(list.weights[37], 100u);
    EXPECT_EQ(list.weights[39], 100u);
    // The lower and upper bounds are both 4, so the amount is fixed and nothing is left to chance.
    EXPECT_EQ(list.ranges[39][0], 4u);
    EXPECT_EQ(list.ranges[39][1], 4u);
    EXPECT_EQ(list.weights[38], 0u) << "amount 0";
    // Counting over the whole table also catches a weight written at an index no argument named,
    // which the single checks above would miss.
    uint32_t named = 0;
    for (uint32_t content = 0; content < kCrateContentCount; ++content)
        named += list.weights[content] != 0 ? 1 : 0;
    EXPECT_EQ(named, 2u) << "content -1 adds nothing";
}

TEST(ScriptSpawnersTest, AFullLandscapeFailsTheRunMapsTheIdToNothingAndTheNextTriggerTriesAgain)
{
    CrateRound r;
    std::vector<BaseCrate*> placed;
    // Five crates go down at x 0, 40, 80, 120 and 160. The loop ends on the number placed, and the
    // assertion leaves the test at the first null crate, so a refusal can't keep it going for
    // ever.
    for (float x = 0.0f; placed.size() < 5; x += 40.0f)
    {
        BaseCrate* crate = r.crates->SpawnCrate(BaseCrate::kCrate_Weapon, {x, 200.0f}, false, 0, 1, false, true, -1.0f,
                                                false, false, false, -1, 0);
        ASSERT_NE(crate, nullptr);
        placed.push_back(crate);
    }
    const XID id(13019, 7);
    // Both events answer to trigger 5. If one trigger could carry the sequence past the spawner
    // and on through the next event, the record would show in the log checked at the end.
    Script s({SequenceJson("Drop", {EventJson(kSpawner, 1, 5, Crate({}), id.GetFull()), RecordJson("After", 5)})});
    // Counted after the script is read, because reading the spawner already adds the id's empty
    // entry.
    const uint32_t entries = ES_EntityManager::GetCount();
    s.Trigger(5);
    s.Trigger(5);
    ES_BaseFunction* spawner = s.Sequence().GetEvent(0)->GetFunction();
    EXPECT_EQ(s.Sequence().GetPosition(), 0u) << "held at the spawner";
    EXPECT_TRUE(spawner->IsStarted()) << "begun once, and not again";
    EXPECT_EQ(ES_EntityManager::Find(id), nullptr);
    EXPECT_EQ(ES_EntityManager::GetCount(), entries) << "the id stays mapped, to nothing";
    // Takes one of the five crates out of the count, which makes room for the third trigger's
    // attempt.
    placed[0]->SetState(BaseCrate::kCrateState_OutOfPlay);
    s.Trigger(5);
    EXPECT_EQ(s.Sequence().GetPosition(), 1u);
    EXPECT_NE(ES_EntityManager::Find(id), nullptr) << "the crate it made at last";
    EXPECT_TRUE(EventTestKit::Log().empty()) << "the next event waits for the next trigger";
}

TEST(ScriptSpawnersTest, ASuccessReplacesTheReadingsEmptyEntryAndASecondMapsTheNewest)
{
    CrateRound r;
    const XID id(13019, 9);
    auto spawner = Make(kSpawner, 1, Crate({}), id.GetFull());
    const uint32_t entries = ES_EntityManager::GetCount();
    EXPECT_EQ(ES_EntityManager::Find(id), nullptr) << "the reading maps the id to nothing";
    ASSERT_TRUE(spawner->Run());
    void* first = ES_EntityManager::Find(id);
    ASSERT_NE(first, nullptr);
    // The count hasn't moved: the crate went into the entry made at the reading and no second one
    // was added.
    EXPECT_EQ(ES_EntityManager::GetCount(), entries);
    ASSERT_TRUE(spawner->Run());
    void* second = ES_EntityManager::Find(id);
    EXPECT_NE(second, nullptr);
    EXPECT_NE(second, first) << "a new crate under the same id";
}

// Mines, barrels and targets: the description the payload manager is handed.
TEST(ScriptSpawnersTest, ThePlacedObjectsDescriptionsCarryKindPlaceTimeDefinitionAndId)
{
    struct Case
    {
        uint32_t index;
        std::vector<Arg> args;
        uint32_t kind;
        uint32_t equip;
        uint16_t type;
        uint8_t dud, onGround, parachute;
    };
    const std::string at = "{\"x\":320,\"y\":-48}";
    // Each flag is set in one row and left out of the others, so the rows also show that an absent
    // argument reads as 0.
    const Case cases[] = {
        {2, {{"Position", "XVector2f", at}}, kPayload_Mine, 16, 13020, 0, 0, 0},
        {2, {{"Position", "XVector2f", at}, {"IsADud", "bool", "true"}}, kPayload_Mine, 16, 13020, 1, 0, 0},
        {3, {{"Position", "XVector2f", at}}, kPayload_OilBarrel, 64, 13022, 0, 0, 0},
        {4, {{"Position", "XVector2f", at}, {"PlaceOnGround", "bool", "true"}}, kPayload_Target, 66, 13023, 0, 1, 0},
        {4, {{"Position", "XVector2f", at}, {"ParachuteIn", "bool", "true"}}, kPayload_Target, 66, 13023, 0, 0, 1},
    };
    SchemeTestKit::ScriptsMount mount{SchemeTestKit::BundleScripts()};
    PhysicsTestKit::PhysicsRound round;
    // Attached under the payload manager's class id, so the spawner reaches it as it would the
    // real one. It keeps each description it is given and creates no object, which is why a run
    // reports failure below.
    HuxPtr<MatchHarness::FakePayloadMan> payloads =
        round.harness.Attach<MatchHarness::FakePayloadMan>(CLSID_PayloadMan);
    ASSERT_TRUE(payloads);
    LoadEquipDefinitions();
    // Moves the game time off 0; otherwise a launch time that was never filled in would equal the
    // clock and pass.
    round.harness.Frames(3);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        // Emptied for each case, so that created[0] is the description of this case's spawner.
        payloads->created.clear();
        const XID id(c.type, 11);
        auto spawner = Make(kSpawner, c.index, c.args, id.GetFull());
        const uint32_t entries = ES_EntityManager::GetCount();
        EXPECT_FALSE(spawner->Run()) << "the fake manager makes nothing";
        EXPECT_EQ(ES_EntityManager::GetCount(), entries) << "nothing registered";
        ASSERT_EQ(payloads->created.size(), 1u);
        const PayloadSpawnDesc& d = payloads->created[0];
        EXPECT_EQ(d.PayloadKind, c.kind);
        EXPECT_EQ(d.Position.x, 320.0f);
        // The script's -48 arrives with its sign unchanged: the spawner doesn't flip y on the way
        // to the payload manager.
        EXPECT_EQ(d.Position.y, -48.0f);
        EXPECT_EQ(d.Direction.x, 0.0f);
        EXPECT_EQ(d.Direction.y, 0.0f);
        EXPECT_EQ(d.SimulationIndex, -1);
        EXPECT_EQ(d.LaunchTime, TaskMan::GetInstance()->GetGameTime());
        EXPECT_GT(d.LaunchTime, 0.0f);
        // Without this, a missing definition would let the next check pass by comparing null with
        // null.
        ASSERT_NE(GetEquipDatum(c.equip), nullptr);
        EXPECT_EQ(d.EquipDatum, GetEquipDatum(c.equip));
        // Only the second part of the id is carried, 11 here, and not the full number that the
        // spawner was made with.
        EXPECT_EQ(d.ScriptObjectId, 11);
        EXPECT_EQ(d.MineDud, c.dud);
        EXPECT_EQ(d.PlaceOnGround, c.onGround);
        EXPECT_EQ(d.ParachuteIn, c.parachute);
        EXPECT_EQ(d.OwnerTeam, -1);
    }
    UnloadEquipDefinitions();
    ES_EntityManager::Clear();
}

constexpr const char* kTuning = "Crates = {\n"
                                "    ParachuteSpawnHeight = 400.0; ParachuteDropHeight = 20.0; ParachuteDropSpeed = 2.0;\n"
                                "    PickupRadius = 24.0; MaxCratesOnLandscape = 5; CrateDropAvoidRadius_AddOn = 20;\n"
                                "    GravityResponse = 1.0;\n"
                                "    VehicleCrate = { Weightings = { Tank = 1; } }\n"
                                "}\n";

TEST(ScriptSpawnersTest, AVehicleComesByCrateTypeZeroNeverAndARefusalMapsTheIdToNothing)
{
    VehicleWorld::World world;
    // Written before MakeCrates, so that the tuning is there when the crate manager is made.
    world.folder.Write("Scripts/Crates.txt", kTuning);
    HuxPtr<VehicleWorld::TestVehicle> tank =
        world.Vehicle(1, VehicleMan::SlotOf(1, 0), {FixtureLand::kFloorX, 300.0f});
    // Gives the tank back to the pool, where the spawner can pick it up. It is the one vehicle
    // this test sets up, so the delivery at the end must be this tank.
    tank->DestroyParts();
    CrateMan* crates = world.round.harness.MakeCrates();
    ASSERT_NE(crates, nullptr);
    ES_EntityManager::Clear();
    const XID id(13018, 3);
    const std::string at = "{\"x\":" + std::to_string(FixtureLand::kFloorX) + ",\"y\":" +
                           std::to_string(FixtureLand::kFloorTop + 12.0f) + "}";
    // The three spawners share one id. The two that are refused must leave it naming nothing, and
    // the third then fills it.
    auto none = Make(kSpawner, 5, {{"VehicleType", "VehicleEnum", "0"}, {"Position", "XVector2f", at}}, id.GetFull());
    EXPECT_FALSE(none->Run());
    EXPECT_FALSE(none->Run()) << "type 0 never succeeds";
    auto unknown = Make(kSpawner, 5, {{"VehicleType", "VehicleEnum", "40"}, {"Position", "XVector2f", at}}, id.GetFull());
    EXPECT_FALSE(unknown->Run()) << "a type the pool has none of";
    EXPECT_EQ(ES_EntityManager::Find(id), nullptr);
    auto delivered = Make(kSpawner, 5, {{"Position", "XVector2f", at}, {"Parachute", "bool", "false"}}, id.GetFull());
    ASSERT_TRUE(delivered->Run()) << "type 1 by default";
    // The tank is cast to BaseVehicle first because the map holds an untyped address, and a base
    // class may sit at another address than the whole object.
    EXPECT_EQ(ES_EntityManager::Find(id), static_cast<void*>(static_cast<BaseVehicle*>(tank.Get())));
    ES_EntityManager::Clear();
}

// "Is Dead" (6) or "Is Valid Entity" (19) of the id, as a mission's condition measures it.
float Measure(uint32_t querist, XID id)
{
    std::unique_ptr<ES_BaseFunction> made = Make(kQuerist, querist, {{"ID", "XID", std::to_string(id.GetFull())}});
    // The cast gives null if the made function is no condition. The -1 returned then matches
    // neither 0 nor 1, so the caller's check fails plainly.
    auto* condition = dynamic_cast<ES_QueristFunction*>(made.get());
    return condition != nullptr ? condition->GetValue() : -1.0f;
}

// The pool's tank, spawned under one id, then wrecked, freed and spawned under another: the
// first id names nothing from its death on, and the vehicle answers to the second only; placed
// again from the pool without dying, it answers to neither.
TEST(ScriptSpawnersTest, AVehicleThatDiesOrIsHandedOutAgainNoLongerAnswersToItsFirstId)
{
    VehicleWorld::World world;
    world.folder.Write("Scripts/Crates.txt", kTuning);
    HuxPtr<VehicleWorld::TestVehicle> tank =
        world.Vehicle(1, VehicleMan::SlotOf(1, 0), {FixtureLand::kFloorX, 300.0f});
    tank->DestroyParts();
    ASSERT_NE(world.round.harness.MakeCrates(), nullptr);
    ES_EntityManager::Clear();
    const std::string at = "{\"x\":" + std::to_string(FixtureLand::kFloorX) + ",\"y\":" +
                           std::to_string(FixtureLand::kFloorTop + 12.0f) + "}";
    // Makes a new spawner for each call and drops it once it has run. The id stays mapped without
    // it, as the lookups after the call show.
    const auto spawn = [&](XID id) {
        return Make(kSpawner, 5, {{"Position", "XVector2f", at}, {"Parachute", "bool", "false"}}, id.GetFull())->Run();
    };
    const XID first(13018, 3), second(13018, 4);
    ASSERT_TRUE(spawn(first));
    ASSERT_EQ(ES_EntityManager::Find(first), static_cast<void*>(static_cast<BaseVehicle*>(tank.Get())));
    EXPECT_EQ(Measure(6, first), 0.0f);
    EXPECT_EQ(Measure(19, first), 1.0f);

    tank->Kill();
    EXPECT_EQ(ES_EntityManager::Find(first), nullptr) << "the wreck is no longer the spawned vehicle";
    // An id that names nothing counts as dead and as not valid, so the two conditions give
    // opposite answers here.
    EXPECT_EQ(Measure(6, first), 1.0f);
    EXPECT_EQ(Measure(19, first), 0.0f);

    // A kill alone leaves the wreck in its slot; destroying its parts frees the tank for the
    // second spawn.
    tank->DestroyParts();
    ASSERT_TRUE(spawn(second));
    ASSERT_TRUE(tank->IsAlive()) << "the pool handed the same tank out again";
    EXPECT_EQ(Measure(6, first), 1.0f) << "the old id does not answer for the new vehicle";
    EXPECT_EQ(Measure(19, first), 0.0f);
    EXPECT_EQ(Measure(6, second), 0.0f);
    EXPECT_EQ(Measure(19, second), 1.0f);

    // Places the tank directly, with no kill before it, so the placing itself must be what drops
    // the second id.
    tank->LoadDefinition({FixtureLand::kFloorX, 300.0f}, 1, 0, 0);
    EXPECT_EQ(Measure(19, second), 0.0f) << "placed again, it is no longer the one the script spawned";
    // The map is static and outlives the test, so an entry left in it could point at a tank that
    // is gone.
    ES_EntityManager::Clear();
}
} // namespace
