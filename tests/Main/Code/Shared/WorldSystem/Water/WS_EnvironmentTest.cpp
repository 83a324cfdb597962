// The environment as world and theme documents give it: a table of "WS_Environment" blocks, the
// background objects, the baked level's section cut at every length.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "Main/Code/Shared/WorldSystem/Nodes/NodeTestKit.h"
#include "WorldSystem/Water/WS_Environment.h"
#include "XBase/HuxPtr.h"
#include "XBase/XMemoryStream.h"

using namespace NodeTest;

namespace
{
// Reads as many floats as the list holds, starting at the address of x, so three values given for
// a four-part vector leave its w unchecked.
void ExpectVector(const float* got, std::initializer_list<float> want)
{
    int i = 0;
    for (float w : want)
    {
        EXPECT_EQ(Bits(got[i]), Bits(w)) << "component " << i;
        ++i;
    }
}

// The state of an object that no entry filled: hidden, at the origin with w 1, and at scale 1
// rather than 0.
void ExpectResetObject(const BackgroundObject& o)
{
    EXPECT_STREQ(o.m_MeshName, "Silhouette");
    EXPECT_FALSE(o.m_bVisible);
    ExpectVector(&o.m_Position.x, {0.0f, 0.0f, 0.0f, 1.0f});
    ExpectVector(&o.m_DefaultScale.x, {1.0f, 1.0f, 1.0f});
}

// A block that sets a vector and every scalar away from its key-absent value, as a world read
// before the one under test.
const char* kEarlier = R"({"WS_Environment": {"m_LightPos": {"x": 7, "y": 8, "z": 9},
    "m_FogColor": {"x": 0.5, "y": 0.25, "z": 1}, "m_SpecularMult": 3, "m_MinWindModifier": 0.25,
    "m_SkyboxName": "Sky2", "m_FishtankName": "Tank2", "m_WindSpecksName": "Specks2",
    "m_BackgroundObjects": {"maxBackgroundObjects": 1,
        "m_BackgroundObject[0]": {"BackgroundObject": {"m_MeshName": "Hill", "m_bVisible": true}}}}})";

// One row: the JSON is read over an environment that has already read kEarlier, and check looks at
// what the two reads leave behind.
struct EnvCase
{
    const char* what;
    const char* json;
    std::function<void(const WS_Environment&)> check;
};

