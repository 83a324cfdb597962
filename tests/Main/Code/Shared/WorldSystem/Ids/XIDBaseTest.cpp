// The identified-object root: its ids, its shared operations and its "WSIDBase" block, read with
// rapidjson from what jsoncpp wrote.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <json/json.h>
#include <rapidjson/document.h>

#include "WorldSystem/Ids/XIDBase.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"

namespace
{
// A JSON text as jsoncpp writes it, on one line.
std::string WriteCompact(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    // An empty indentation makes jsoncpp leave out line breaks and padding, which the exact text
    // comparisons below rely on.
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

// Returns a copy of the id, since the object that holds it dies with the call. The checks are
// EXPECT because ASSERT cannot be used in a function that returns a value.
XID ReadID(const char* text)
{
    rapidjson::Document document;
    document.Parse(text);
    EXPECT_FALSE(document.HasParseError()) << text;
    XIDBase object;
    // Starting from a nonzero id lets a case that expects 0 tell a stored 0 from an id left
    // untouched.
    object.SetID(XID(1234, 56)); // overwritten by every read
    EXPECT_TRUE(object.SerialiseIn(document));
    return *object.GetID();
}

TEST(XIDBaseTest, BothIdsStartAtZero)
{
    XIDBase object;
    EXPECT_EQ(object.GetID()->GetFull(), 0u);
    EXPECT_EQ(object.GetLinkID()->GetFull(), 0u);
    EXPECT_STREQ(object.GetName(), "");
    EXPECT_FALSE(object.IsSelected());
}

TEST(XIDBaseTest, ComparesAndCopiesIds)
{
    XIDBase a;
    XIDBase b;
    a.SetID(XID(2012, 3));
    b.SetID(XID(2002, 7));
    // Only the index halves count here: 3 is less than 7, although type 2012 makes the full value
    // of a the larger one.
    EXPECT_TRUE(a.IsIndexLess(b));
    EXPECT_FALSE(a.IsIndexGreater(b));
    EXPECT_TRUE(a.IsNotEqual(b));
    b.SetID(XID(2002, 3)); // same index, other type
    EXPECT_FALSE(a.IsIndexLess(b));
    EXPECT_FALSE(a.IsIndexGreater(b));
    EXPECT_FALSE(a.IsEqual(b));
    b.CopyIDFrom(a);
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_EQ(b.GetType(), 2012);

    a.SetLinkID(XID(2011, 9));
    // The clone belongs to the caller, so the unique_ptr deletes it. Both ids travel with it.
    std::unique_ptr<XIDBase> copy(a.Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(*copy->GetID(), XID(2012, 3));
    EXPECT_EQ(*copy->GetLinkID(), XID(2011, 9));
    EXPECT_FALSE(copy->IsDescendantOf(&a));
}

TEST(XIDBaseTest, TypeNameComesFromTheRegistry)
{
    XIDBase object;
    object.SetID(XID(2014, 1));
    EXPECT_STREQ(object.GetTypeName(), "WS_TYPE_NODE_BRANCH");
    // This test has no fixture to clean up after it, so it shuts the registry down itself.
    XID_TypeIDSystem::Shutdown();
}

TEST(XIDBaseTest, ReadingsOfTheIdBlock)
{
    struct ReadCase
    {
        const char* json;
        uint32_t expected;
    };
    // The type sits in the upper 16 bits, so 1048581 is 16 * 65536 + 5: legacy type 16 becomes
    // 2012 and index 5 is kept. A missing or mistyped member reads as 0, and so does 4294967296,
    // which needs a 33rd bit. -1 keeps its bit pattern, giving type 65535, which is no legacy
    // number.
    const ReadCase cases[] = {
        {R"({})", 0},
        {R"({"other": 5})", 0},
        {R"([1, 2])", 0},
        {R"({"WSIDBase": 7})", 0},
        {R"({"WSIDBase": {}})", 0},
        {R"({"WSIDBase": {"m_ID": "7"}})", 0},
        {R"({"WSIDBase": {"m_ID": true}})", 0},
        {R"({"WSIDBase": {"m_ID": null}})", 0},
        {R"({"WSIDBase": {"m_ID": -1}})", 0xFFFFFFFFu},
        {R"({"WSIDBase": {"m_ID": 4294967296}})", 0},
        // The double 1.5 reads as the accessor gives it, 1: type half 0 maps to 0 and keeps index 1.
        {R"({"WSIDBase": {"m_ID": 1.5}})", 1},
        {R"({"WSIDBase": {"m_ID": 1048581}})", (2012u << 16) | 5u},   // legacy 16
        {R"({"WSIDBase": {"m_ID": 131079}})", (1002u << 16) | 7u},    // legacy 2
        {R"({"WSIDBase": {"m_ID": 1900545}})", 1u},                   // 29 maps to 0
        {R"({"WSIDBase": {"m_ID": 132317186}})", (2019u << 16) | 2u}, // stays 2019
        {R"({"WSIDBase": {"m_ID": 1507329}})", (2020u << 16) | 1u},   // legacy 23
    };
    for (const ReadCase& c : cases)
        EXPECT_EQ(ReadID(c.json).GetFull(), c.expected) << c.json;
}

TEST(XIDBaseTest, WritesAnUnsignedThatReadsBack)
{
    XIDBase written;
    written.SetID(XID(2012, 5));
    Json::Value node(Json::objectValue);
    node["WS_SGNodeBase"]["m_Tier"] = 2;
    ASSERT_TRUE(written.SerialiseOut(node));
    EXPECT_TRUE(node["WSIDBase"]["m_ID"].isUInt());
    // 2012 * 65536 + 5 is 131858437.
    EXPECT_EQ(WriteCompact(node["WSIDBase"]), R"({"m_ID":131858437})");
    EXPECT_EQ(node["WS_SGNodeBase"]["m_Tier"].asInt(), 2); // the other blocks stay

    // The round trip holds because type 2012 lies above the legacy numbers, so reading does not
    // remap it.
    EXPECT_EQ(ReadID(WriteCompact(node).c_str()), XID(2012, 5));

    // The highest id writes as an unsigned, not as -1.
    written.SetID(XID(0xFFFF, 0xFFFF));
    ASSERT_TRUE(written.SerialiseOut(node));
    EXPECT_EQ(WriteCompact(node["WSIDBase"]), R"({"m_ID":4294967295})");
}

TEST(XIDBaseTest, WritingIntoAValueThatHoldsNoMembersFails)
{
    XIDBase written;
    written.SetID(XID(2012, 5));
    Json::Value array(Json::arrayValue);
    EXPECT_FALSE(written.SerialiseOut(array));
    // A null value can still become an object and is accepted, while an array is refused. Inside
    // an object, a block that is not itself an object, such as the 3 below, is replaced.
    Json::Value null;
    EXPECT_TRUE(written.SerialiseOut(null));
    Json::Value stale(Json::objectValue);
    stale["WSIDBase"] = 3;
    EXPECT_TRUE(written.SerialiseOut(stale));
    EXPECT_EQ(stale["WSIDBase"]["m_ID"].asUInt(), XID(2012, 5).GetFull());
}
} // namespace
