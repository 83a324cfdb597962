// The run-time graph's world message queue: the bytes each kind writes, the full queue, slots
// keeping what a kind does not write, delivery order (trigger list, then collidable list) and
// messages posted during delivery; the snapshot section and its refusals; the runtime document.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <json/json.h>

#include "RuntimeTestKit.h"
#include "WorldSystem/Runtime/WS_RSGNodeHUXObject.h"
#include "WorldSystem/Runtime/WS_RSGNodeParticle.h"
#include "XBase/HuxPtr.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"
#include "XBase/XMemoryStream.h"

using namespace RuntimeTest;

namespace
{
std::vector<uint32_t> Fields(const WS_WorldMessage& message)
{
    std::vector<uint32_t> words(12);
    std::memcpy(words.data(), &message, sizeof(message));
    return words;
}

// The bytes a writer puts out after its byte-order mark.
std::string Written(const std::function<void(StreamWriter&)>& write)
{
    HuxPtr<XMemoryStream> stream;
    stream = XMemoryStream::Create();
    StreamWriter writer;
    EXPECT_EQ(writer.Attach(stream, 0), S_OK);
    const uint32_t mark = stream->GetSize();
    write(writer);
    return std::string(reinterpret_cast<const char*>(stream->GetData()) + mark, stream->GetSize() - mark);
}

// A reader over the bytes, as the snapshot reader attaches (the mark first).
struct Reading
{
    explicit Reading(const std::string& bytes)
    {
        const uint16_t mark = kStreamByteOrderMark;
        std::string all(reinterpret_cast<const char*>(&mark), 2);
        all += bytes;
        stream = XMemoryStream::CreateCopy(all.data(), static_cast<uint32_t>(all.size()));
        EXPECT_EQ(reader.Attach(stream), S_OK);
    }
    HuxPtr<XMemoryStream> stream;
    StreamReader reader;
};

class WorldMessages : public RuntimeNodes
{
};
} // namespace

TEST_F(WorldMessages, EachKindWritesItsOwnFieldsInRecordOrder)
{
    runtime->PostMessage(2, 1.5f, -2.0f, 10.0f);
    runtime->PostMessage(1, 3.0f, 4.0f, 50.0f, 50.0f);
    runtime->PostMessage(2, XVector2f{5.0f, 6.0f}, XVector2f{0.0f, -1.0f}, 0.25f);
    ASSERT_EQ(runtime->GetMessageCount(), 3u);
    const std::vector<uint32_t> circle = {0x3FC00000, 0xC0000000, 0x41200000, 0, 0, 0, 0, 0, 0, 0, 0, 2};
    const std::vector<uint32_t> box = {0x40400000, 0x40800000, 0, 0, 0, 0x42480000, 0xC2480000, 0, 0, 0, 1, 1};
    const std::vector<uint32_t> cone = {0x40A00000, 0x40C00000, 0,          0, 0, 0x3F800000,
                                        0xBF800000, 0x3E800000, 0, 0xBF800000, 2, 2};
    EXPECT_EQ(Fields(runtime->GetQueuedMessage(0)), circle);
    EXPECT_EQ(Fields(runtime->GetQueuedMessage(1)), box);
    EXPECT_EQ(Fields(runtime->GetQueuedMessage(2)), cone);
}

TEST_F(WorldMessages, TheHundredAndFirstIsDroppedAndTheNextFrameStartsEmpty)
{
    for (int i = 0; i < 101; ++i)
        runtime->PostMessage(2, static_cast<float>(i), 0.0f, 1.0f);
    EXPECT_EQ(runtime->GetMessageCount(), 100u);
    EXPECT_EQ(Bits(runtime->GetQueuedMessage(99).x), Bits(99.0f));
    Frame();
    EXPECT_EQ(runtime->GetMessageCount(), 0u);
}

TEST_F(WorldMessages, ABoxInAFormerConeSlotKeepsTheConesDirection)
{
    runtime->PostMessage(2, XVector2f{5.0f, 6.0f}, XVector2f{0.6f, 0.8f}, 0.25f);
    Frame();
    runtime->PostMessage(1, 3.0f, 4.0f, 50.0f, 50.0f);
    const std::vector<uint32_t> words = Fields(runtime->GetQueuedMessage(0));
    EXPECT_EQ(words[8], Bits(0.6f));
    EXPECT_EQ(words[9], Bits(0.8f));
    EXPECT_EQ(words[10], 1u);
    // A circle writes the extent again; Clear zeroes the slots.
    runtime->Clear();
    EXPECT_EQ(Fields(runtime->GetQueuedMessage(0)), std::vector<uint32_t>(12, 0));
}

