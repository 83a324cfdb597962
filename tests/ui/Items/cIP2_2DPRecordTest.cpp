// The item's record in a scene file: what is written reads back as it was (but for the states a
// file never carries), and a short, damaged or mistyped record still reads into a whole item.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <json/value.h>
#include <json/writer.h>
#include <rapidjson/document.h>

#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
rapidjson::Document Parse(const std::string& text)
{
    rapidjson::Document document;
    document.Parse(text.c_str());
    EXPECT_FALSE(document.HasParseError()) << text;
    return document;
}

// GetString may give a null pointer, from which a std::string must not be built; null and empty
// text count as the same here.
std::string Text(const cIPB_String& text)
{
    return text.GetString() != nullptr ? text.GetString() : "";
}

// What the record of an item reads into a fresh item.
void RoundTrip(const cIP2_2DP& from, cIP2_2DP& to)
{
    Json::Value record;
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's own
    // checks still run afterwards.
    ASSERT_TRUE(from.SerialiseOut(record));
    Json::StreamWriterBuilder builder;
    const rapidjson::Document read = Parse(Json::writeString(builder, record));
    ASSERT_TRUE(to.SerialiseIn(read));
}
} // namespace

TEST(cIP2_2DPRecordTest, AWrittenItemReadsBackButNeverFocusedNorInvisible)
{
    cIP2_2DP item;
    item.SetID(0x1B5A0007u);
    item.SetName("Panel");
    item.SetRectXYWH(10.5f, -20.0f, 300.0f, 40.0f);
    item.SetScale(2.0f, 0.5f, 1.0f);
    item.SetAngle(45.0f);
    item.SetLayer(3);
    item.SetResID(0x00010002u);
    item.SetSideLocks(1, 2);
    item.SetStyle("Big");
    item.SetClickSound("UI_Click");
    item.SetDialogAction(4);
    item.SetFocusGroup(2);
    item.SetFocusOrder(999);
    item.SetNDSGlobalContext(0x00050001u);
    item.SetNDSDataIndex(-3);
    // These fractions are exact in binary, so the colour can be compared for equality after its
    // way through text.
    const float red[4] = {1.0f, 0.0f, 0.25f, 0.5f};
    item.SetColour(red);
    item.SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Scissorable | cIP2_2DP::kFlag_NeedsOverlay, true);
    // Turned off on purpose: a read that only added bits to those of a fresh item would bring the
    // inherit bit back.
    item.SetFlagBits(cIP2_2DP::kFlag_InheritColour, false);
    item.SetInvisible(true);
    item.SetFocusedFlag(true);

    cIP2_2DP read;
    RoundTrip(item, read);

    EXPECT_EQ(read.GetFullID(), 0x1B5A0007u);
    // No link ID was set on the item; it reads back equal to the full ID.
    EXPECT_EQ(read.GetFullLinkID(), 0x1B5A0007u);
    EXPECT_STREQ(read.GetName(), "Panel");
    EXPECT_EQ(read.GetRect(), (cIP2_Rect{10.5f, -20.0f, 300.0f, 40.0f}));
    EXPECT_EQ(read.GetScale()[0], 2.0f);
    EXPECT_EQ(read.GetScale()[1], 0.5f);
    EXPECT_EQ(read.GetAngle(), 45.0f);
    EXPECT_EQ(read.GetLayer(), 3);
    EXPECT_EQ(read.GetResID(), 0x00010002u);
    EXPECT_EQ(read.GetSideLockX(), 1);
    EXPECT_EQ(read.GetSideLockY(), 2);
    EXPECT_STREQ(read.GetStyle().GetString(), "Big");
    EXPECT_STREQ(read.GetClickSound().GetString(), "UI_Click");
    EXPECT_EQ(read.GetDialogAction(), 4u);
    EXPECT_EQ(read.GetFocusGroup(), 2);
    EXPECT_EQ(read.GetFocusOrder(), 999);
    EXPECT_EQ(read.GetNDSGlobalContext(), 0x00050001u);
    EXPECT_EQ(read.GetNDSDataIndex(), -3);
    EXPECT_TRUE(read.GetColours().Equals(red));
    // Everything but focused and invisible comes back; the reset's own bits are not added.
    const uint32_t expected = item.GetFlags() & ~(cIP2_2DP::kFlag_Focused | cIP2_2DP::kFlag_Invisible);
    EXPECT_EQ(read.GetFlags(), expected);
    // Reading marks all six low dirty bits, so everything they stand for is worked out anew from
    // the values just read.
    EXPECT_EQ(read.GetDirty() & 0x3Fu, 0x3Fu);
}

