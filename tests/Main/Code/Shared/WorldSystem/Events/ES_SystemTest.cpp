// The event system as the world loader, the turn logic and the overlay use it: what documents
// and streams read to (sequence names, event counts and trigger kinds), counts a file can hold,
// a stream cut short, the reset and clear life cycle, and the overlay's lines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Main/Code/Shared/WorldSystem/Events/EventTestKit.h"
#include "WorldSystem/Driver/ES_System.h"
#include "WorldSystem/Driver/WS_DriverHooks.h"
#include "WorldSystem/ES_EntityManager.h"
#include "WorldSystem/Events/ES_DebugPen.h"
#include "WorldSystem/Events/ES_EventBase.h"
#include "WorldSystem/Events/ES_EventSequence.h"
#include "WorldSystem/Json/WSJsonDocument.h"
#include "XBase/HuxPtr.h"
#include "XBase/XMemoryStream.h"

namespace
{
using EventTestKit::EventSpec;

class ES_SystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(system.Reset());
        EventTestKit::Register(system.GetRegistry());
        EventTestKit::Log().clear();
    }
    void Read(const std::string& text)
    {
        WSJsonDocument document;
        ASSERT_TRUE(document.Parse(text.c_str())) << text;
        EXPECT_TRUE(system.SerialiseIn(document.GetRoot()));
    }
    // Name, event count and the events' kinds of every sequence.
    std::vector<std::string> Shape() const
    {
        std::vector<std::string> shape;
        for (uint32_t i = 0; i < system.GetSequenceCount(); ++i)
        {
            const ES_EventSequence& s = *system.GetSequence(i);
            std::string line = std::string(s.GetName()) + ":" + std::to_string(s.GetEventCount());
            for (uint32_t e = 0; e < s.GetEventCount(); ++e)
                line += " " + std::to_string(s.GetEvent(e)->m_eEventType);
            shape.push_back(line);
        }
        return shape;
    }

    ES_System system;
};

EventSpec Kind(const char* tag, uint32_t kind)
{
    EventSpec e;
    e.tag = tag;
    e.kind = kind;
    return e;
}

struct DocumentCase
{
    const char* what;
    std::string text;
    std::vector<std::string> shape;
};

class ES_SystemDocumentTest : public ES_SystemTest, public ::testing::WithParamInterface<DocumentCase>
{
};

TEST_P(ES_SystemDocumentTest, ReadsToTheSequences)
{
    Read(GetParam().text);
    EXPECT_EQ(Shape(), GetParam().shape) << GetParam().what;
    EXPECT_TRUE(system.IsInitialised());
}

const std::string kTwoSequences = EventTestKit::SystemJson(
    {EventTestKit::SequenceJson("Intro", {Kind("A", 1), Kind("B", 3)}), EventTestKit::SequenceJson("", {Kind("C", 5)})});

INSTANTIATE_TEST_SUITE_P(
    Documents, ES_SystemDocumentTest,
    ::testing::Values(
        DocumentCase{"two sequences; an empty name takes the member's", kTwoSequences,
                     {"Intro:2 1 3", "EventSequence[1]:1 5"}},
        DocumentCase{"no EventSystem content", "{}", {}},
        DocumentCase{"no ES_System", "{\"Other\":1}", {}},
        DocumentCase{"a count that is not a number", "{\"ES_System\":{\"EventSequencesCount\":\"2\"}}", {}},
        DocumentCase{"a negative count reads 0", "{\"ES_System\":{\"EventSequencesCount\":-1}}", {}},
        DocumentCase{"a count beyond the members names the missing ones",
                     "{\"ES_System\":{\"EventSequencesCount\":2,\"EventSequence[0]\":{\"Name\":\"XIDBase::Not_Defined\"}}}",
                     {"EventSequence[0]:0", "EventSequence[1]:0"}},
        DocumentCase{"an event without a kind has kind 0; a negative event count reads 0",
                     "{\"ES_System\":{\"EventSequencesCount\":2,\"EventSequence[0]\":{\"Name\":\"K\","
                     "\"ES_EventSequence\":{\"EventCount\":1,\"Event[0]\":{}}},"
                     "\"EventSequence[1]\":{\"Name\":\"N\",\"ES_EventSequence\":{\"EventCount\":-5}}}}",
                     {"K:1 0", "N:0"}}));

