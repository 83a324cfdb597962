// The game's spawners, flow functions, actions and conditions as the registry makes them: each
// pair's function name, its arguments in order (name, type, size, enumeration flag) with their
// defaults after a write and a read, every value carried through the stored form, and the flags
// the runner reads.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ScriptFunctionKit.h"
#include "WorldSystem/Events/ES_SpawnerFunction.h"

using namespace ScriptFunctionKit;

namespace
{
// One expected argument. The value is written the way Show prints it, so a vector reads "(0 0)"
// and a text keeps its quotes.
struct Published
{
    const char* name;
    const char* type;
    // Compared with m_Size, the bytes of the value itself; for an XString that is 8 whatever the
    // length of its text.
    int32_t size;
    // Show prints a flagged argument as a signed 32-bit number whatever its type name, which is
    // why the default of "Contents" is "-1".
    bool isEnum;
    const char* value;
};

// One expected function: the pair it is made from, the name it reports, its flags and its
// arguments. The arguments are matched by position, so their order here is part of what is tested.
struct Function
{
    uint16_t kind;
    uint32_t index;
    const char* functionName;
    // What Chains() must return. It is true for "Jump", "Set Visibility" and "Delay" and false for
    // the other rows.
    bool chain;
    std::vector<Published> arguments;
    // Also run on the per-frame trigger.
    bool frame = false;
};

constexpr uint16_t kSpawner = ES_AvatarRegistrySystem::kType_Spawner;
constexpr uint16_t kFlow = ES_AvatarRegistrySystem::kType_Flow;
constexpr uint16_t kActor = ES_AvatarRegistrySystem::kType_Actor;
constexpr uint16_t kQuerist = ES_AvatarRegistrySystem::kType_Querist;

// The expectations shared by all three tests. A function added to the registry needs a row here,
// or the entry count in the last test no longer matches; the order of the rows does not matter.
const std::vector<Function>& Table()
{
    // Built on the first call and handed out by reference afterwards. Rows that leave out the last
    // member get false for the per-frame flag; only the two HUX animation actions set it.
    static const std::vector<Function> table = {
        {kSpawner, 1, "Spawn Crate", false,
         {{"CrateType", "CrateType::Value", 4, true, "0"},
          {"Position", "XVector2f", 8, false, "(0 0)"},
          {"PlacementOnTheGround", "bool", 1, false, "false"},
          {"IsVital", "bool", 1, false, "false"},
          {"SilentSpawn", "bool", 1, false, "false"},
          {"Parachute", "bool", 1, false, "true"},
          {"IsIndestructible", "bool", 1, false, "false"},
          {"IsOverrideParachuteSpawn", "bool", 1, false, "false"},
          {"ParachuteDist", "float32", 4, false, "500"},
          {"Contents", "CrateContentList::ID", 4, true, "-1"},
          {"CustomAmmo", "uint32", 4, false, "0"},
          {"Contents_2", "CrateContentList::ID", 4, true, "-1"},
          {"CustomAmmo_2", "uint32", 4, false, "0"},
          {"Contents_3", "CrateContentList::ID", 4, true, "-1"},
          {"CustomAmmo_3", "uint32", 4, false, "0"},
          {"Contents_4", "CrateContentList::ID", 4, true, "-1"},
          {"CustomAmmo_4", "uint32", 4, false, "0"},
          {"IsAllianceCrate", "bool", 1, false, "false"},
          {"Alliance", "uint32", 4, false, "0"}}},
        {kSpawner, 2, "Spawn Mine", false,
         {{"Position", "XVector2f", 8, false, "(0 0)"}, {"IsADud", "bool", 1, false, "false"}}},
        {kSpawner, 3, "Spawn Barrel", false, {{"Position", "XVector2f", 8, false, "(0 0)"}}},
        {kSpawner, 4, "Spawn Target", false,
         {{"Position", "XVector2f", 8, false, "(0 0)"},
          {"PlaceOnGround", "bool", 1, false, "false"},
          {"ParachuteIn", "bool", 1, false, "false"}}},
        {kSpawner, 5, "Spawn Vehicle", false,
         {{"VehicleType", "VehicleEnum", 4, true, "1"},
          {"Position", "XVector2f", 8, false, "(0 0)"},
          {"Parachute", "bool", 1, false, "true"},
          {"FacingDirection", "eFacing", 4, true, "1"}}},
        {kFlow, 1, "Jump", true, {{"NextIndex", "int32", 4, false, "0"}}},
        {kFlow, 2, "Restart", false, {}},
        {kActor, 1, "Explosion", false,
         {{"ExplosionCoordinates", "XVector2f", 8, false, "(0 0)"},
          {"ShockRange", "XVector2f", 8, false, "(1 10)"},
          {"EpicentreOffset", "XVector2f", 8, false, "(0 0)"},
          {"Radius", "float32", 4, false, "10"},
          {"ShockDamage", "XVector2f", 8, false, "(1 45)"},
          {"PushRange", "XVector2f", 8, false, "(1 20)"},
          {"PushForce", "XVector2f", 8, false, "(1 10)"},
          {"PushYOffset", "float32", 4, false, "0"},
          {"ParticleName", "XString", 8, false, "\"PFX_MediumExplosion\""},
          {"SoundName", "XString", 8, false, "\"Skurls/Weapons/Explosion\""}}},
        {kActor, 2, "End Mission", false,
         {{"FailMission", "bool", 1, false, "false"}, {"FailReason", "XString", 8, false, "\"\""}}},
        {kActor, 3, "Display Commentary Message", false,
         {{"Message", "XString", 8, false, "\"\""},
          {"Delay", "float32", 4, false, "3"},
          {"LocaliseMessage", "bool", 1, false, "false"},
          {"FlushQueue", "bool", 1, false, "false"},
          {"IsAPrirorityMessage", "bool", 1, false, "false"}}},
        {kActor, 4, "Trigger Sudden Death", false, {}},
        {kActor, 5, "Spawn Transient Particle", false,
         {{"Location", "XVector2f", 8, false, "(0 0)"},
          {"ParticleName", "XString", 8, false, "\"\""},
          {"Colour", "XVector4f", 16, false, "(1 1 1 1)"}}},
        {kActor, 6, "Edit Inventory", false,
         {{"Equip", "EquipEnum", 4, true, "50"},
          {"TeamID", "XID", 4, false, "0"},
          {"Operation", "InventoryOperation", 4, true, "0"},
          {"Ammo", "int32", 4, false, "-1"},
          {"Delay", "int32", 4, false, "-1"}}},
        {kActor, 7, "Set Time Scale", false, {{"Amount", "float32", 4, false, "1"}}},
        {kActor, 8, "Pause Game", false, {}},
        {kActor, 9, "Unpause Game", false, {}},
        {kActor, 10, "Set Round Timer", false, {{"Time", "float32", 4, false, "1"}}},
        {kActor, 11, "Set Turn Timer", false, {{"Time", "float32", 4, false, "1"}}},
        {kActor, 12, "Alter Wind", false,
         {{"Speed", "eWindPower", 4, true, "0"}, {"Direction", "eWindDirection", 4, true, "0"}}},
        {kActor, 13, "Play Sound", false, {{"SoundName", "XString", 8, false, "\"\""}}},
        {kActor, 14, "Respawn Node", false, {{"ID", "XID", 4, false, "0"}, {"Position", "XVector2f", 8, false, "(0 0)"}}},
        {kActor, 15, "Set Visibility", true, {{"ID", "XID", 4, false, "0"}, {"IsVisible", "bool", 1, false, "false"}}},
        {kActor, 16, "Play HUX Animation", false,
         {{"ID", "XID", 4, false, "0"}, {"AnimName", "XString", 8, false, "\"\""}, {"Looping", "bool", 1, false, "false"}},
         true},
        {kActor, 17, "Stop HUX Animation", false, {{"ID", "XID", 4, false, "0"}}, true},
        {kActor, 18, "Unlock Mission", false,
         {{"MissionType", "MissionTypes", 4, true, "3"}, {"MissionID", "int32", 4, false, "0"}}},
        {kActor, 19, "Pause Sequence", false,
         {{"EventSequence", "uint32", 4, false, "0"}, {"Pause", "bool", 1, false, "true"}}},
        {kActor, 20, "Set Sequence Position", false,
         {{"EventSequence", "uint32", 4, false, "0"}, {"EventPosition", "uint32", 4, false, "0"}}},
        {kQuerist, 1, "Check Turn", false, {{"Turn", "uint32", 4, false, "0"}}},
        {kQuerist, 2, "Check Health", false, {{"ID", "XID", 4, false, "0"}, {"Health", "float32", 4, false, "0"}}},
        {kQuerist, 3, "Compare Health", false, {{"IDA", "XID", 4, false, "0"}, {"IDB", "XID", 4, false, "0"}}},
        {kQuerist, 4, "Check Collected", false, {{"ID", "XID", 4, false, "0"}}},
        {kQuerist, 5, "Delay", true, {{"DelayTime", "float32", 4, false, "0"}}},
        {kQuerist, 6, "Is Dead", false, {{"ID", "XID", 4, false, "0"}}},
        {kQuerist, 7, "Is in Vehicle", false, {{"ID", "XID", 4, false, "0"}}},
        {kQuerist, 8, "Is in Static Gun", false, {{"ID", "XID", 4, false, "0"}}},
        {kQuerist, 9, "Has Round Ended", false, {}},
        {kQuerist, 10, "Check Trigger Event", false,
         {{"Trigger", "XID", 4, false, "0"}, {"MessageID", "RTMessageIndex", 4, false, "4294967295"}}},
        {kQuerist, 11, "Is Going To Die", false, {{"ID", "XID", 4, false, "0"}}},
        {kQuerist, 12, "Check Equipped Weapon", false, {{"ID", "XID", 4, false, "0"}, {"Equip", "EquipEnum", 4, true, "50"}}},
        {kQuerist, 13, "Has Animation Finished", false,
         {{"ID", "XID", 4, false, "0"}, {"AnimName", "XString", 8, false, "\"\""}}},
        {kQuerist, 14, "Is Crafting", false,
         {{"ID", "XID", 4, false, "0"},
          {"WeaponID", "EquipEnum", 4, true, "50"},
          {"CheckCrafting", "bool", 1, false, "true"},
          {"CheckDismantling", "bool", 1, false, "false"}}},
        {kQuerist, 15, "Is Dismantling", false, {{"ID", "XID", 4, false, "0"}, {"WeaponID", "EquipEnum", 4, true, "50"}}},
        {kQuerist, 16, "Is Teams Turn", false, {{"ID", "XID", 4, false, "0"}}},
        {kQuerist, 17, "Check X Position", false, {{"ID", "XID", 4, false, "0"}, {"XPosition", "float32", 4, false, "0"}}},
        {kQuerist, 18, "Check Y Position", false, {{"ID", "XID", 4, false, "0"}, {"YPosition", "float32", 4, false, "0"}}},
        {kQuerist, 19, "Is Valid Entity", false, {{"ID", "XID", 4, false, "0"}}},
        {kQuerist, 20, "Is Equip In Use", false, {{"Equip", "EquipEnum", 4, true, "50"}}},
    };
    return table;
}

// A value of the argument's type unlike any default, as stored.
std::string Unusual(const ES_GenericArg& argument, size_t i)
{
    // The branches below follow those of Show, so each text written here is read back and printed
    // as the same type.
    const std::string type = static_cast<const char*>(argument.m_Type);
    // The position goes into the number, so neighbouring arguments of one type get different
    // values: argument 0 gives 7, argument 3 gives 10.
    const std::string n = std::to_string(7 + i);
    // The enumeration flag is tested before the type names because an enumeration carries its own
    // type's name. The results start at -7 and go down, clear of the -1 that several defaults use.
    if (argument.m_bIsEnum || type == "int32")
        return "-" + n;
    // Above 2147483647, so a value passed through a signed 32-bit number would not come back the
    // same, and still below 4294967295, the default of "MessageID".
    if (type == "uint32" || type == "XID" || type == "RTMessageIndex")
        return std::to_string(4000000000u + i);
    // A bool has just one value that differs from its default, so the current one is read and
    // turned round. The argument must therefore come from a function that has had nothing read
    // into it.
    if (type == "bool")
        return static_cast<const bool*>(argument.m_pValue)[0] ? "false" : "true";
    // A quarter is exact in binary, so the printed text has no rounding in it. The fraction also
    // keeps the value off the whole-number defaults: the "Radius" of "Explosion", at position 3,
    // gets 10.25 against its default of 10.
    if (type == "float32")
        return n + ".25";
    if (type == "XString")
        return "\"Text" + n + "\"";
    // Stored as an object with named members but shown as a list: position 1 gives x 8.5 and y -8,
    // which Show prints as "(8.5 -8)".
    if (type == "XVector2f")
        return "{\"x\":" + n + ".5,\"y\":-" + n + "}";
    // What remains in the table is XVector4f, used by "Colour" alone. At position 2 it becomes
    // "(0.5 9 -2 0.125)", with four different components so that a swapped pair would show. A new
    // argument type needs a branch of its own above this line.
    return "{\"x\":0.5,\"y\":" + n + ",\"z\":-2,\"w\":0.125}";
}

TEST(ScriptFunctionArgumentsTest, EachFunctionPublishesItsArgumentsInOrderWithTheirDefaultsThroughAWriteAndARead)
{
    for (const Function& f : Table())
    {
        // The same checks run for every row, so without the name a failure would not tell which
        // function it belongs to.
        SCOPED_TRACE(f.functionName);
        std::unique_ptr<ES_BaseFunction> made = Make(f.kind, f.index);
        ASSERT_NE(made, nullptr);
        // A function's id is its kind and index put together, the same pair the registry made it
        // from.
        EXPECT_EQ(made->GetID()->GetFull(), XID(f.kind, uint16_t(f.index)).GetFull());
        // The checks below look at this second object, which has been through the stored form, and
        // not at the one just made.
        std::unique_ptr<ES_BaseFunction> read = Make(f.kind, f.index);
        Read(*read, Write(*made));
        EXPECT_STREQ(read->GetFunctionName(), f.functionName);
        EXPECT_EQ(read->Chains(), f.chain);
        EXPECT_EQ(read->RunsOnFrame(), f.frame);
        const std::vector<ES_GenericArg>& args = read->GetArguments();
        // This has to stop the test on a mismatch, since the loop uses one index for both lists.
        ASSERT_EQ(args.size(), f.arguments.size());
        for (size_t i = 0; i < args.size(); ++i)
        {
            const Published& p = f.arguments[i];
            SCOPED_TRACE(p.name);
            EXPECT_STREQ(static_cast<const char*>(args[i].m_Name), p.name);
            EXPECT_STREQ(static_cast<const char*>(args[i].m_Type), p.type);
            EXPECT_EQ(args[i].m_Size, p.size);
            EXPECT_EQ(args[i].m_bIsEnum, p.isEnum);
            // Comparing texts lets one column hold defaults of every type; a float32 default of
            // 500 is printed with %g and matches "500".
            EXPECT_EQ(Show(args[i]), p.value);
        }
    }
}

// Every member is its own: a value stored for one argument reaches that argument alone, and
// the written form gives it back.
TEST(ScriptFunctionArgumentsTest, EveryStoredValueReachesItsOwnArgumentAndIsWrittenBack)
{
    for (const Function& f : Table())
    {
        SCOPED_TRACE(f.functionName);
        // Kept at its defaults. It supplies the names and types to store, and Unusual reads its
        // bools to find the opposite value.
        std::unique_ptr<ES_BaseFunction> probe = Make(f.kind, f.index);
        std::vector<Arg> stored;
        for (size_t i = 0; i < probe->GetArguments().size(); ++i)
        {
            const ES_GenericArg& a = probe->GetArguments()[i];
            stored.push_back({static_cast<const char*>(a.m_Name), static_cast<const char*>(a.m_Type), Unusual(a, i)});
        }
        // Reads the text that Stored builds by hand, so reading is tested apart from the
        // function's own writing. With no arguments Make reads nothing, and only the write and
        // read below are exercised.
        std::unique_ptr<ES_BaseFunction> first = Make(f.kind, f.index, stored);
        std::unique_ptr<ES_BaseFunction> second = Make(f.kind, f.index);
        // The second object starts from the defaults, so an unusual value can reach it only
        // through what the first one wrote.
        Read(*second, Write(*first));
        for (size_t i = 0; i < stored.size(); ++i)
        {
            SCOPED_TRACE(f.arguments[i].name);
            // For "Jump" the default is "0" and the stored value -7, so the first object must show
            // something other than "0". An entry that was skipped would leave the default in place
            // and fail here.
            EXPECT_NE(Show(first->GetArguments()[i]), f.arguments[i].value) << "read from its own entry";
            // Compared with the first object and not with the stored text, because a vector is
            // stored as an object and shown in brackets.
            EXPECT_EQ(Show(second->GetArguments()[i]), Show(first->GetArguments()[i]));
        }
    }
}

TEST(ScriptFunctionArgumentsTest, TheSpawnersTakeTheirObjectTypeAndTheStoredIndex)
{
    // Ordered by spawner index, so the numbers are not ascending: index 1 takes 13019 and index 5
    // takes 13018.
    const uint16_t types[] = {13019, 13020, 13022, 13023, 13018};
    for (uint32_t index = 1; index <= 5; ++index)
    {
        std::unique_ptr<ES_BaseFunction> made = Make(kSpawner, index);
        auto* spawner = dynamic_cast<ES_SpawnerFunction*>(made.get());
        ASSERT_NE(spawner, nullptr) << index;
        // With nothing read, the spawner already knows its object type, and the second half of the
        // id is 0.
        EXPECT_EQ(spawner->GetSpawnedEntityXID().GetFull(), XID(types[index - 1], 0).GetFull());
        // The arguments are empty, but an id other than 0 is enough for Make to read the stored
        // form. For index 1 the id is XID(13019, 12), and it must come back whole, with the 12 in
        // place of the 0.
        std::unique_ptr<ES_BaseFunction> read = Make(kSpawner, index, {}, XID(types[index - 1], 12).GetFull());
        EXPECT_EQ(dynamic_cast<ES_SpawnerFunction*>(read.get())->GetSpawnedEntityXID().GetFull(),
                  XID(types[index - 1], 12).GetFull());
    }
    // The registry knows these kinds' tables and no index past them.
    EXPECT_EQ(Make(kSpawner, 6), nullptr);
    EXPECT_EQ(Make(kFlow, 3), nullptr);
    // Indexes start at 1, so for actions and conditions both ends are tried: 0 just below the
    // first and 21 just past the last.
    EXPECT_EQ(Make(kActor, 0), nullptr);
    EXPECT_EQ(Make(kActor, 21), nullptr);
    EXPECT_EQ(Make(kQuerist, 0), nullptr);
    EXPECT_EQ(Make(kQuerist, 21), nullptr);
    // Every function of the table once: 5 spawners, 2 flow functions, 20 actions, 20 conditions.
    EXPECT_EQ(Registry().GetEntryCount(), Table().size());
    // The check above ties the table to the registry, and this one fixes the total at 5 + 2 + 20 +
    // 20. A function added to both still fails here until the number is raised with it.
    EXPECT_EQ(Table().size(), 47u);
}
} // namespace