TEST_F(WorldMessages, TriggersHearFirstThenCollidablesAndLatePostsArriveTheSameUpdate)
{
    std::vector<std::string> order;
    auto* object = MakeRuntime<WS_RSGNodeHUXObject>(kHUXObject);
    object->SetCollidable(true);
    object->AddMessage(Condition(100, 100, RT_Message::kAlways, "object"));
    auto* first = MakeRuntime(kTrigger);
    first->AddMessage(Condition(100, 100, RT_Message::kAlways, "first"));
    auto* second = MakeRuntime(kTrigger);
    second->AddMessage(Condition(100, 100, RT_Message::kAlways, "second"));
    // Far away, reached only by what the first trigger posts when it fires.
    auto* far = MakeRuntime(kTrigger);
    far->SetTranslation(1000.0f, 0.0f);
    far->AddMessage(Condition(100, 100, RT_Message::kAlways, "far"));

    Watcher watcher;
    watcher.then = [&](const RT_Message& m)
    {
        order.push_back(static_cast<const char*>(m.m_Name));
        if (std::string(m.m_Name) == "first")
            runtime->PostMessage(2, 1000.0f, 0.0f, 10.0f);
    };
    for (WS_RSGNodeTrigger* node : {static_cast<WS_RSGNodeTrigger*>(object), first, second, far})
        ASSERT_GE(node->AddDelegate(&watcher), 0);
    runtime->RT_InitFromSceneGraph();
    ASSERT_EQ(runtime->GetTriggerCount(), 3u);
    ASSERT_EQ(runtime->GetCollidableCount(), 1u);
    Frame();

    runtime->PostMessage(2, 0.0f, 0.0f, 10.0f);
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "object", "far"}));
    EXPECT_EQ(runtime->GetMessageCount(), 0u);
}

TEST_F(WorldMessages, TheSnapshotSectionIsTheQueueTheCountTheWindAndEachListedTrigger)
{
    auto* a = MakeRuntime(kTrigger);
    auto* b = MakeRuntime(kTrigger);
    runtime->RT_InitFromSceneGraph();
    runtime->PostMessage(2, 1.5f, -2.0f, 10.0f);
    runtime->SetWind({0.25f, -0.5f});
    a->SetDestroyed(true);
    const std::string bytes = Written([&](StreamWriter& w) { runtime->WriteState(&w); });
    ASSERT_EQ(bytes.size(), 4800u + 4u + 8u + 2u * 970u);
    EXPECT_EQ(std::memcmp(bytes.data(), &runtime->GetQueuedMessage(0), 48), 0);
    uint32_t count = 0;
    std::memcpy(&count, bytes.data() + 4800, 4);
    EXPECT_EQ(count, 1u);
    float wind[2];
    std::memcpy(wind, bytes.data() + 4804, 8);
    EXPECT_EQ(Bits(wind[1]), Bits(-0.5f));
    // The first trigger's destroyed byte follows its history and position.
    EXPECT_EQ(bytes[4812 + 960 + 4], 1);
    EXPECT_EQ(bytes[4812 + 970 + 960 + 4], 0);

    // Read back into the same world after it moved on.
    runtime->Clear();
    runtime->RT_InitFromSceneGraph();
    EXPECT_EQ(runtime->GetTriggerCount(), 0u);
    a = MakeRuntime(kTrigger);
    b = MakeRuntime(kTrigger);
    runtime->RT_InitFromSceneGraph();
    Reading in(bytes);
    EXPECT_TRUE(runtime->ReadState(&in.reader));
    EXPECT_EQ(runtime->GetMessageCount(), 1u);
    EXPECT_EQ(Bits(runtime->GetWind().x), Bits(0.25f));
    EXPECT_TRUE(a->IsDestroyed());
    EXPECT_FALSE(b->IsDestroyed());
}

TEST_F(WorldMessages, ASectionCutShortOrCountingPastTheQueueIsRefusedAndChangesNothing)
{
    runtime->PostMessage(2, 1.0f, 2.0f, 3.0f);
    std::string bytes = Written([&](StreamWriter& w) { runtime->WriteState(&w); });
    runtime->Clear();
    runtime->PostMessage(1, 7.0f, 7.0f, 1.0f, 1.0f);

    std::string counting = bytes;
    const uint32_t tooMany = 101;
    std::memcpy(&counting[4800], &tooMany, 4);
    for (const std::string& refused : {counting, bytes.substr(0, 4801)})
    {
        Reading in(refused);
        EXPECT_FALSE(runtime->ReadState(&in.reader));
        EXPECT_EQ(runtime->GetMessageCount(), 1u);
        EXPECT_EQ(runtime->GetQueuedMessage(0).kind, WS_WorldMessage::kBox);
    }
}