// A count of 2^31 is bounded by the limit, not walked name by name.
TEST_F(ES_SystemTest, AHugeCountReadsAtMostTheLimit)
{
    Read("{\"ES_System\":{\"EventSequencesCount\":2147483648,\"EventSequence[0]\":{\"Name\":\"A\","
         "\"ES_EventSequence\":{\"EventCount\":2147483648}}}}");
    ASSERT_EQ(system.GetSequenceCount(), ES_System::kMaxSequences);
    EXPECT_STREQ(system.GetSequence(0)->GetName(), "A");
    EXPECT_EQ(system.GetSequence(0)->GetEventCount(), ES_EventSequence::kMaxEvents);
    EXPECT_STREQ(system.GetSequence(1023)->GetName(), "EventSequence[1023]");
}

std::vector<uint8_t> Framed(const std::string& text)
{
    std::vector<uint8_t> bytes(4 + text.size());
    const uint32_t length = uint32_t(text.size());
    std::memcpy(bytes.data(), &length, 4);
    std::memcpy(bytes.data() + 4, text.data(), text.size());
    return bytes;
}

bool LoadBytes(ES_System& system, const std::vector<uint8_t>& bytes, size_t size)
{
    HuxPtr<XMemoryStream> stream(XMemoryStream::CreateCopy(bytes.data(), uint32_t(size)));
    return system.LoadFromStream(stream);
}

TEST_F(ES_SystemTest, AStreamReadsItsDocument)
{
    ASSERT_TRUE(LoadBytes(system, Framed(kTwoSequences), Framed(kTwoSequences).size()));
    EXPECT_EQ(Shape(), (std::vector<std::string>{"Intro:2 1 3", "EventSequence[1]:1 5"}));
}

// Every cut of the stream, the length included, answers false and leaves the system reset and
// empty (the sanitizer sees any read past what arrived).
TEST_F(ES_SystemTest, AStreamCutAtAnyOffsetReadsNothing)
{
    const std::vector<uint8_t> bytes = Framed(kTwoSequences);
    for (size_t cut = 0; cut < bytes.size(); ++cut)
    {
        ASSERT_TRUE(LoadBytes(system, bytes, bytes.size()));
        ASSERT_EQ(system.GetSequenceCount(), 2u);
        EXPECT_FALSE(LoadBytes(system, bytes, cut)) << cut;
        EXPECT_EQ(system.GetSequenceCount(), 0u) << cut;
        EXPECT_TRUE(system.IsInitialised()) << cut;
    }
}

TEST_F(ES_SystemTest, TextThatDoesNotParseReadsNothing)
{
    ASSERT_TRUE(LoadBytes(system, Framed(kTwoSequences), Framed(kTwoSequences).size()));
    const std::vector<uint8_t> bad = Framed("{\"ES_System\":{\"EventSequencesCount\":1,");
    EXPECT_FALSE(LoadBytes(system, bad, bad.size()));
    EXPECT_EQ(system.GetSequenceCount(), 0u);
}

TEST_F(ES_SystemTest, ClearEmptiesTheSystemAndTheMapUntilTheNextLoad)
{
    Read(kTwoSequences);
    system.SetTriggersBlocked(true);
    int object = 0;
    ES_EntityManager::Register(XID(ES_EntityManager::kType_Crate, 3), &object);
    system.Clear();
    EXPECT_FALSE(system.IsInitialised());
    EXPECT_FALSE(system.IsReady());
    EXPECT_FALSE(system.AreTriggersBlocked());
    EXPECT_EQ(system.GetSequenceCount(), 0u);
    EXPECT_EQ(ES_EntityManager::GetEntity(XID(ES_EntityManager::kType_Crate, 3)), nullptr);
    EXPECT_EQ(ES_EntityManager::GetCount(), 0u);
    Read(kTwoSequences);
    EXPECT_TRUE(system.IsInitialised());
    EXPECT_EQ(system.GetSequenceCount(), 2u);
}

TEST_F(ES_SystemTest, AResetLeavesTheRegistryAsTheFirstFilledIt)
{
    const uint32_t entries = system.GetRegistry().GetEntryCount();
    ASSERT_TRUE(system.Reset());
    ASSERT_TRUE(system.Reset());
    EXPECT_EQ(system.GetRegistry().GetEntryCount(), entries);
}

// ---- the overlay ----

