// The parse helper every world reader uses: a copy of the text, the nesting limit, errors with
// their offsets, and the indexed members that arrays of world JSON are written as.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Json/WSJsonDocument.h"
#include "WorldSystem/Json/WSJsonIndexed.h"

namespace
{
// The brackets close straight after the last one opens, so the number of nested levels is exactly
// the depth: Nested(3, '[', ']') gives [[[]]].
std::string Nested(unsigned depth, char open, char close)
{
    return std::string(depth, open) + std::string(depth, close);
}

TEST(WSJsonDocumentTest, ParsesACopyOfTheBytes)
{
    std::string text = R"({"a": [1, 2.5, "x"], "b": {"c": null}})";
    WSJsonDocument document;
    ASSERT_TRUE(document.Parse(text.data(), text.size()));
    text.assign(text.size(), ' '); // the document owns its own copy
    const rapidjson::Value& root = document.GetRoot();
    ASSERT_TRUE(root.IsObject());
    EXPECT_EQ(root["a"][1].GetDouble(), 2.5);
    EXPECT_STREQ(WSJson::asCString(root["a"][2]), "x");
    EXPECT_EQ(document.GetErrorCode(), 0);
}

TEST(WSJsonDocumentTest, TextEndsAtTheGivenLengthOrAZeroByte)
{
    // The object takes 8 bytes, then come the zero byte and 7 more. sizeof also counts the
    // literal's own terminator, so the call below passes 16 bytes and the parse has to stop by
    // itself at byte 8.
    const char bytes[] = "{\"a\": 1}\0garbage";
    WSJsonDocument document;
    EXPECT_TRUE(document.Parse(bytes, sizeof(bytes) - 1));
    // Five bytes end just after the colon, before any value.
    EXPECT_FALSE(document.Parse(bytes, 5)); // cut inside the object
    // The failed parse leaves a null root; the object from the successful parse before it is gone.
    EXPECT_TRUE(document.GetRoot().IsNull());
    EXPECT_FALSE(document.Parse(nullptr, 0));
    EXPECT_EQ(document.GetErrorCode(), rapidjson::kParseErrorDocumentEmpty);
}

TEST(WSJsonDocumentTest, ErrorsKeepTheirCodeAndOffset)
{
    WSJsonDocument document;
    EXPECT_FALSE(document.Parse("{\"a\": tru}"));
    EXPECT_EQ(document.GetErrorCode(), rapidjson::kParseErrorValueInvalid);
    // Counted from zero, the t of the literal is at 6 and the closing brace at 9, where an e was
    // needed.
    EXPECT_EQ(document.GetErrorOffset(), 9u); // where the literal stopped matching
    EXPECT_TRUE(document.Parse("[1]")); // a later parse starts afresh
    EXPECT_EQ(document.GetErrorCode(), 0);
    EXPECT_EQ(document.GetErrorOffset(), 0u);
}

TEST(WSJsonDocumentTest, NestingIsLimitedTo256Levels)
{
    WSJsonDocument document;
    EXPECT_TRUE(document.Parse(Nested(256, '[', ']').c_str()));
    EXPECT_FALSE(document.Parse(Nested(257, '[', ']').c_str()));
    // RapidJSON gives this code when the handler stops the parse, so the text itself is not
    // reported as malformed.
    EXPECT_EQ(document.GetErrorCode(), rapidjson::kParseErrorTermination);
    // Objects count toward the same limit as arrays: 257 of them around a plain 0 are one too
    // many.
    std::string objects;
    for (int i = 0; i < 257; ++i)
        objects += "{\"k\":";
    objects += "0" + std::string(257, '}');
    EXPECT_FALSE(document.Parse(objects.c_str()));
    // Far past the limit the parse fails the same way, without recursing per level.
    EXPECT_FALSE(document.Parse(Nested(200000, '[', ']').c_str()));
    // A parse stopped by the limit leaves the document usable for the next text.
    EXPECT_TRUE(document.Parse(Nested(256, '[', ']').c_str()));
}

TEST(WSJsonDocumentTest, AFreshDocumentOwnsItsPool)
{
    std::unique_ptr<rapidjson::Document> copy = WSJsonDocument::NewDocument();
    ASSERT_NE(copy, nullptr);
    {
        // The source dies at the end of this scope, before the copy is read. A copy that still
        // pointed into the source's memory would be reading freed values below.
        WSJsonDocument source;
        ASSERT_TRUE(source.Parse(R"({"deep": {"list": ["text", 1]}})"));
        copy->CopyFrom(source.GetRoot(), copy->GetAllocator());
    }
    EXPECT_STREQ((*copy)["deep"]["list"][0].GetString(), "text");
}

// Gives only the index numbers, in the order IndexedMembers returns them. The member values are
// not handed out because the parsed document ends with this function.
std::vector<uint32_t> Indices(const char* json, const char* prefix, uint32_t count)
{
    WSJsonDocument document;
    EXPECT_TRUE(document.Parse(json)) << json;
    std::vector<uint32_t> indices;
    for (const WSJson::IndexedMember& member : WSJson::IndexedMembers(document.GetRoot(), prefix, "]", count))
        indices.push_back(member.index);
    return indices;
}

TEST(WSJsonIndexedTest, OnlyPresentMembersBelowTheCountInAscendingOrder)
{
    // The count is exclusive, so with 6 the index 5 is kept and 12 is dropped. The text has them
    // as 5, 0, 12, 3; the result is sorted.
    EXPECT_EQ(Indices(R"({"N_[5]": 1, "N_[0]": 2, "N_[12]": 3, "N_[3]": 4})", "N_[", 6),
              (std::vector<uint32_t>{0, 3, 5}));
    // The last index equal to the count is out, and 4294967296 is 2^32, which must not wrap round
    // to index 0 and be taken as present.
    EXPECT_EQ(Indices(R"({"N_[4294967294]": 1, "N_[4294967295]": 2, "N_[4294967296]": 3})", "N_[", 4294967295u),
              (std::vector<uint32_t>{4294967294u}));
    // A count of 10 would admit these numbers, so each name fails by its spelling: a leading zero,
    // a sign, no digits, a stray character, no closing bracket, another prefix, a space.
    EXPECT_EQ(Indices(R"({"N_[01]": 1, "N_[-1]": 2, "N_[]": 3, "N_[1x]": 4, "N_[1": 5, "M_[1]": 6, "N_[ 1]": 7})",
                      "N_[", 10),
              std::vector<uint32_t>{});
    EXPECT_EQ(Indices(R"({"N_[0]": 1})", "N_[", 0), std::vector<uint32_t>{});
    // A root that is not an object has no members to look through and gives an empty list.
    EXPECT_EQ(Indices(R"([1, 2])", "N_[", 10), std::vector<uint32_t>{});
}

TEST(WSJsonIndexedTest, ARepeatedNameGivesItsFirstMember)
{
    WSJsonDocument document;
    ASSERT_TRUE(document.Parse(R"({"T_[2]": "first", "T_[1]": "one", "T_[2]": "second"})"));
    const std::vector<WSJson::IndexedMember> members =
        WSJson::IndexedMembers(document.GetRoot(), "T_[", "]", 3);
    ASSERT_EQ(members.size(), 2u);
    // Sorting by index puts "one" ahead of "first", although its member comes later in the text.
    EXPECT_STREQ(members[0].value->GetString(), "one");
    EXPECT_STREQ(members[1].value->GetString(), "first");
}
} // namespace