// -1 is a value of its own and must not be lost on the way, as a missing focus order reads as 0.
TEST(cIP2_2DPRecordTest, AFocusOrderOfMinusOneStaysMinusOne)
{
    cIP2_2DP item;
    ASSERT_EQ(item.GetFocusOrder(), -1);
    cIP2_2DP read;
    // Set to something else first; otherwise the -1 of a fresh item would pass even if the read
    // never touched the field.
    read.SetFocusOrder(5);
    RoundTrip(item, read);
    EXPECT_EQ(read.GetFocusOrder(), -1);
    EXPECT_EQ(read.GetFocusGroup(), -1);
}

// A missing key mostly means zero and not "leave as it was": the old name is wiped and the scale
// becomes 0. The style is an exception and falls back to "Normal", and the click sound keeps what
// it had.
TEST(cIP2_2DPRecordTest, AnEmptyOrDamagedRecordReadsAsZeroesNotAsTheResetDefaults)
{
    // None of these is an item record with members; each must read as an empty one.
    for (const char* text : {"{}", "[]", "7", "null", R"({"general": 3, "flags": "x", "focus": [], "nds": true})"})
    {
        SCOPED_TRACE(text);
        cIP2_2DP item;
        item.SetName("Old");
        // Set beforehand to show that a record without a click sound does not clear the one
        // already there.
        item.SetClickSound("Kept");
        ASSERT_TRUE(item.SerialiseIn(Parse(text)));
        EXPECT_STREQ(item.GetName(), "");
        EXPECT_EQ(item.GetFullID(), 0u);
        EXPECT_EQ(item.GetRect(), (cIP2_Rect{0, 0, 0, 0}));
        EXPECT_EQ(item.GetScale()[0], 0.0f);
        EXPECT_EQ(item.GetLayer(), 0);
        EXPECT_EQ(item.GetFocusGroup(), 0);
        EXPECT_EQ(item.GetFocusOrder(), 0);
        EXPECT_STREQ(item.GetStyle().GetString(), "Normal");
        const float clear[4] = {0, 0, 0, 0};
        EXPECT_TRUE(item.GetColours().Equals(clear));
        // Only the run-time bits survive: active, inherit and the rest are off.
        EXPECT_EQ(item.GetFlags(), 0u);
        EXPECT_STREQ(item.GetClickSound().GetString(), "Kept");
    }
}