// Because kEarlier is read first, a result such as 7, 8, 9 or "Sky2" means the second read left
// the value alone, while a default means it wrote one.
std::vector<EnvCase> Cases()
{
    return {
        {"no m_LightPos keeps it, no m_SpecularMult gives 0", R"({"WS_Environment": {}})",
         [](const WS_Environment& e) {
             // 7, 8, 9 comes from kEarlier; a freshly made environment would have 50000, 100000,
             // -100000.
             ExpectVector(&e.m_LightPos.x, {7, 8, 9});
             // An absent key does not bring back the constructed value: the multiplier goes from 3
             // to 0, not to the 0.5 a new environment starts with.
             EXPECT_EQ(Bits(e.m_SpecularMult), Bits(0.0f));
             EXPECT_EQ(Bits(e.m_FogEnd), Bits(0.0f));
         }},
        {"m_MinWindModifier absent is 0.5", R"({"WS_Environment": {}})",
         [](const WS_Environment& e) { EXPECT_EQ(Bits(e.m_MinWindModifier), Bits(0.5f)); }},
        {"m_MinWindModifier a string is 0", R"({"WS_Environment": {"m_MinWindModifier": "0.7"}})",
         [](const WS_Environment& e) { EXPECT_EQ(Bits(e.m_MinWindModifier), Bits(0.0f)); }},
        {"an integer scalar", R"({"WS_Environment": {"m_SpecularExp": 12}})",
         [](const WS_Environment& e) { EXPECT_EQ(Bits(e.m_SpecularExp), Bits(12.0f)); }},
        {"m_SkyboxName a number is empty", R"({"WS_Environment": {"m_SkyboxName": 4}})",
         [](const WS_Environment& e) { EXPECT_STREQ(e.m_SkyboxName, ""); }},
        {"names absent", R"({"WS_Environment": {}})",
         [](const WS_Environment& e) {
             EXPECT_STREQ(e.m_SkyboxName, "Skybox");
             // Absent gives an empty name here, though a new environment says "FishTank". The
             // other two names fall back to real defaults.
             EXPECT_STREQ(e.m_FishtankName, "");
             EXPECT_STREQ(e.m_WindSpecksName, "WindSpecks");
         }},
        {"m_LightPos with only x", R"({"WS_Environment": {"m_LightPos": {"x": 1}}})",
         [](const WS_Environment& e) { ExpectVector(&e.m_LightPos.x, {1, 0, 0}); }},
        {"m_LightPos a number", R"({"WS_Environment": {"m_LightPos": 5}})",
         [](const WS_Environment& e) { ExpectVector(&e.m_LightPos.x, {0, 0, 0}); }},
        {"m_LightPos null keeps it", R"({"WS_Environment": {"m_LightPos": null}})",
         [](const WS_Environment& e) { ExpectVector(&e.m_LightPos.x, {7, 8, 9}); }},
        {"a wave vector takes w", R"({"WS_Environment": {"m_WaveSpeed": {"x": 1, "y": 2.5, "z": "3", "w": -4}}})",
         [](const WS_Environment& e) { ExpectVector(&e.m_WaveSpeed.x, {1, 2.5f, 0, -4}); }},
        {"two objects with only entry 0",
         R"({"WS_Environment": {"m_BackgroundObjects": {"maxBackgroundObjects": 2,
             "m_BackgroundObject[0]": {"BackgroundObject": {"m_MeshName": "Tower",
                 "m_DefaultPosition": {"x": 10, "y": -20}, "m_DefaultScale": {"x": 2}, "m_bVisible": true}}}}})",
         [](const WS_Environment& e) {
             const BackgroundObject& o = e.GetBackgroundObject(0);
             EXPECT_STREQ(o.m_MeshName, "Tower");
             EXPECT_TRUE(o.m_bVisible);
             // The JSON key is m_DefaultPosition but the value lands in m_Position. The missing z
             // becomes 0 and w stays 1.
             ExpectVector(&o.m_Position.x, {10, -20, 0, 1});
             // Missing scale parts become 1, unlike missing position parts, so the object is not
             // flattened.
             ExpectVector(&o.m_DefaultScale.x, {2, 1, 1});
             // Entry 1 is within the count but has no block, and entries 2 and 3 are past the
             // count; all three end up in the reset state.
             for (uint32_t i = 1; i < 4; ++i)
                 ExpectResetObject(e.GetBackgroundObject(i));
         }},
        {"an entry without BackgroundObject",
         R"({"WS_Environment": {"m_BackgroundObjects": {"maxBackgroundObjects": 1, "m_BackgroundObject[0]": {}}}})",
         [](const WS_Environment& e) { ExpectResetObject(e.GetBackgroundObject(0)); }},
        {"m_bVisible 1 leaves it hidden",
         R"({"WS_Environment": {"m_BackgroundObjects": {"maxBackgroundObjects": 1,
             "m_BackgroundObject[0]": {"BackgroundObject": {"m_bVisible": 1, "m_MeshName": 2}}}}})",
         [](const WS_Environment& e) {
             // Only a JSON true shows the object; the number 1 does not count as true.
             EXPECT_FALSE(e.GetBackgroundObject(0).m_bVisible);
             // A name of the wrong type gives an empty string, while an absent name would give
             // "Silhouette".
             EXPECT_STREQ(e.GetBackgroundObject(0).m_MeshName, "");
         }},
        {"no maxBackgroundObjects resets all four",
         R"({"WS_Environment": {"m_BackgroundObjects": {
             "m_BackgroundObject[0]": {"BackgroundObject": {"m_MeshName": "Tower"}}}}})",
         [](const WS_Environment& e) { ExpectResetObject(e.GetBackgroundObject(0)); }},
        {"ten objects read four, the fifth entry ignored",
         R"({"WS_Environment": {"m_BackgroundObjects": {"maxBackgroundObjects": 10,
             "m_BackgroundObject[3]": {"BackgroundObject": {"m_MeshName": "Four"}},
             "m_BackgroundObject[4]": {"BackgroundObject": {"m_MeshName": "Five"}}}}})",
         [](const WS_Environment& e) {
             // The count of ten is cut to the four slots that exist, so index 3 is the last entry
             // read.
             EXPECT_STREQ(e.GetBackgroundObject(3).m_MeshName, "Four");
             // The "Hill" that kEarlier put here is gone: a slot within the count but without an
             // entry is reset, not kept.
             ExpectResetObject(e.GetBackgroundObject(0));
         }},
        {"a negative count reads none",
         R"({"WS_Environment": {"m_BackgroundObjects": {"maxBackgroundObjects": -3,
             "m_BackgroundObject[0]": {"BackgroundObject": {"m_MeshName": "Tower"}}}}})",
         [](const WS_Environment& e) { ExpectResetObject(e.GetBackgroundObject(0)); }},
        {"a null WS_Environment changes nothing", R"({"WS_Environment": null})",
         [](const WS_Environment& e) {
             // 3, "Sky2" and the visible "Hill" are all kEarlier's values, so a null block is
             // treated like a missing one and not like an empty one.
             EXPECT_EQ(Bits(e.m_SpecularMult), Bits(3.0f));
             EXPECT_STREQ(e.m_SkyboxName, "Sky2");
             EXPECT_STREQ(e.GetBackgroundObject(0).m_MeshName, "Hill");
             EXPECT_TRUE(e.GetBackgroundObject(0).m_bVisible);
         }},
        {"no WS_Environment changes nothing", R"({"World": {}})",
         [](const WS_Environment& e) { EXPECT_EQ(Bits(e.m_MinWindModifier), Bits(0.25f)); }},
        {"a number resets scalars and names, keeps vectors", R"({"WS_Environment": 3})",
         [](const WS_Environment& e) {
             // A block that is a number is still read, but no key is found in it. Every value
             // therefore takes its key-absent result: vectors keep 7, 8, 9, and scalars and names
             // go to their defaults.
             ExpectVector(&e.m_LightPos.x, {7, 8, 9});
             ExpectVector(&e.m_FogColor.x, {0.5f, 0.25f, 1});
             EXPECT_EQ(Bits(e.m_SpecularMult), Bits(0.0f));
             EXPECT_EQ(Bits(e.m_MinWindModifier), Bits(0.5f));
             EXPECT_STREQ(e.m_FishtankName, "");
             EXPECT_STREQ(e.m_SkyboxName, "Skybox");
             EXPECT_STREQ(e.m_WindSpecksName, "WindSpecks");
             // The background objects are reset as well, so kEarlier's "Hill" does not survive.
             for (uint32_t i = 0; i < 4; ++i)
                 ExpectResetObject(e.GetBackgroundObject(i));
         }},
    };
}

