#include <gtest/gtest.h>

#include <cstring>

#include "TaskTestKit.h"
#include "XTask/MessageRing.h"
#include "XTask/TaskBirthMessage.h"

using namespace TaskTestKit;

namespace
{
uint32_t SizeWordOf(const void* record)
{
    uint32_t size = 0;
    std::memcpy(&size, record, sizeof(size));
    return size;
}

// A 20-byte message record of its own: a test payload after the type.
class Payload : public Message
{
public:
    explicit Payload(uint32_t value) : Message(0x0501), Value(value) {}
    uint32_t Value;
};

class MessageRingTest : public ManagerTest
{
};
} // namespace

TEST(MessageRing, TheFiftySecondTwentyByteRecordStartsAgainAtTheBeginning)
{
    MessageRing ring;
    ASSERT_TRUE(ring.Create(1024));
    unsigned char* first = nullptr;
    for (uint32_t i = 0; i < 51; ++i)
    {
        void* record = ring.AllocateRecord(20);
        ASSERT_NE(record, nullptr);
        if (i == 0)
            first = static_cast<unsigned char*>(record);
        EXPECT_EQ(ring.OffsetOf(record), 20u * i);
        EXPECT_EQ(SizeWordOf(record), 20u);
    }
    EXPECT_EQ(ring.GetUsed(), 1020u);
    void* wrapped = ring.AllocateRecord(20);
    EXPECT_EQ(wrapped, first) << "4 bytes are too few";
    EXPECT_EQ(ring.GetUsed(), 20u);
}

TEST(MessageRing, TaskMessageRecordsAreTwentyBytesWithTheObjectAligned)
{
    MessageRing ring;
    ASSERT_TRUE(ring.Create(1024));
    for (int i = 0; i < 3; ++i)
    {
        TaskBirthMessage* birth = ring.New<TaskBirthMessage>(0x1005u);
        ASSERT_NE(birth, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(birth) % alignof(TaskBirthMessage), 0u);
        EXPECT_EQ(SizeWordOf(reinterpret_cast<unsigned char*>(birth) - 4), 20u);
        EXPECT_EQ(birth->Type, kTaskMsg_Birth);
        EXPECT_EQ(birth->Handle, 0x1005u);
    }
}

TEST(MessageRing, RecordsLargerThanTheRingAreRefused)
{
    MessageRing ring;
    ASSERT_TRUE(ring.Create(64));
    EXPECT_EQ(ring.AllocateRecord(65), nullptr);
    EXPECT_EQ(ring.AllocateRecord(0), nullptr);
    EXPECT_NE(ring.AllocateRecord(64), nullptr);
    EXPECT_NE(ring.AllocateRecord(64), nullptr) << "a whole-ring record wraps onto itself";

    MessageRing none;
    EXPECT_EQ(none.AllocateRecord(4), nullptr);
    EXPECT_EQ(none.New<TaskBirthMessage>(1u), nullptr);
}

TEST_F(MessageRingTest, QueuedRecordsAreNotOverwrittenWhenTheRingWraps)
{
    ProbeEntity* target = NewEntity("target");
    const TaskHandle handle = manager->AddTask(target);
    MessageRing& ring = manager->GetMessageRing();

    Payload* queued = manager->NewMessage<Payload>(0xC0FFEEu);
    ASSERT_NE(queued, nullptr);
    const uint32_t queuedAt = ring.OffsetOf(queued) - 4;
    ASSERT_EQ(manager->PostMessage(queued, handle), S_OK);

    // Fill the ring until it refuses: it stops short of the queued record.
    uint32_t made = 0;
    while (Payload* filler = manager->NewMessage<Payload>(made))
    {
        const uint32_t at = ring.OffsetOf(filler) - 4;
        EXPECT_FALSE(at < queuedAt + 20 && queuedAt < at + 20) << "overlaps the queued record at " << at;
        ASSERT_LT(++made, 200u);
    }
    EXPECT_GT(made, 40u);
    EXPECT_EQ(queued->Value, 0xC0FFEEu);
    EXPECT_EQ(queued->Type, 0x0501);

    // Birth messages still reach tasks while the ring is held.
    ProbeEntity* late = NewEntity("late");
    EXPECT_NE(manager->AddTask(late), kTaskHandle_None);
    EXPECT_EQ(late->received, std::vector<uint16_t>{kTaskMsg_Birth});

    target->onMessage = [](Message* message)
    {
        if (message->Type == 0x0501)
        {
            EXPECT_EQ(static_cast<Payload*>(message)->Value, 0xC0FFEEu);
        }
    };
    manager->Update(0.1f);
    EXPECT_EQ(target->received.back(), 0x0501);
    EXPECT_NE(manager->NewMessage<Payload>(1u), nullptr) << "delivered records no longer hold the ring";
}