class RecordingPen final : public ES_DebugPen
{
public:
    struct Text
    {
        std::string text;
        float x, y;
        int32_t sort;
        float colour[4];
    };
    bool GetDisplaySize(float* width, float* height) override
    {
        *width = 1024.0f;
        *height = 768.0f;
        return true;
    }
    bool Select(const char* font, uint32_t pixelSize, const char* pass) override
    {
        selected = std::string(font) + "/" + std::to_string(pixelSize) + "/" + pass;
        return hasFont;
    }
    void DrawText(const char* text, float x, float y, int32_t sort, const float colour[4]) override
    {
        texts.push_back({text, x, y, sort, {colour[0], colour[1], colour[2], colour[3]}});
    }
    // Ten pixels a character.
    uint32_t GetTextWidth(const char* text) override { return uint32_t(std::strlen(text) * 10); }

    bool hasFont = true;
    std::string selected;
    std::vector<Text> texts;
};

class ES_SystemOverlayTest : public ES_SystemTest
{
protected:
    void SetUp() override
    {
        ES_SystemTest::SetUp();
        previous = ES_System::GetDebugPen();
        ES_System::SetDebugPen(&pen);
    }
    void TearDown() override { ES_System::SetDebugPen(previous); }

    RecordingPen pen;
    ES_DebugPen* previous = nullptr;
};

TEST_F(ES_SystemOverlayTest, ThreeSequencesDrawDownTheLeftOfA1024By768Display)
{
    Read(EventTestKit::SystemJson({EventTestKit::SequenceJson("One", {Kind("A", 1)}),
                                   EventTestKit::SequenceJson("Two", {}),
                                   EventTestKit::SequenceJson("Three", {Kind("C", 1)})}));
    system.GetSequence(2)->SetPaused(true);
    system.SetDebugOn(true);
    system.DrawDebug();
    EXPECT_EQ(pen.selected, "Blitzkrieg NF/16/UIPass:PPL_NEWGUI_1");
    ASSERT_EQ(pen.texts.size(), 6u);
    const struct
    {
        const char* text;
        float x, y;
    } expected[] = {
        {"One     -    ", -462.0f, 334.0f},   {"[0] Record", -462.0f + 130.0f + 20.0f, 334.0f},
        {"Two     -    ", -462.0f, 294.0f},   {"Idle", -462.0f + 130.0f + 20.0f, 294.0f},
        {"Three     -    ", -462.0f, 254.0f}, {"[0] Record - PAUSED", -462.0f + 150.0f + 20.0f, 254.0f},
    };
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ(pen.texts[i].text, expected[i].text);
        EXPECT_EQ(pen.texts[i].x, expected[i].x) << i;
        EXPECT_EQ(pen.texts[i].y, expected[i].y) << i;
        EXPECT_EQ(pen.texts[i].sort, 5);
        for (float c : pen.texts[i].colour)
            EXPECT_EQ(c, 1.0f);
    }
}

TEST_F(ES_SystemOverlayTest, NothingIsDrawnWithTheFlagOffOrWithoutTheFont)
{
    Read(kTwoSequences);
    system.DrawDebug();
    EXPECT_TRUE(pen.texts.empty());
    system.SetDebugOn(true);
    pen.hasFont = false;
    system.DrawDebug();
    EXPECT_TRUE(pen.texts.empty());
}

// The debug flag follows the switch at every reset; a failed read keeps it.
TEST_F(ES_SystemTest, EveryResetTakesTheDebugSwitch)
{
    static bool s_value = true;
    static bool s_fails = false;
    ES_System::SetDebugSwitch([](bool* value) {
        *value = s_value;
        return !s_fails;
    });
    ASSERT_TRUE(system.Reset());
    EXPECT_TRUE(system.IsDebugOn());
    s_fails = true;
    s_value = false;
    ASSERT_TRUE(system.Reset());
    EXPECT_TRUE(system.IsDebugOn());
    s_fails = false;
    ASSERT_TRUE(system.Reset());
    EXPECT_FALSE(system.IsDebugOn());
    ES_System::SetDebugSwitch(nullptr);
}