// Adds nothing to WorldNodes; it gives these tests a group name of their own on the same set-up.
class Environment : public WorldNodes
{
};
} // namespace

// What the constructor alone leaves. Several values differ from what reading an empty block gives,
// for example m_SpecularMult at 0.5 here against 0 there.
TEST_F(Environment, TheResetValues)
{
    const WS_Environment e;
    ExpectVector(&e.m_LightPos.x, {50000, 100000, -100000});
    ExpectVector(&e.m_DiffuseColor.x, {0.1f, 0.1f, 0.5f});
    ExpectVector(&e.m_FogColor.x, {0.65f, 0.65f, 0.75f});
    EXPECT_EQ(Bits(e.m_SpecularMult), Bits(0.5f));
    EXPECT_EQ(Bits(e.m_SpecularExp), Bits(15.0f));
    EXPECT_EQ(Bits(e.m_Reflectivity), Bits(0.25f));
    EXPECT_EQ(Bits(e.m_FogEnd), Bits(-10000.0f));
    EXPECT_EQ(Bits(e.m_MinWindModifier), Bits(0.5f));
    EXPECT_STREQ(e.m_FishtankName, "FishTank");
    EXPECT_STREQ(e.m_SkyboxName, "Skybox");
    for (uint32_t i = 0; i < 4; ++i)
        ExpectResetObject(e.GetBackgroundObject(i));
}

TEST_F(Environment, EachBlockReadsAsTabled)
{
    for (const EnvCase& c : Cases())
    {
        SCOPED_TRACE(c.what);
        // A new environment for each row, so no row sees what an earlier one read.
        WS_Environment e;
        // Stops the test if kEarlier cannot be read, since every check below it counts on those
        // values being in place.
        ASSERT_TRUE(e.SerialiseIn(Parse(kEarlier)));
        // True is expected even for rows whose block is null or missing; changing nothing is not a
        // failure.
        EXPECT_TRUE(e.SerialiseIn(Parse(c.json)));
        c.check(e);
    }
}

TEST_F(Environment, TheBakedSectionReadsItsTextAndRefusesALengthPastTheStream)
{
    const std::string text = R"({"WS_Environment": {"m_SpecularExp": 9}})";
    {
        WS_Environment e;
        // The temporary that StreamOf returns lives until the end of the full expression, so the
        // raw pointer from Get stays valid throughout the call.
        EXPECT_TRUE(e.SerialiseInStream(StreamOf(Section(text, static_cast<uint32_t>(text.size()))).Get()));
        EXPECT_EQ(Bits(e.m_SpecularExp), Bits(9.0f));
    }
    // Three bad inputs: a length close to the 32-bit limit, a length one past the text, and a
    // stream of just two bytes. The explicit size 2 keeps the zero byte, where a plain literal
    // would end at it.
    for (const std::string& bytes : {Section(text, 0xFFFFFFF0u), Section(text, static_cast<uint32_t>(text.size()) + 1),
                                     std::string("\x05\x00", 2)})
    {
        WS_Environment e;
        // Starts from known values, so the checks after the refusal can show that nothing was
        // overwritten.
        ASSERT_TRUE(e.SerialiseIn(Parse(kEarlier)));
        EXPECT_FALSE(e.SerialiseInStream(StreamOf(bytes).Get()));
        EXPECT_EQ(Bits(e.m_SpecularMult), Bits(3.0f)) << "unchanged";
        EXPECT_STREQ(e.GetBackgroundObject(0).m_MeshName, "Hill");
    }
    {
        WS_Environment e;
        ASSERT_TRUE(e.SerialiseIn(Parse(kEarlier)));
        // The length given matches this text, so the section itself reads well and the call
        // returns true. Only a bad length makes it return false.
        const std::string broken = "{\"WS_Environment\": {";
        EXPECT_TRUE(e.SerialiseInStream(StreamOf(Section(broken, static_cast<uint32_t>(broken.size()))).Get()));
        EXPECT_EQ(Bits(e.m_SpecularMult), Bits(3.0f)) << "text that does not parse changes nothing";
    }
}
