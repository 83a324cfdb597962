// The game's conditions: the four operators as IEEE floats compare, the operator kept in the
// stored form (an index naming no operator read as the first), and each condition's value and
// compare value over a small round (turn count, game time, a creature, a vehicle, two teams), ids naming nothing and ids of other kinds among them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../Creature/CreatureFixture.h"
#include "../Equip/CraftingTestKit.h"
#include "../Physics/PhysicsTestKit.h"
#include "ScriptFunctionKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "WorldSystem/ES_EntityManager.h"
#include "WorldSystem/Events/ES_QueriestOperator.h"
#include "WorldSystem/Events/ES_QueristFunction.h"
#include "WorldSystem/Runtime/WS_RSGNodeTrigger.h"

using namespace ScriptFunctionKit;

namespace
{
// Builds conditions from stored text and checks the two numbers they compare and the verdict of
// the operator between them. The first tests fix the operators, their meaning for flag conditions
// and their stored form; later rows lean on that by giving the operator as a bare index. A table
// then runs conditions over a ConditionRound rebuilt for each row, and the delay and crafting
// tests use rounds of their own. The entity registry, match teams and pause state are static, so
// the tests that use them set them up and clear them again.
constexpr uint16_t kQuerist = ES_AvatarRegistrySystem::kType_Querist;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::string Id(uint16_t type, uint16_t index)
{
    return std::to_string(XID(type, index).GetFull());
}

// The condition of the index with the stored arguments and operator.
std::unique_ptr<ES_QueristFunction> Condition(uint32_t index, const std::vector<Arg>& args, uint32_t op = 0)
{
    std::unique_ptr<ES_BaseFunction> made(Registry().Create(kQuerist, index));
    EXPECT_NE(made, nullptr);
    std::string text = Stored(made->GetFunctionName(), args);
    // The text must end in the closing brace of an object that already has a member: the operator
    // block is slipped in just before that brace, with a leading comma. With operator 2, {"Check
    // Turn":{...}} becomes {"Check Turn":{...},"ES_QueristFunction":{"operatorFunctionIndex":2}}.
    text.insert(text.size() - 1, ",\"ES_QueristFunction\":{\"operatorFunctionIndex\":" + std::to_string(op) + "}");
    Read(*made, text);
    // Ownership passes from the base pointer to the returned one. A function that is not a
    // condition comes back as null.
    return std::unique_ptr<ES_QueristFunction>(dynamic_cast<ES_QueristFunction*>(made.release()));
}

TEST(ScriptConditionsTest, TheFourOperatorsCompareAsIEEEFloatsWithANaNOnlyDifferent)
{
    uint32_t count = 0;
    ES_QueriestOperator* const* ops = ES_QueristFunction::GetQueriestOperatorArray(&count);
    ASSERT_EQ(count, 4u);
    EXPECT_EQ(ES_QueristFunction::GetQueriestOperatorArray(nullptr), ops) << "one table for the run";
    // The order is part of the stored form, since scripts keep the index and not the name: 0
    // greater, 1 equal, 2 less, 3 different. The operator numbers throughout these tests follow
    // it.
    const char* names[] = {"Greater Than", "Equal To", "Less Than", "Different Than"};
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_STREQ(ops[i]->GetName(), names[i]);
    struct Case
    {
        float a, b;
        // Indexed by operator, in the order of the names above.
        bool want[4];
    };
    // A NaN on either side makes greater, equal and less all false and different true, even
    // against itself. Negative zero equals zero, so that row holds for equal alone.
    const Case cases[] = {
        {2.0f, 1.0f, {true, false, false, true}},
        {1.0f, 1.0f, {false, true, false, false}},
        {1.0f, 2.0f, {false, false, true, true}},
        {-0.0f, 0.0f, {false, true, false, false}},
        {kNaN, 1.0f, {false, false, false, true}},
        {1.0f, kNaN, {false, false, false, true}},
        {kNaN, kNaN, {false, false, false, true}},
        {-INFINITY, -1e30f, {false, false, true, true}},
    };
    for (const Case& c : cases)
        for (uint32_t i = 0; i < 4; ++i)
            EXPECT_EQ(ops[i]->Compare(c.a, c.b), c.want[i]) << c.a << " " << names[i] << " " << c.b;
}

// A flag condition: "Equal To" tests it, "Less Than" and "Different Than" its negation, and
// "Greater Than" never holds.
TEST(ScriptConditionsTest, AFlagConditionUnderEachOperator)
{
    ES_EntityManager::Clear();
    ES_EntityManager::SetActive(true);
    WS_RSGNodeTrigger node;
    ES_EntityManager::Register(XID(2016, 3), &node);
    // First index is whether the id is registered, second the operator. The flag measures 0 or 1
    // and is compared with 1: unregistered, 0 against 1 is less and different; registered, 1
    // against 1 is equal. Greater would need a value above 1, which a flag does not reach.
    const bool holds[2][4] = {{false, false, true, true}, {false, true, false, false}};
    for (const bool registered : {false, true})
        for (uint32_t op = 0; op < 4; ++op)
        {
            // Index 3 is the registered node and 4 names nothing, so both values of the flag come
            // from one condition.
            auto valid = Condition(19, {{"ID", "XID", Id(2016, registered ? 3 : 4)}}, op);
            EXPECT_EQ(valid->Run(), holds[registered][op]) << registered << " under " << op;
        }
    // The node is a local, so its entry has to go before the function returns.
    ES_EntityManager::Clear();
}

TEST(ScriptConditionsTest, TheOperatorIsStoredBesideTheArgumentsAndAnIndexNamingNoneReadsTheFirst)
{
    struct Case
    {
        const char* stored;
        uint32_t want;
    };
    // 4 is the first index past the table. The quoted 2 and the bare true are not numbers and read
    // as 0 too, while 1.0 is a number with a whole value and reads as 1.
    const Case cases[] = {
        {"2", 2}, {"3", 3}, {"4", 0}, {"4294967295", 0}, {"-1", 0}, {"\"2\"", 0}, {"true", 0}, {"1.0", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        std::unique_ptr<ES_BaseFunction> made = Make(kQuerist, 1);
        // Only the operator block is read here, over a condition already made, so the arguments
        // keep what Make gave them.
        Read(*made, std::string("{\"ES_QueristFunction\":{\"operatorFunctionIndex\":") + c.stored + "}}");
        auto* condition = dynamic_cast<ES_QueristFunction*>(made.get());
        ASSERT_NE(condition, nullptr);
        EXPECT_EQ(condition->GetOperatorIndex(), c.want);
        // What is written is the index after the fallback, not the text read: a stored 4 comes
        // back as 0.
        const std::string written = Write(*made);
        EXPECT_NE(written.find("\"ES_QueristFunction\":{\"operatorFunctionIndex\":" + std::to_string(c.want) + "}"),
                  std::string::npos)
            << written;
        EXPECT_NE(written.find("\"Check Turn\":{"), std::string::npos) << "with the argument block";
    }
    // No member at all: the first operator.
    std::unique_ptr<ES_BaseFunction> bare = Make(kQuerist, 1, {{"Turn", "uint32", "3"}});
    EXPECT_EQ(dynamic_cast<ES_QueristFunction*>(bare.get())->GetOperatorIndex(), 0u);
}

// A vehicle with nothing of a vehicle's set-up: only its health is read.
class PlainVehicle : public BaseVehicle
{
};

// Two teams (ids 1 and 2), the first one's creature at x 250 registered under creature id 1, a
// vehicle and a trigger node, each under its own id.
struct ConditionRound
{
    ConditionRound()
    {
        // The two teams have indices 0 and 1 but ids 1 and 2. Health is set by index further down
        // while the cases name teams by id, so 13007:2 is the team at index 1, whose health is 0.
        CreatureTesting::BuildTeams({0, 1});
        MatchSpec::BeginEdit();
        MatchSpec::SetTeamId(0, 1);
        MatchSpec::SetTeamId(1, 2);
        MatchSpec::EndEdit();
        // The cases look teams up under 13007:1 and 13007:2, which nothing in this constructor
        // registers by hand. The registry is therefore emptied and activated before the team logic
        // is initialised; clearing it afterwards would leave those ids naming nothing.
        ES_EntityManager::Clear();
        ES_EntityManager::SetActive(true);
        roundStats = round.harness.Attach<BaseRoundStats>(CLSID_BaseRoundStats);
        round.harness.teamLogic.Initialise();
        XVector2f at{250.0f, 100.0f};
        creature = round.harness.Attach<Skurl>(CLSID_Skurl);
        creature->SetUp(0, 0, 0, &at);
        creature->Pause();
        // The creature has 40 and the vehicle 70, so a condition that read the wrong one would
        // show in the measured value.
        creature->SetHealth(40);
        ES_EntityManager::Register(XID(13003, 1), creature.Get());
        vehicle->SetHealth(70);
        ES_EntityManager::Register(XID(13018, 1), vehicle.Get());
        ES_EntityManager::Register(XID(2016, 1), &trigger);
        roundStats->SetTeamHealth(0, 40);
        roundStats->SetTeamHealth(1, 0);
        // A team id's entry that is not one of the team logic's records names no team.
        ES_EntityManager::Register(XID(13007, 7), &trigger);
    }
    // The body runs before the members are destroyed, so the registry lets go of the creature, the
    // vehicle and the trigger while they still exist.
    ~ConditionRound()
    {
        ES_EntityManager::Clear();
        CreatureTesting::ClearTeams();
    }

    // Declared first and so destroyed last: the harness outlives the handles to what was attached
    // to it.
    PhysicsTestKit::PhysicsRound round;
    HuxPtr<BaseRoundStats> roundStats;
    HuxPtr<Skurl> creature;
    HuxPtr<BaseVehicle> vehicle{new PlainVehicle};
    WS_RSGNodeTrigger trigger;
};

TEST(ScriptConditionsTest, EachConditionMeasuresItsValueAndCompareValueOverTheRound)
{
    struct Case
    {
        const char* what;
        uint32_t index;
        std::vector<Arg> args;
        uint32_t op;
        // Changes the round before the test.
        std::function<void(ConditionRound&)> stage;
        // The left and right sides of the comparison as GetValue and GetCompareValue give them.
        // Flag conditions have 0 or 1 on the left and 1 on the right.
        float value;
        float compare;
        bool holds;
    };
    // Makes a stage that raises the turn count n times. The count n is captured by value because
    // the stage runs long after this call has returned.
    const auto turns = [](int n) {
        return [n](ConditionRound& r) {
            for (int i = 0; i < n; ++i)
                r.roundStats->IncrementTurnCount();
        };
    };
    const std::function<void(ConditionRound&)> none = [](ConditionRound&) {};
    // An id that names nothing still yields numbers. Its health measures 1 against 0 and 0 against
    // 50, so "greater" holds for the first alone; its x and y measure 1; and it counts as dead and
    // as going to die. Condition 3 gives the vehicle 0 although its health is 70, so it is less
    // than the creature's 40. Pending damage counts as deadly once it reaches the health: 40
    // against 40 gives 1, 39 gives 0.
    const std::vector<Case> cases = {
        {"turn 3 of turn 3, greater", 1, {{"Turn", "uint32", "3"}}, 0, turns(3), 3, 3, false},
        {"turn 4 of turn 3, greater", 1, {{"Turn", "uint32", "3"}}, 0, turns(4), 4, 3, true},
        {"turn 3 of turn 3, equal", 1, {{"Turn", "uint32", "3"}}, 1, turns(3), 3, 3, true},
        {"turn 4 of turn 3, equal", 1, {{"Turn", "uint32", "3"}}, 1, turns(4), 4, 3, false},
        {"health of nothing, 0", 2, {{"ID", "XID", Id(13003, 9)}, {"Health", "float32", "0"}}, 0, none, 1, 0, true},
        {"health of nothing, 50", 2, {{"ID", "XID", Id(13003, 9)}, {"Health", "float32", "50"}}, 0, none, 0, 50, false},
        {"a creature's health", 2, {{"ID", "XID", Id(13003, 1)}, {"Health", "float32", "30"}}, 0, none, 40, 30, true},
        {"a vehicle's health", 2, {{"ID", "XID", Id(13018, 1)}, {"Health", "float32", "50"}}, 0, none, 70, 50, true},
        {"a team's health", 2, {{"ID", "XID", Id(13007, 1)}, {"Health", "float32", "40"}}, 1, none, 40, 40, true},
        {"a trigger's health", 2, {{"ID", "XID", Id(2016, 1)}, {"Health", "float32", "0"}}, 1, none, 0, 0, true},
        {"a record that is no team", 2, {{"ID", "XID", Id(13007, 7)}, {"Health", "float32", "0"}}, 1, none, 1, 0, false},
        {"a vehicle against a creature", 3, {{"IDA", "XID", Id(13018, 1)}, {"IDB", "XID", Id(13003, 1)}}, 2, none, 0, 40, true},
        {"a creature against a team", 3, {{"IDA", "XID", Id(13003, 1)}, {"IDB", "XID", Id(13007, 1)}}, 1, none, 40, 40, true},
        {"a team against nothing", 3, {{"IDA", "XID", Id(13007, 1)}, {"IDB", "XID", Id(13007, 3)}}, 0, none, 40, 0, true},
        {"a crate named by nothing", 4, {{"ID", "XID", Id(13019, 1)}}, 1, none, 0, 1, false},
        {"dead: nothing", 6, {{"ID", "XID", Id(13003, 9)}}, 1, none, 1, 1, true},
        {"dead: a live creature", 6, {{"ID", "XID", Id(13003, 1)}}, 1, none, 0, 1, false},
        {"dead: a wrecked vehicle", 6, {{"ID", "XID", Id(13018, 1)}}, 1,
         [](ConditionRound& r) { r.vehicle->SetHealth(0); }, 1, 1, true},
        {"dead: a team at 0", 6, {{"ID", "XID", Id(13007, 2)}}, 1, none, 1, 1, true},
        {"dead: a trigger", 6, {{"ID", "XID", Id(2016, 1)}}, 1, none, 0, 1, false},
        {"valid: nothing", 19, {{"ID", "XID", Id(13003, 9)}}, 1, none, 0, 1, false},
        {"valid: a trigger", 19, {{"ID", "XID", Id(2016, 1)}}, 1, none, 1, 1, true},
        {"going to die: nothing", 11, {{"ID", "XID", Id(13003, 9)}}, 1, none, 1, 1, true},
        {"going to die: a creature hit for its health", 11, {{"ID", "XID", Id(13003, 1)}}, 1,
         [](ConditionRound& r) { r.creature->AddPendingDamage(40, 0); }, 1, 1, true},
        {"going to die: a creature hit for less", 11, {{"ID", "XID", Id(13003, 1)}}, 1,
         [](ConditionRound& r) { r.creature->AddPendingDamage(39, 0); }, 0, 1, false},
        {"x of a creature at 250", 17, {{"ID", "XID", Id(13003, 1)}, {"XPosition", "float32", "200"}}, 0, none, 250, 200, true},
        {"x of a trigger", 17, {{"ID", "XID", Id(2016, 1)}, {"XPosition", "float32", "0"}}, 1, none, 0, 0, true},
        {"x of nothing", 17, {{"ID", "XID", Id(13003, 9)}, {"XPosition", "float32", "0"}}, 0, none, 1, 0, true},
        {"y of nothing", 18, {{"ID", "XID", Id(13003, 9)}, {"YPosition", "float32", "5"}}, 0, none, 1, 5, false},
        {"the first team's turn", 16, {{"ID", "XID", Id(13007, 1)}}, 1, none, 1, 1, true},
        {"not the second team's turn", 16, {{"ID", "XID", Id(13007, 2)}}, 1, none, 0, 1, false},
        {"equipped with nothing named", 12, {{"ID", "XID", Id(13003, 9)}, {"Equip", "EquipEnum", "1"}}, 1, none, 0, 1, false},
        {"in a vehicle: a trigger", 7, {{"ID", "XID", Id(2016, 1)}}, 1, none, 0, 1, false},
        {"round ended: not yet", 9, {}, 1, none, 0, 1, false},
        // A team outside the match and equipment outside the table read 0 rather than reach past
        // the crafting tables.
        {"crafting: a team outside the match", 14, {{"ID", "XID", Id(13007, 7)}, {"WeaponID", "EquipEnum", "51"}}, 1,
         none, 0, 1, false},
        {"crafting: equipment 0", 14, {{"ID", "XID", Id(13007, 1)}, {"WeaponID", "EquipEnum", "0"}}, 1, none, 0, 1, false},
        {"crafting: equipment 200", 14, {{"ID", "XID", Id(13007, 1)}, {"WeaponID", "EquipEnum", "200"}}, 1, none, 0, 1,
         false},
        {"dismantling: equipment -5", 15, {{"ID", "XID", Id(13007, 1)}, {"WeaponID", "EquipEnum", "-5"}}, 1, none, 0, 1,
         false},
        {"in use: equipment 79", 20, {{"Equip", "EquipEnum", "79"}}, 1, none, 0, 1, false},
        {"in use: before any shot", 20, {{"Equip", "EquipEnum", "51"}}, 1, none, 0, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Stages wreck the vehicle, hurt the creature or add turns, so a round shared between rows
        // would carry those changes on.
        ConditionRound r;
        c.stage(r);
        auto condition = Condition(c.index, c.args, c.op);
        ASSERT_NE(condition, nullptr);
        // Both sides are checked as well as the verdict, since a wrong measure can still give the
        // right answer: 70 and 60 are both greater than 50.
        EXPECT_EQ(condition->GetValue(), c.value);
        EXPECT_EQ(condition->GetCompareValue(), c.compare);
        EXPECT_EQ(condition->Run(), c.holds);
    }
}

// The clock starts when the sequence reaches the event; paused game time does not count; a
// DelayTime of 0 holds at once and is kept as -1 in the stored form.
TEST(ScriptConditionsTest, DelayCountsGameTimeFromItsBeginAndTurnsZeroIntoMinusOne)
{
    MatchHarness::Harness harness;
    // The pause state is static; it is reset here and again at the end so that neither this test
    // nor a later one inherits a pause.
    Game::ResetPauseState();
    // The operator is 0, greater. No time has passed at the first test, and 0 > 0 would fail,
    // whereas 0 > -1 holds; that is why the zero delay turns into -1.
    auto none = Condition(5, {{"DelayTime", "float32", "0"}});
    EXPECT_TRUE(none->Chains());
    none->Begin();
    EXPECT_TRUE(none->Run()) << "at the first test";
    EXPECT_EQ(none->GetCompareValue(), -1.0f);
    EXPECT_NE(Write(*none).find("\"value\":-1"), std::string::npos) << Write(*none);

    // Some game time passes before the second condition begins, so a delay counted from the start
    // of the round instead of from Begin would end too early.
    harness.Frames(10);
    auto two = Condition(5, {{"DelayTime", "float32", "2"}});
    two->Begin();
    const float start = harness.tasks->GetGameTime();
    Game::SetPaused(true);
    // Frames go by but the game time stands still, so the condition is no nearer to holding
    // afterwards.
    harness.Frames(300);
    Game::SetPaused(false);
    EXPECT_EQ(harness.tasks->GetGameTime(), start) << "a paused game keeps its time";
    EXPECT_FALSE(two->Run());
    int frames = 0;
    // The limit of 1000 frames ends the loop if the condition never holds, and the checks below
    // then decide the result.
    while (!two->Run() && frames < 1000)
    {
        harness.Frame();
        ++frames;
    }
    // Strictly more than 2, because the comparison is greater: a test at exactly 2 s would not
    // hold yet.
    EXPECT_GT(harness.tasks->GetGameTime() - start, 2.0f);
    EXPECT_LE(harness.tasks->GetGameTime() - start - 2.0f, 1.0f / 30.0f) << "at the first test past 2 s";
    Game::ResetPauseState();
}
} // namespace

namespace
{
// A team dismantling a bat: "Is Crafting" on its dismantling half holds for any equipment and for
// the bat, its crafting half does not, and "Is Dismantling" holds for the bat alone.
TEST(ScriptConditionsTest, TheCraftingConditionsFollowTheTeamThatDismantles)
{
    CraftingTestKit::ManRound r;
    ASSERT_NE(r.man, nullptr);
    const uint32_t bat = CraftingTestKit::ManRound::kBatRow;
    // Team index 3 is given one bat, so that it has something to dismantle.
    r.teams->SetAmmo(3, bat, 1);
    r.man->Dismantle(3, bat, false);
    // The conditions below depend on the dismantling having started, so the test stops here if it
    // has not.
    ASSERT_TRUE(r.man->IsTeamDismantlingEquip(3, bat));
    ES_EntityManager::Clear();
    ES_EntityManager::SetActive(true);
    WS_RSGNodeTrigger entry;
    // Team entities count from 1, so 13007:4 is the team at index 3. One plain trigger serves as
    // the entry for both teams: these conditions take the team from the id, unlike the health
    // condition, which wants a record of the team logic.
    ES_EntityManager::Register(XID(13007, 4), &entry);
    ES_EntityManager::Register(XID(13007, 1), &entry);
    const std::string team4 = Id(13007, 4);
    // Equipment ids are one above their table rows.
    const std::string batId = std::to_string(bat + 1);
    struct Case
    {
        const char* what;
        uint32_t index;
        std::vector<Arg> args;
        bool holds;
    };
    // The second row leaves out both half flags and does not hold, so the dismantling half has to
    // be asked for. The last row shows that dismantling the bat does not count for other named
    // equipment, and the "another team" row that it does not count for team index 0.
    const std::vector<Case> cases = {
        {"any, dismantling half", 14,
         {{"ID", "XID", team4}, {"WeaponID", "EquipEnum", "51"}, {"CheckCrafting", "bool", "false"},
          {"CheckDismantling", "bool", "true"}},
         true},
        {"any, crafting half", 14, {{"ID", "XID", team4}, {"WeaponID", "EquipEnum", "51"}}, false},
        {"the bat, dismantling half", 14,
         {{"ID", "XID", team4}, {"WeaponID", "EquipEnum", batId}, {"CheckCrafting", "bool", "false"},
          {"CheckDismantling", "bool", "true"}},
         true},
        {"another team", 14,
         {{"ID", "XID", Id(13007, 1)}, {"WeaponID", "EquipEnum", "51"}, {"CheckDismantling", "bool", "true"}}, false},
        {"dismantling the bat", 15, {{"ID", "XID", team4}, {"WeaponID", "EquipEnum", batId}}, true},
        {"dismantling anything", 15, {{"ID", "XID", team4}, {"WeaponID", "EquipEnum", "51"}}, true},
        {"dismantling the gun", 15, {{"ID", "XID", team4}, {"WeaponID", "EquipEnum", "6"}}, false},
    };
    // Operator 1, equal, makes the verdict the flag itself.
    for (const Case& c : cases)
        EXPECT_EQ(Condition(c.index, c.args, 1)->Run(), c.holds) << c.what;
    // The entry is a local, so the registry is emptied before it goes out of scope.
    ES_EntityManager::Clear();
}
} // namespace