// The limit on events holds for the whole script: a small file naming a thousand sequences of
// the largest count each would otherwise make tens of millions of empty events.
TEST_F(ES_SystemTest, TheEventLimitHoldsForTheWholeScript)
{
    Read("{\"ES_System\":{\"EventSequencesCount\":1024,\"EventSequence[0]\":{\"Name\":\"A\","
         "\"ES_EventSequence\":{\"EventCount\":65000}},\"EventSequence[1]\":{\"Name\":\"B\","
         "\"ES_EventSequence\":{\"EventCount\":65536}},\"EventSequence[2]\":{\"Name\":\"C\","
         "\"ES_EventSequence\":{\"EventCount\":65536}}}}");
    ASSERT_EQ(system.GetSequenceCount(), ES_System::kMaxSequences);
    uint32_t events = 0;
    for (uint32_t i = 0; i < system.GetSequenceCount(); ++i)
        events += system.GetSequence(i)->GetEventCount();
    EXPECT_EQ(events, ES_EventSequence::kMaxEvents);
    EXPECT_EQ(system.GetSequence(0)->GetEventCount(), 65000u);
    EXPECT_EQ(system.GetSequence(1)->GetEventCount(), 536u);
    EXPECT_EQ(system.GetSequence(2)->GetEventCount(), 0u);
    EXPECT_STREQ(system.GetSequence(2)->GetName(), "C");
}

// A script step may end the round (the round's end clears the system) or load another script
// while the trigger that ran it is still walking the sequences: the rest of that trigger runs
// nothing of the script that went, and nothing it held is used after it went.
struct ReentryCase
{
    const char* what;
    bool reload; // a new script read, else the system cleared
    bool chain;  // the step that empties the system chains on to the next event
};

class ES_SystemReentryTest : public ES_SystemTest, public ::testing::WithParamInterface<ReentryCase>
{
};

TEST_P(ES_SystemReentryTest, AStepThatEmptiesTheSystemEndsTheTrigger)
{
    EventSpec first = Kind("a0", 1);
    first.chain = GetParam().chain;
    Read(EventTestKit::SystemJson({EventTestKit::SequenceJson("S0", {first, Kind("a1", 1)}),
                                   EventTestKit::SequenceJson("S1", {Kind("b0", 1)})}));
    const std::string next = EventTestKit::SystemJson({EventTestKit::SequenceJson("T0", {Kind("n0", 1)})});
    bool done = false;
    EventTestKit::Context() = [&]() -> std::string {
        // During "run a0": begin a0 is the only line so far.
        if (!done && EventTestKit::Log().size() == 1)
        {
            done = true;
            if (GetParam().reload)
                Read(next);
            else
                system.Clear();
        }
        return "";
    };
    system.Trigger(1, 1.0f);
    EventTestKit::Context() = nullptr;
    EXPECT_EQ(EventTestKit::Log(), (std::vector<std::string>{"begin a0 @", "run a0 @"})) << GetParam().what;
    EXPECT_EQ(system.GetSequenceCount(), GetParam().reload ? 1u : 0u) << GetParam().what;
    if (GetParam().reload)
    {
        // The new script starts at its beginning with the next trigger.
        EventTestKit::Log().clear();
        system.Trigger(1, 2.0f);
        EXPECT_EQ(EventTestKit::Log(), (std::vector<std::string>{"begin n0", "run n0", "end n0"}));
        EXPECT_EQ(system.GetSequence(0)->GetPosition(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, ES_SystemReentryTest,
                         ::testing::Values(ReentryCase{"clear", false, false}, ReentryCase{"clear, chained", false, true},
                                           ReentryCase{"reload", true, false},
                                           ReentryCase{"reload, chained", true, true}));
// A step that sends a trigger itself (the drop it starts asks for the script): the sequence
// running that step is not run again inside it, so it moves on by one event, not two; the
// other sequences answer the inner trigger.
TEST_F(ES_SystemTest, ATriggerSentFromAStepDoesNotRunTheStepsOwnSequenceAgain)
{
    Read(EventTestKit::SystemJson({EventTestKit::SequenceJson("S0", {Kind("a0", 1), Kind("a1", 1)}),
                                   EventTestKit::SequenceJson("S1", {Kind("b0", 5)})}));
    bool sent = false;
    EventTestKit::Context() = [&]() -> std::string {
        if (!sent && EventTestKit::Log().size() == 1)
        {
            sent = true;
            system.Trigger(1, 1.0f);
            system.Trigger(5, 1.0f);
        }
        return "";
    };
    system.Trigger(1, 1.0f);
    EventTestKit::Context() = nullptr;
    EXPECT_EQ(EventTestKit::Log(),
              (std::vector<std::string>{"begin a0 @", "begin b0 @", "run b0 @", "end b0 @", "run a0 @", "end a0 @"}));
    EXPECT_EQ(system.GetSequence(0)->GetPosition(), 1u);
    EXPECT_EQ(system.GetSequence(1)->GetPosition(), 1u);
}
} // namespace
