// The item keys a scene file carries beside the plain values: the event timelines, the layer
// that threads the item into its scene's draw lists, and the animation speed read but never
// written.
#include <gtest/gtest.h>

#include <string>

#include <json/value.h>
#include <json/writer.h>
#include <rapidjson/document.h>

#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Animation/AniTestKit.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/UiLogCapture.h"

namespace
{
// EXPECT and not ASSERT, because a gtest ASSERT can only be used in a function returning void. A
// text that does not parse fails the test, but the document is still returned.
rapidjson::Document Parse(const std::string& text)
{
    rapidjson::Document document;
    document.Parse(text.c_str());
    EXPECT_FALSE(document.HasParseError()) << text;
    return document;
}

// An item writes into a jsoncpp value but reads from a rapidjson one, so a round trip has to pass
// through text.
std::string Write(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    return Json::writeString(builder, value);
}
} // namespace

TEST(cIP2_2DPKeysTest, EventTimelinesAndTheirStepRecordsGoOutAndComeBack)
{
    cIP2_2DP item;
    // The keys "5", "7" and "8" only tell the entries apart. The first entry becomes event 9 by
    // its m_event_type; the entry with type 85 yields no event.
    ASSERT_TRUE(item.SerialiseIn(Parse(R"({"m_pEventSystem": {"list": {
        "5": {"m_event_type": 9, "m_active": true, "m_time_offset": 2.5, "m_scene_length": 30,
              "m_editor_name": "Intro", "loopMax": 3,
              "list": {"0": {"aniType": 8031, "m_time": 4}, "2": {"aniType": 8038}}},
        "7": {"m_event_type": 85},
        "8": {}}}})")));
    ASSERT_NE(item.GetEventSystem(), nullptr);
    EXPECT_EQ(item.GetEventSystem()->GetEvent(5), nullptr) << "the number comes from m_event_type";
    const cIP2_2DEvent* nine = item.GetEventSystem()->GetEvent(9);
    ASSERT_NE(nine, nullptr);
    EXPECT_TRUE(nine->m_active);
    EXPECT_EQ(nine->m_time_offset, 2.5f);
    EXPECT_EQ(nine->m_scene_length, 30u);
    EXPECT_STREQ(nine->m_editor_name.GetString(), "Intro");
    EXPECT_EQ(item.GetEventSystem()->GetEvent(85), nullptr);

    Json::Value record;
    ASSERT_TRUE(item.SerialiseOut(record));
    cIP2_2DP copy;
    ASSERT_TRUE(copy.SerialiseIn(Parse(Write(record))));
    ASSERT_NE(copy.GetEventSystem(), nullptr);
    const cIP2_2DEvent* read = copy.GetEventSystem()->GetEvent(9);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_scene_length, 30u);
    // The event survives the round trip with its own values even though neither of its step
    // records could be built into a step.
    EXPECT_EQ(read->GetStepCount(), 0u) << "no step class has 8031 or 8038";
}

// Steps are read by ascending index whatever their order in the file, and written again with
// indices that have no gaps.
TEST(cIP2_2DPKeysTest, StepRecordsOfABuiltClassComeBackInTheirOrder)
{
    // The scope has to stand before the record is read: it lets type 8010 be built into steps,
    // while 8033 below still has no class and is dropped.
    AniTest::CreatorScope scope(8010);
    cIP2_2DP item;
    ASSERT_TRUE(item.SerialiseIn(Parse(R"({"m_pEventSystem": {"list": {
        "1": {"m_event_type": 9, "loopMax": 3,
              "list": {"2": {"aniType": 8010, "m_time_start": 7, "m_length": 2},
                       "0": {"aniType": 8010, "m_time_start": 4, "m_length": 1, "m_editor_active": true},
                       "1": {"aniType": 8033}}}}}})")));
    const cIP2_2DEvent* nine = item.GetEventSystem()->GetEvent(9);
    ASSERT_NE(nine, nullptr);
    ASSERT_EQ(nine->GetStepCount(), 2u);
    EXPECT_EQ(nine->GetStep(0)->GetStart(), 4.0f) << "indices in ascending order, not the file's";
    EXPECT_EQ(nine->GetStep(1)->GetStart(), 7.0f);
    // The record gives no scene length. The steps end at 4 + 1 = 5 and 7 + 2 = 9, so the length
    // becomes 9.
    EXPECT_EQ(nine->m_scene_length, 9u) << "raised to the latest end";

    Json::Value record;
    ASSERT_TRUE(item.SerialiseOut(record));
    // Written under "9", the event's number, and no longer under the "1" it was read from.
    const Json::Value& written = record["m_pEventSystem"]["list"]["9"];
    // The 3 that was read is not carried over: two steps were built, so 2 is written.
    EXPECT_EQ(written["loopMax"].asInt(), 2);
    // This is the step read from "2". With the unbuilt "1" gone, it moves up to index 1.
    EXPECT_EQ(written["list"]["1"]["m_length"].asDouble(), 2.0);
    EXPECT_TRUE(written["list"]["0"]["m_editor_active"].asBool());
    EXPECT_FALSE(written["list"]["1"]["m_editor_active"].asBool()) << "missing reads false";
    cIP2_2DP copy;
    ASSERT_TRUE(copy.SerialiseIn(Parse(Write(record))));
    ASSERT_EQ(copy.GetEventSystem()->GetEvent(9)->GetStepCount(), 2u);
}

