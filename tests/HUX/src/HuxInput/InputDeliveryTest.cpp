#include <gtest/gtest.h>

#include "HuxInput/KeyboardMessage.h"
#include "InputServiceFixture.h"

using namespace InputTestKit;

namespace
{
// A message of the game's that waits in the task manager's queue for the next frame.
class QueuedMessage : public Message
{
public:
    explicit QueuedMessage(uint32_t payload) : Message(0x0700), Payload(payload) {}
    uint32_t Payload;
    uint32_t Check[6] = {1, 2, 3, 4, 5, 6};
};

class QueueProbe : public Service
{
public:
    QueueProbe() : Service(ListenerTask::Record()) {}
    int32_t HandleMessage(Message* message) override
    {
        if (message->Type == 0x0700)
        {
            const auto* queued = static_cast<const QueuedMessage*>(message);
            payloads.push_back(queued->Payload);
            intact = intact && queued->Check[0] == 1 && queued->Check[5] == 6;
        }
        return Service::HandleMessage(message);
    }
    std::vector<uint32_t> payloads;
    bool intact = true;
};

class DeliveryTest : public InputServiceTest
{
};

TEST_F(DeliveryTest, InputWrappingTheRingLeavesQueuedMessagesIntact)
{
    QueueProbe* probe = new QueueProbe;
    const TaskHandle target = manager->AddTask(probe);
    ASSERT_NE(target, kTaskHandle_None);
    for (uint32_t i = 0; i < 3; ++i)
    {
        QueuedMessage* queued = manager->NewMessage<QueuedMessage>(0xC0DE0000u + i);
        ASSERT_NE(queued, nullptr);
        ASSERT_EQ(manager->PostMessage(queued, target), S_OK);
    }
    // Far more touch records than the 1,024-byte ring holds: it wraps several times.
    constexpr uint32_t kTouches = 120;
    for (uint32_t i = 0; i < kTouches; ++i)
    {
        service->GetDeviceManager()->QueueTouchEvent(kTouchPhase_Moved, i % 4, static_cast<float>(i), 1.0f);
        if (i % 10 == 9)
            service->Tick(0.0f);
    }
    const std::vector<Heard> touches = HeardOfType(kInputMsg_TouchEvent);
    ASSERT_EQ(touches.size(), kTouches);
    for (uint32_t i = 0; i < kTouches; ++i)
        ASSERT_EQ(touches[i].x, static_cast<float>(i)) << i;

    ASSERT_EQ(manager->Update(0.0f), S_OK);
    EXPECT_EQ(probe->payloads, (std::vector<uint32_t>{0xC0DE0000u, 0xC0DE0001u, 0xC0DE0002u}));
    EXPECT_TRUE(probe->intact);
}

TEST_F(DeliveryTest, KeysDeliveredWhileTheRingIsFullAreReleasedOnce)
{
    // Fill the ring with queued records so that no input message finds room in it.
    QueueProbe* probe = new QueueProbe;
    const TaskHandle target = manager->AddTask(probe);
    uint32_t posted = 0;
    while (QueuedMessage* queued = manager->NewMessage<QueuedMessage>(posted))
    {
        ASSERT_EQ(manager->PostMessage(queued, target), S_OK);
        ++posted;
    }
    ASSERT_GT(posted, 0u);
    for (const char* text : {"x", "yz"})
    {
        service->GetDeviceManager()->QueueKeyEvent(0x2D, true, true, text);
        service->Tick(0.0f);
    }
    // The listener's copies are the only holders left (read in place, not copied again).
    const std::vector<Heard>& keys = listener->heard;
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_STREQ(keys[1].text, "yz");
    for (const Heard& key : keys)
        EXPECT_EQ(key.text.GetRep()->GetRefCount(), 1u);
    ASSERT_EQ(manager->Update(0.0f), S_OK);
    EXPECT_EQ(probe->payloads.size(), posted);
    EXPECT_TRUE(probe->intact);
}

TEST_F(DeliveryTest, ReusedRingRecordsHoldEachKeysOwnText)
{
    // Many keys through a small ring: every record is reused several times; each message must
    // be destroyed once before its record is built over.
    for (uint32_t i = 0; i < 100; ++i)
    {
        char text[2] = {static_cast<char>('a' + i % 26), 0};
        service->GetDeviceManager()->QueueKeyEvent(0x1E, i % 2 == 0, true, text);
        service->Tick(0.0f);
    }
    const std::vector<Heard>& keys = listener->heard;
    ASSERT_EQ(keys.size(), 100u);
    for (uint32_t i = 0; i < 100; ++i)
    {
        ASSERT_EQ(keys[i].text[0], static_cast<char>('a' + i % 26)) << i;
        ASSERT_EQ(keys[i].text.GetRep()->GetRefCount(), 1u) << i;
    }
}

// A listener that sends another input message while it hears one: the nested message must not
// be built over the record still being delivered.
class NestingListener : public ListenerTask
{
public:
    int32_t HandleMessage(Message* message) override
    {
        if (message->Type == kInputMsg_Keyboard && depth == 0)
        {
            ++depth;
            for (uint32_t i = 0; i < 60; ++i)
                InputService::BroadcastMobileInputType(InputService::GetInstance(), i);
            --depth;
            const auto* key = static_cast<const KeyboardMessage*>(message);
            keyStillIntact = key->KeyCode == 0x1E && key->Text.Compare("q") == 0;
        }
        return ListenerTask::HandleMessage(message);
    }
    int depth = 0;
    bool keyStillIntact = false;
};

TEST_F(DeliveryTest, MessagesSentDuringADeliveryDoNotOverwriteIt)
{
    NestingListener* nesting = new NestingListener;
    manager->AddTask(nesting);
    TaskListenerNode nestingNode;
    BaseTask::AddListener(service, nesting, &nestingNode, 0);
    service->GetDeviceManager()->QueueKeyEvent(0x1E, true, true, "q");
    service->Tick(0.0f);
    EXPECT_TRUE(nesting->keyStillIntact);
    EXPECT_EQ(nesting->heard.size(), 61u);
    nestingNode.Unlink();
}
} // namespace
