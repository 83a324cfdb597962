// The function registry and the argument records: which pair creates which function, the
// value-type table read and written exactly, and what a spawner takes from its stored id.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include <json/value.h>
#include <json/writer.h>

#include "Main/Code/Shared/WorldSystem/Events/EventTestKit.h"
#include "WorldSystem/ES_EntityManager.h"
#include "WorldSystem/Events/ES_AvatarRegistrySystem.h"
#include "WorldSystem/Events/ES_FunctionKinds.h"
#include "WorldSystem/Events/ES_SpawnerFunction.h"
#include "WorldSystem/Json/WSJsonDocument.h"
#include "XMath/XVector.h"

namespace
{
// One argument of every row of the value-type table, and an enumeration.
class AllTypes final : public ES_QueristFunction
{
public:
    AllTypes()
    {
        // The block key on both read and write is this name: the stored text in these tests has
        // its arguments under "All Types", and a block called "All Type" reads nothing.
        SetFunctionName("All Types");
        // Each call hands over the address of one of this object's own fields, so reading a
        // document changes the fields directly. The order of the calls is the order of the
        // MetaData entries: Kind is MetaData[0] and Odd, the twelfth, is MetaData[11]. A row put
        // in between moves the indexes another test looks up. The last argument marks Kind as an
        // enumeration.
        AddArgument("Kind", "CrateType::Value", &kind, 4, true);
        AddArgument("Scale", "float32", &scale, 4);
        AddArgument("Position", "XVector2f", &at2, 8);
        AddArgument("Point", "XVector3f", &at3, 12);
        AddArgument("Colour", "XVector4f", &at4, 16);
        AddArgument("On", "bool", &on, 1);
        AddArgument("Count", "uint32", &count, 4);
        AddArgument("Offset", "int32", &offset, 4);
        AddArgument("Entity", "XID", &entity, 4);
        AddArgument("Text", "XString", &text, 8);
        AddArgument("Message", "RTMessageIndex", &message, 4);
        // No row of the value-type table has this type text, so the argument is listed with its
        // name and size but carries no value in either direction.
        AddArgument("Odd", "SomethingElse", &odd, 4);
    }
    bool Run() override { return true; }
    float GetValue() override { return 0.0f; }
    float GetCompareValue() override { return 0.0f; }
    // The factory given to the registry. It takes no arguments, so the function does not know its
    // type and index at construction. The caller of Create owns the object made here.
    static ES_BaseFunction* Make() { return new AllTypes; }