// Reading such a value is neither a failure nor an order to clear: an item without an event system
// gets none, and one that has events keeps them.
TEST(cIP2_2DPKeysTest, AnEmptyEventObjectMakesNoEventSystemAndLeavesOneThatIsThere)
{
    for (const char* value : {"{}", "null", "[]"})
    {
        SCOPED_TRACE(value);
        cIP2_2DP item;
        ASSERT_TRUE(item.SerialiseIn(Parse(std::string(R"({"m_pEventSystem": )") + value + "}")));
        EXPECT_EQ(item.GetEventSystem(), nullptr);

        // The same item is read a second time, now with event 3 in place, to show that the empty
        // value does not wipe it.
        item.GetOrCreateEventSystem()->GetOrCreateEvent(3);
        ASSERT_TRUE(item.SerialiseIn(Parse(std::string(R"({"m_pEventSystem": )") + value + "}")));
        ASSERT_NE(item.GetEventSystem(), nullptr);
        EXPECT_NE(item.GetEventSystem()->GetEvent(3), nullptr);
    }
    cIP2_2DP plain;
    Json::Value record;
    plain.SerialiseOut(record);
    EXPECT_FALSE(record.isMember("m_pEventSystem")) << "written only for an item that has one";
}

TEST(cIP2_2DPKeysTest, TheLayerThreadsTheItemIntoItsScenesListAndIsClampedToTheLists)
{
    // The layer is kept as JSON text so that it can be pasted into the record as it stands. Values
    // below 0 are read as 0 and values above 20 as 20, each with one log line; 0 and 20 themselves
    // pass silently.
    const struct
    {
        const char* layer;
        int32_t read;
        bool logged;
    } rows[] = {
        {"3", 3, false}, {"0", 0, false},  {"20", 20, false},
        {"-1", 0, true}, {"25", 20, true}, {"-2147483648", 0, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.layer);
        UiLogCapture log;
        cIP2_2DScene scene;
        scene.Initialise(0);
        // Type 7005 and index 4 make 7005 * 65536 + 4 = 459079684, the m_id in the records below,
        // so reading them leaves the item's identity unchanged.
        cIP2_2DP* item = scene.CreateItem(7005, 4, 0);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->SerialiseIn(
            Parse(std::string(R"({"general": {"m_id": 459079684, "m_Layer": )") + row.layer + "}}")));
        EXPECT_EQ(item->GetLayer(), row.read);
        EXPECT_EQ(scene.GetLayerHead(row.read), item);
        EXPECT_EQ(log.Lines().size(), row.logged ? 1u : 0u);
        // Read again with the same layer: still one entry in the list, not two.
        ASSERT_TRUE(item->SerialiseIn(
            Parse(std::string(R"({"general": {"m_id": 459079684, "m_Layer": )") + row.layer + "}}")));
        EXPECT_EQ(scene.GetLayerHead(row.read), item);
        // An item threaded in twice would follow itself here, and a walk along the list would
        // never end.
        EXPECT_EQ(item->GetLayerNext(), nullptr);
        // The other heads must be empty as well: an item left in the list of an earlier layer
        // would be reached from two lists.
        for (int32_t other = 0; other < cIP2_2DScene::kLayerCount; ++other)
        {
            if (other != row.read)
            {
                EXPECT_EQ(scene.GetLayerHead(other), nullptr) << other;
            }
        }
    }
}

TEST(cIP2_2DPKeysTest, TheAnimationSpeedIsReadButNeverWritten)
{
    cIP2_2DP item;
    ASSERT_TRUE(item.SerialiseIn(Parse(R"({"general": {"m_AnimSpeed": 2.5, "m_AnimDir": -1}})")));
    EXPECT_EQ(item.GetAnimSpeed(), 2.5f);
    Json::Value record;
    item.SerialiseOut(record);
    // The direction from the same record is written, so the speed is missing by rule and not
    // because the whole section was skipped.
    EXPECT_FALSE(record["general"].isMember("m_AnimSpeed"));
    EXPECT_EQ(record["general"]["m_AnimDir"].asDouble(), -1.0);
}