// A value of the wrong type never fails the read. A missing or null style is "Normal", but a style
// that is a number reads as empty text; a number given as a string, such as "90" for the angle,
// reads as 0.
TEST(cIP2_2DPRecordTest, MistypedValuesReadAsTheirTypesEmptyValue)
{
    struct Case
    {
        const char* general;
        const char* style;
        uint32_t resId;
        float angle;
        int32_t layer;
    };
    // 4294967303 is 2^32 + 7, so its low 32 bits leave 7, and -1 becomes 0xFFFFFFFF. The angle
    // 1e300 is beyond the range of a float and becomes infinity, and the layer 12.9 loses its
    // fraction.
    const Case cases[] = {
        {R"("m_Style": null)", "Normal", 0, 0.0f, 0},
        {R"("m_Style": 7)", "", 0, 0.0f, 0},
        {R"("m_Style": "Big")", "Big", 0, 0.0f, 0},
        {R"("m_ResID": "12", "m_Angle": "90", "m_Layer": {})", "Normal", 0, 0.0f, 0},
        // An integer too wide is cut to its low 32 bits; any number is a float; a layer below
        // the first is the first.
        {R"("m_ResID": 4294967303, "m_Angle": 3, "m_Layer": -2)", "Normal", 7, 3.0f, 0},
        {R"("m_ResID": -1, "m_Angle": 1e300, "m_Layer": 12.9)", "Normal", 0xFFFFFFFFu, HUGE_VALF, 12},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.general);
        cIP2_2DP item;
        ASSERT_TRUE(item.SerialiseIn(Parse(std::string(R"({"general": {)") + c.general + "}}")));
        EXPECT_EQ(Text(item.GetStyle()), c.style);
        EXPECT_EQ(item.GetResID(), c.resId);
        EXPECT_EQ(item.GetAngle(), c.angle);
        EXPECT_EQ(item.GetLayer(), c.layer);
    }
}

TEST(cIP2_2DPRecordTest, OnlyTheLiteralTrueSetsAFlagAndTheRunTimeBitsStay)
{
    cIP2_2DP item;
    // Generated and clipping survive the read, while selected, set along with them, is gone
    // afterwards.
    item.SetFlagBits(cIP2_2DP::kFlag_Generated | cIP2_2DP::kFlag_Clipping | cIP2_2DP::kFlag_Selected, true);
    // The number 1 and the text "true" do not count as true. Focused, invisible and the anchor are
    // literally true here and still add no bit, so active is the only one gained from the file.
    ASSERT_TRUE(item.SerialiseIn(Parse(R"({"flags": {"m_bClickable": 1, "m_bFocusable": "true", "m_bActive": true,
        "m_bFocused": true, "m_bInvisible": true, "m_bAnchorX": true}})")));
    EXPECT_EQ(item.GetFlags(), cIP2_2DP::kFlag_Active | cIP2_2DP::kFlag_Generated | cIP2_2DP::kFlag_Clipping);
}

TEST(cIP2_2DPRecordTest, AParentIDInTheSceneRelinksTheItemButItsOwnIDDoesNot)
{
    // The items are declared after the scene and are destroyed before it, so both are taken out by
    // hand at the end.
    cIP2_2DScene scene;
    cIP2_2DP parent;
    cIP2_2DP item;
    parent.SetID(0x1B5A0001u);
    scene.AddItem(&parent);
    scene.AddItem(&item);

    // 458883074 is 0x1B5A0002, given here both as the item's ID and as its parent's. An item
    // cannot be its own parent, so the parent ID is dropped to 0 and not kept for later.
    ASSERT_TRUE(item.SerialiseIn(Parse(R"({"general": {"m_id": 458883074, "m_ParentID": 458883074}})")));
    EXPECT_EQ(item.GetFullID(), 0x1B5A0002u);
    EXPECT_EQ(item.GetParent(), nullptr);
    EXPECT_EQ(item.GetParentID(), 0u);

    // One less, 458883073, is 0x1B5A0001, the parent already in the scene, so the pointer is set
    // during the read itself.
    ASSERT_TRUE(item.SerialiseIn(Parse(R"({"general": {"m_id": 458883074, "m_ParentID": 458883073}})")));
    EXPECT_EQ(item.GetParent(), &parent);
    EXPECT_EQ(item.GetParentID(), 0x1B5A0001u);

    // A parent listed later in the file: the ID is kept until that item exists.
    ASSERT_TRUE(item.SerialiseIn(Parse(R"({"general": {"m_id": 458883074, "m_ParentID": 458883081}})")));
    // The item sat under parent until this read. An ID that nobody has yet still takes it out from
    // there, and only the number 0x1B5A0009 remains.
    EXPECT_EQ(item.GetParent(), nullptr);
    EXPECT_EQ(item.GetParentID(), 0x1B5A0009u);
    scene.RemoveItem(&item);
    scene.RemoveItem(&parent);
}