    int32_t kind = 0;
    float scale = 0.0f;
    XVector2f at2 = {0.0f, 0.0f};
    XVector3f at3 = {0.0f, 0.0f, 0.0f};
    // Registered as an XVector4f of 16 bytes, which is these four floats of 4 bytes in a row.
    float at4[4] = {};
    bool on = false;
    uint32_t count = 0;
    int32_t offset = 0;
    XID entity;
    XString text;
    uint32_t message = 0;
    int32_t odd = 0;
};

class CrateLikeSpawner final : public ES_SpawnerFunction
{
public:
    // The crate type given to the base class is the one its ids carry, 13019 in the tests below,
    // whatever type a stored id has.
    CrateLikeSpawner() : ES_SpawnerFunction(ES_EntityManager::kType_Crate) { SetFunctionName("Spawn Crate"); }
    void* Spawn() override { return nullptr; }
};

// The "ES_EventBase" object of a function written out, read into a fresh one.
template <class F> void RoundTrip(const F& from, F& to)
{
    // The block goes through real JSON text and the parser rather than straight into the other
    // function, so escaping and the decimal form of floats are part of what is checked.
    // ASSERT_TRUE leaves only this helper when it fails; the calling test goes on and its own
    // comparisons fail too.
    Json::Value block(Json::objectValue);
    ASSERT_TRUE(from.SerialiseOut(block));
    const std::string text = Json::writeString(Json::StreamWriterBuilder(), block);
    WSJsonDocument document;
    ASSERT_TRUE(document.Parse(text.c_str())) << text;
    EXPECT_TRUE(to.SerialiseIn(document.GetRoot()));
}

void ReadInto(ES_BaseFunction& function, const std::string& text)
{
    // The document is gone when this returns, so whatever the function keeps from it must be its
    // own copy.
    WSJsonDocument document;
    ASSERT_TRUE(document.Parse(text.c_str())) << text;
    EXPECT_TRUE(function.SerialiseIn(document.GetRoot()));
}

// The argument block of "All Types" holding the one stored argument.
std::string One(const char* name, const char* type, const char* value)
{
    // Count 1 and index 0 belong together: the result is {"All Types":{"MetaDataCount":1, followed
    // by entry 0 and the closing braces. The value is pasted in as raw JSON, so a stored string
    // needs its own quotes, as in "\"12\"".
    return std::string("{\"All Types\":{\"MetaDataCount\":1,") + EventTestKit::Argument(0, name, type, value) + "}}";
}

TEST(ES_AvatarRegistrySystemTest, APairCreatesAFreshFunctionOfItsEntryOrNull)
{
    ES_AvatarRegistrySystem registry;
    ASSERT_TRUE(registry.Initialise());
    registry.Register(ES_AvatarRegistrySystem::kType_Querist, 10, "All Types", &AllTypes::Make);
    registry.Register(ES_AvatarRegistrySystem::kType_Actor, 6, "Record", &EventTestKit::RecordingFunction::Make);
    const struct
    {
        // Type and index must both match one entry. The last two cases swap the registered
        // indexes, 14003 with 6 and 14004 with 10, and give null although each number is known on
        // its own.
        uint16_t type;
        uint32_t index;
        bool made;
    } cases[] = {{14003, 10, true}, {14004, 6, true}, {14005, 6, false}, {14006, 3, false}, {9, 1, false},
                 {14003, 6, false}, {14004, 10, false}};
    for (const auto& c : cases)
    {
        // The result is owned here and may be null, which is why the id is looked at only when
        // something was made.
        std::unique_ptr<ES_BaseFunction> made(registry.Create(c.type, c.index));
        EXPECT_EQ(made != nullptr, c.made) << c.type << "," << c.index;
        if (made)
        {
            // The factory was told neither number, so the id has to be set from the pair passed to
            // Create.
            EXPECT_EQ(made->GetID()->GetType(), c.type);
            EXPECT_EQ(made->GetID()->GetIndex(), c.index);
        }
    }
    // Both objects are alive at the same time, so different addresses prove two objects. Had the
    // first been destroyed, the second could have been given the same address.
    std::unique_ptr<ES_BaseFunction> a(registry.Create(14003, 10));
    std::unique_ptr<ES_BaseFunction> b(registry.Create(14003, 10));
    EXPECT_NE(a.get(), b.get());
    EXPECT_NE(dynamic_cast<AllTypes*>(a.get()), nullptr);
}

TEST(ES_ArgumentsTest, EveryValueTypeRoundTripsExactly)
{
    AllTypes from;
    // The values sit at the edges where a conversion would show: a negative enumeration, 0.1f
    // which has no exact binary form, 3.0e-38f close to the smallest normal float, the full
    // unsigned range, the lowest int32, the highest 16-bit index, and quotes inside the text.
    // 4000000000 is above the int32 maximum of 2147483647, so a signed path would lose it.
    // 16777217 is 2^24 + 1, which a float already rounds to 16777216 before anything is written.
    from.kind = -7;
    from.scale = 0.1f;
    from.at2 = {1.5f, -2.25f};
    from.at3 = {3.0e-38f, 7.0f, -1.0f / 3.0f};
    from.at4[0] = 1.0f, from.at4[1] = 0.2f, from.at4[2] = 0.3f, from.at4[3] = 16777217.0f;
    from.on = true;
    from.count = 0xFFFFFFFFu;
    from.offset = -2147483647 - 1;
    from.entity = XID(13019, 65535);
    from.text = "Crate \"one\"";
    from.message = 4000000000u;
    AllTypes to;
    RoundTrip(from, to);
    EXPECT_EQ(to.kind, from.kind);
    // The floats are compared byte by byte, so the last bit must survive the decimal text. The odd
    // field is left out of the comparisons because its type is written without a value.
    EXPECT_EQ(std::memcmp(&to.scale, &from.scale, 4), 0);
    EXPECT_EQ(std::memcmp(&to.at2, &from.at2, 8), 0);
    EXPECT_EQ(std::memcmp(&to.at3, &from.at3, 12), 0);
    EXPECT_EQ(std::memcmp(to.at4, from.at4, 16), 0);
    EXPECT_EQ(to.on, true);
    EXPECT_EQ(to.count, from.count);
    EXPECT_EQ(to.offset, from.offset);
    EXPECT_EQ(to.entity, from.entity);
    EXPECT_STREQ(to.text, from.text);
    EXPECT_EQ(to.message, from.message);
}

TEST(ES_ArgumentsTest, StoredValuesReadByThePublishedType)
{
    struct Case
    {
        const char* what;
        std::string stored;
        // Looks at the one field the row is about, after the stored text was read into a new
        // function whose fields all started at zero.
        std::function<bool(const AllTypes&)> holds;
    };
    // Worked numbers for the rows: 1e39 is above the largest float, about 3.4e38. 4294967297 is
    // 2^32 + 1, so its low 32 bits are 1. -3.9 loses its fraction towards zero and gives -3.
    // 852689000 is 13011 * 65536 + 104, type in the high half and index in the low one. An
    // argument is matched by name and type text together. The last three rows change the block's
    // name or count instead of the argument, and the huge count must not keep the one present
    // entry from being read.
    const Case cases[] = {
        {"an enumeration reads its integer whatever its type text", One("Kind", "CrateType::Value", "3"),
         [](const AllTypes& f) { return f.kind == 3; }},
        {"an enumeration stored under another type text is another argument", One("Kind", "int32", "3"),
         [](const AllTypes& f) { return f.kind == 0; }},
        {"a bool stored as 1 reads false", One("On", "bool", "1"), [](const AllTypes& f) { return !f.on; }},
        {"a float beyond the float range reads 0", One("Scale", "float32", "1e39"),
         [](const AllTypes& f) { return f.scale == 0.0f; }},
        {"a float from an integer", One("Scale", "float32", "2"), [](const AllTypes& f) { return f.scale == 2.0f; }},
        {"a vector component beyond range reads 0, the others kept",
         One("Point", "XVector3f", "{\"x\":-1e39,\"y\":2,\"w\":9}"),
         [](const AllTypes& f) { return f.at3.x == 0.0f && f.at3.y == 2.0f && f.at3.z == 0.0f; }},
        {"an XVector3f is not applied to the XVector2f of the same name", One("Position", "XVector3f", "{\"x\":4,\"y\":5}"),
         [](const AllTypes& f) { return f.at2.x == 0.0f && f.at2.y == 0.0f; }},
        {"an integer row truncates a fraction", One("Offset", "int32", "-3.9"),
         [](const AllTypes& f) { return f.offset == -3; }},
        {"an integer row takes the low 32 bits", One("Count", "uint32", "4294967297"),
         [](const AllTypes& f) { return f.count == 1u; }},
        {"a string where an integer belongs reads 0", One("Count", "uint32", "\"12\""),
         [](const AllTypes& f) { return f.count == 0u; }},
        {"an XID is the packed id", One("Entity", "XID", "852689000"),
         [](const AllTypes& f) { return f.entity.GetFull() == 852689000u; }},
        {"a number where a string belongs reads empty", One("Text", "XString", "5"),
         [](const AllTypes& f) { return std::strcmp(f.text, "") == 0; }},
        {"an unknown type keeps its default", One("Odd", "SomethingElse", "5"),
         [](const AllTypes& f) { return f.odd == 0; }},
        {"arguments under another name than the function's read nothing",
         "{\"All Type\":{\"MetaDataCount\":1," + EventTestKit::Argument(0, "Count", "uint32", "5") + "}}",
         [](const AllTypes& f) { return f.count == 0u; }},
        {"a count beyond the entries reads those present",
         "{\"All Types\":{\"MetaDataCount\":4000000000," + EventTestKit::Argument(0, "Count", "uint32", "5") + "}}",
         [](const AllTypes& f) { return f.count == 5u; }},
        {"a negative count reads nothing",
         "{\"All Types\":{\"MetaDataCount\":-1," + EventTestKit::Argument(0, "Count", "uint32", "5") + "}}",
         [](const AllTypes& f) { return f.count == 0u; }},
    };
    for (const Case& c : cases)
    {
        // A new function for each row, so no value read by an earlier row can satisfy a later one.
        AllTypes function;
        ReadInto(function, c.stored);
        EXPECT_TRUE(c.holds(function)) << c.what;
    }
}

TEST(ES_ArgumentsTest, AnUnknownTypeIsWrittenWithoutAValue)
{
    AllTypes function;
    Json::Value block(Json::objectValue);
    ASSERT_TRUE(function.SerialiseOut(block));
    // Entries count from 0, so index 11 is the twelfth and last argument. It still takes up a
    // place in the count of 12, which keeps the numbering of the entries whole.
    const Json::Value& odd = block["All Types"]["MetaData[11]"]["ES_GenericArg"];
    EXPECT_EQ(block["All Types"]["MetaDataCount"].asInt(), 12);
    EXPECT_EQ(odd["m_Name"].asString(), "Odd");
    EXPECT_EQ(odd["m_Size"].asUInt(), 4u);
    EXPECT_FALSE(odd.isMember("value"));
    EXPECT_TRUE(block["All Types"]["MetaData[0]"]["ES_GenericArg"]["m_bIsEnum"].asBool());
}

// The stored id's type is not trusted: a crate spawner keeps its own type and takes the index.
TEST(ES_SpawnerFunctionTest, TheStoredIdGivesOnlyTheIndex)
{
    // The id is packed as type * 65536 + index. 853082119 is 13017 * 65536 + 7: the spawner takes
    // the 7, keeps 13019 and ends with 853213191. A missing id and one stored as a string both
    // leave index 0.
    const struct
    {
        const char* stored;
        uint32_t full;
    } cases[] = {
        {"{}", XID(13019, 0).GetFull()},
        {"{\"ES_SpawnerFunction\":{\"m_SpawnedEntityXID\":853213189}}", XID(13019, 5).GetFull()},  // 13019:5
        {"{\"ES_SpawnerFunction\":{\"m_SpawnedEntityXID\":853082119}}", XID(13019, 7).GetFull()},  // 13017:7
        {"{\"ES_SpawnerFunction\":{\"m_SpawnedEntityXID\":\"5\"}}", XID(13019, 0).GetFull()},
    };
    for (const auto& c : cases)
    {
        CrateLikeSpawner spawner;
        ReadInto(spawner, c.stored);
        EXPECT_EQ(spawner.GetSpawnedEntityXID().GetFull(), c.full) << c.stored;
        // Spawn of this class returns null, and Run is expected to report that as false.
        EXPECT_FALSE(spawner.Run());
    }
}

TEST(ES_SpawnerFunctionTest, DrawnIdsGoBackToThePoolWithTheSpawner)
{
    // The pools are shared by the whole process, and the indexes 1 and 2 expected below need a
    // crate pool with nothing taken.
    ES_EntityManager::InitialisePools();
    XUID* crates = ES_EntityManager::Find(ES_EntityManager::kType_Crate);
    ASSERT_NE(crates, nullptr);
    {
        // The inner scope ends the spawners' lives before the pool is checked, since the indexes
        // come back on destruction.
        CrateLikeSpawner a;
        a.AllocateIDs();
        CrateLikeSpawner b;
        b.AllocateIDs();
        EXPECT_EQ(a.GetSpawnedEntityXID(), XID(13019, 1));
        EXPECT_EQ(b.GetSpawnedEntityXID(), XID(13019, 2));
        // The copy gets index 2 from the stored id without drawing one, so for a moment b and the
        // copy both name 13019:2. Index 2 must be free once both are gone.
        CrateLikeSpawner copy;
        RoundTrip(b, copy);
        EXPECT_EQ(copy.GetSpawnedEntityXID(), XID(13019, 2));
    }
    EXPECT_FALSE(crates->IsIDUsed(1));
    EXPECT_FALSE(crates->IsIDUsed(2));
}
} // namespace