// A baked level's runtime document: nesting that a world document hides in its parent's copy is
// listed here node by node, and the nested node hears messages itself.
TEST_F(WorldMessages, ANestedTriggerIsListedFromARuntimeDocumentButTravelsWithItsParentFromAWorld)
{
    NodeTest::RunMode game(3);
    auto* parent = Make<WS_RSGNodeTrigger>(kTrigger);
    auto* nested = dynamic_cast<WS_RSGNodeTrigger*>(
        World().CreateNode(kParticle, 0, parent->GetID(), true, false));
    ASSERT_NE(nested, nullptr);
    // The document names the parent by id.
    nested->SetParent(parent, true);
    nested->AddMessage(Condition(100, 100, RT_Message::kAlways, "nested"));

    runtime->ED_InitFromSceneGraph(&World());
    ASSERT_EQ(runtime->GetTriggerCount(), 1u);
    EXPECT_EQ(runtime->GetTrigger(0)->GetXIDType(), kTrigger);
    ASSERT_NE(runtime->GetTrigger(0)->GetChildList(), nullptr);
    EXPECT_EQ(runtime->GetTrigger(0)->GetChildTrigger(0), runtime->GetTrigger(0)->GetChildList());

    const std::string document = "{\"WS_RunTimeSceneGraph\": {\"scenegraph\": {\"nodeloop\": 2, \"Node_[0]\": " +
                                 NodeTest::Write(*parent) + ", \"Node_[1]\": " + NodeTest::Write(*nested) + "}}}";
    const rapidjson::Document parsed = NodeTest::Parse(document);
    ASSERT_TRUE(runtime->LoadFromDocument(parsed));
    ASSERT_EQ(runtime->GetTriggerCount(), 2u);
    WS_RSGNodeTrigger* listedNested = runtime->GetTrigger(1);
    EXPECT_EQ(listedNested->GetXIDType(), kParticle);
    EXPECT_EQ(listedNested->GetParent(), runtime->GetTrigger(0));
    Watcher watcher;
    listedNested->AddDelegate(&watcher);
    Frame();
    runtime->PostMessage(2, 0.0f, 0.0f, 10.0f);
    Frame();
    EXPECT_EQ(watcher.fired, std::vector<std::string>{"nested"});

    // Without the member, or with it null: false, the graph empty and usable.
    for (const char* refused : {"{}", "{\"WS_RunTimeSceneGraph\": null}"})
    {
        EXPECT_FALSE(runtime->LoadFromDocument(NodeTest::Parse(refused)));
        EXPECT_EQ(runtime->GetTriggerCount(), 0u);
        EXPECT_TRUE(runtime->GetSceneGraph().IsInitialised());
    }
}

TEST_F(WorldMessages, ARuntimeStreamWhoseLengthRunsPastItIsRefusedUnread)
{
    NodeTest::RunMode game(3);
    auto* trigger = Make<WS_RSGNodeTrigger>(kTrigger);
    const std::string json = "{\"WS_RunTimeSceneGraph\": {\"scenegraph\": {\"nodeloop\": 1, \"Node_[0]\": " +
                             NodeTest::Write(*trigger) + "}}}";
    struct Case
    {
        uint32_t length;
        size_t textBytes;
        bool read;
    };
    const Case cases[] = {
        {static_cast<uint32_t>(json.size()), json.size(), true},
        {static_cast<uint32_t>(json.size()) + 1, json.size(), false},
        {0xFFFFFFFFu, json.size(), false},
        {static_cast<uint32_t>(json.size()), json.size() / 2, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        std::string bytes(reinterpret_cast<const char*>(&c.length), 4);
        bytes += json.substr(0, c.textBytes);
        HuxPtr<XMemoryStream> stream;
        stream = XMemoryStream::CreateCopy(bytes.data(), static_cast<uint32_t>(bytes.size()));
        EXPECT_EQ(runtime->SerialiseIn(stream), c.read);
        EXPECT_EQ(runtime->GetTriggerCount(), c.read ? 1u : 0u);
        runtime->Clear();
    }
}

// Listed nodes, their copied descendants and the world's originals are each deleted once when
// both graphs are cleared (the sanitizer sees a double or missing deletion).
TEST_F(WorldMessages, ClearingBothGraphsFreesEveryNodeOnce)
{
    NodeTest::RunMode game(3);
    auto* holder = Make<WS_SGNodeBase>(kPlacement);
    auto* trigger = dynamic_cast<WS_RSGNodeTrigger*>(World().CreateNode(kTrigger, 0, holder->GetID(), true, false));
    ASSERT_NE(trigger, nullptr);
    for (uint16_t type : {kParticle, kSound, kText, kTrigger})
        ASSERT_NE(World().CreateNode(type, 0, trigger->GetID(), true, false), nullptr);
    runtime->ED_InitFromSceneGraph(&World());
    ASSERT_EQ(runtime->GetTriggerCount(), 1u);
    // The copies' children keep the world's indices, which name other nodes in the run-time
    // graph: each is deleted with its parent, not through the graph by index.
    for (int i = 0; i < 8; ++i)
        MakeRuntime(kTrigger);
    World().Clear();
    runtime->Clear();
    EXPECT_EQ(runtime->GetSceneGraph().GetNode(1), nullptr);
}
