// Every built step class as a timeline makes it from a record: its type, name and category,
// a record written and read back unchanged, a clone that writes the same record, and a reset
// that brings back the class's defaults.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <json/value.h>
#include <json/writer.h>
#include <rapidjson/document.h>

#include "ui/Animation/cIP2_2DAni.h"
#include "ui/Animation/cIP2_2DEvent.h"

namespace
{
struct Built
{
    uint32_t type;
    const char* name;
    int category;
};

// The rows can stand in any order, since each runs on its own timeline. A row whose number makes
// no step ends the whole test through the fatal check, so the rows after it go unchecked in that
// run.
const Built kBuilt[] = {
    {8009, "cIP2_2DAni_Move", 4},        {8011, "cIP2_2DAni_Rotate", 5},
    {8012, "cIP2_2DAni_Scale", 6},       {8015, "cIP2_2DAni_SetColour", 7},
    {8016, "cIP2_2DAni_SetColourSingle", 7}, {8018, "cIP2_2DAni_SetPos", 4},
    {8019, "cIP2_2DAni_SetRot", 5},      {8020, "cIP2_2DAni_SetScale", 6},
    {8029, "cIP2_2DAni_Saturate", 7},    {8001, "cIP2_2DAni_Activate", 8},
    {8002, "cIP2_2DAni_ActivatePos", 8}, {8027, "cIP2_2DAni_Center", 4},
    {8003, "cIP2_2DAni_Click", 8},       {8026, "cIP2_2DAni_GlobalClickable", 8},
    {8046, "cIP2_2DAni_DirtyData", 8},   {8044, "cIP2_2DAni_Index", 8},
    {8004, "cIP2_2DAni_Colour", 7},      {8005, "cIP2_2DAni_ColourSingle", 7},
    {8010, "cIP2_2DAni_NOP", 8},         {8025, "cIP2_2DAni_Pause", 10},
    {8013, "cIP2_2DAni_Send", 9},        {8021, "cIP2_2DAni_TimeStop", 8},
    {8050, "cIP2_2DAni_SetFlag", 8},     {8017, "cIP2_2DAni_SetParent", 8},
    {8014, "cIP2_2DAni_SetChild", 8},    {8028, "cIP2_2DAni_NavBack", 10},
    {8045, "cIP2_2DAni_CloseTab", 8},    {8048, "cIP2_2DAni_CloseTabOrContinue", 8},
    {8049, "cIP2_2DAni_BlockPlatform", 8}, {8008, "cIP2_2DAni_GotoTime", 8},
    {8007, "cIP2_2DAni_ExtSetTime", 8},  {8040, "cIP2_2DAni_HasVideoFinished", 1},
    {8047, "cIP2_2DAni_HasHuxFinished", 1}, {8041, "cIP2_2DAni_Inactivity", 8},
    {8024, "cIP2_2DAni_PlaySound", 2},   {8030, "cIP2_2DAni_PlayVideo", 1},
    {8039, "cIP2_2DAni_StopVideo", 1},   {8042, "cIP2_2DAni_PlayHuxAni", 1},
    {8043, "cIP2_2DAni_StopHuxAni", 1},  {8023, "cIP2_2DAni_SetBMP", 1},
    {8022, "cIP2_2DAni_SetText", 3},     {8006, "cIP2_2DAni_Exit", 10},
};

// The empty indentation puts the record on one line, and the object keeps its members sorted by
// key, so two records with equal content give equal strings whatever order their keys were written
// in.
std::string Text(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

// The check inside is non-fatal because gtest's fatal ones cannot be used in a function that
// returns a value.
std::string Written(const cIP2_2DAni& step)
{
    Json::Value record;
    EXPECT_TRUE(step.SerialiseOut(record));
    return Text(record);
}
} // namespace

TEST(IP2_AniStepsTest, EachBuiltTypeMakesItsClassWhoseRecordReadsBackAsWritten)
{
    for (const Built& b : kBuilt)
    {
        SCOPED_TRACE(b.name);
        cIP2_2DEvent event;
        cIP2_2DAni* step = event.CreateStep(b.type);
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->GetType(), b.type);
        EXPECT_STREQ(step->GetName(), b.name);
        EXPECT_EQ(step->GetCategory(), b.category);

        // Taken before anything is read in, as the defaults that Reset is held against at the end.
        const std::string fresh = Written(*step);
        Json::Value record;
        step->SerialiseOut(record);
        EXPECT_EQ(record["aniType"].asUInt(), b.type);
        // Every own number written is changed to a value of its own (of its kind), then read back.
        int next = 3;
        // The numbers run on across keys, so two fields swapped on reading show up. An integer
        // stays an integer and a real stays a real, because the comparison is of text. Small whole
        // numbers also pass through a float exactly, where 0.1 would come back with other digits.
        const auto renumber = [&next](Json::Value& value)
        { value = value.type() == Json::realValue ? Json::Value(double(next++)) : Json::Value(next++); };
        for (const std::string& key : record.getMemberNames())
        {
            // The type has to go on naming this class, and the flag has to stay a boolean: the
            // base reader takes a numeric 1 for it as false.
            if (key == "aniType" || key == "m_editor_active")
                continue;
            // A member that is an object holds its numbers one level down, and everything in it is
            // renumbered. Strings and booleans at the top level keep their values.
            if (record[key].isObject())
                for (const std::string& corner : record[key].getMemberNames())
                    renumber(record[key][corner]);
            else if (record[key].isNumeric())
                renumber(record[key]);
        }
        // Steps write through one JSON library and read through another, so the record crosses
        // between them as text.
        rapidjson::Document document;
        document.Parse(Text(record).c_str());
        ASSERT_FALSE(document.HasParseError());
        step->SerialiseIn(document);
        EXPECT_EQ(Written(*step), Text(record));

        // The clone is made after the read, so one that only built a fresh object would write the
        // defaults and fail. It sits on no timeline, so the test frees it.
        std::unique_ptr<cIP2_2DAni> copy(step->Clone());
        EXPECT_EQ(Written(*copy), Text(record));
        EXPECT_EQ(copy->GetType(), b.type);

        // Reset must undo the values just read and also drop the link to the timeline.
        step->Reset();
        EXPECT_EQ(Written(*step), fresh);
        EXPECT_EQ(step->GetOwnerEvent(), nullptr);
    }
}

// Reading overwrites a field even when its key is absent, so a record has to spell out a value of
// 1. The checks before the read show that both defaults are 1; without them the zeros afterwards
// would prove nothing.
TEST(IP2_AniStepsTest, ARecordWithOnlyItsTypeReadsZeroNotTheDefaults)
{
    cIP2_2DEvent event;
    rapidjson::Document bare;
    bare.Parse(R"({"aniType": 8012})");
    cIP2_2DAni* scale = event.CreateStep(8012);
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->GetTarget3()[0], 1.0f);
    EXPECT_EQ(scale->GetVelocityOut(), 1.0f);
    scale->SerialiseIn(bare);
    EXPECT_EQ(scale->GetTarget3()[0], 0.0f);
    EXPECT_EQ(scale->GetVelocityOut(), 0.0f);
    EXPECT_FALSE(scale->GetEditorActive());
}
