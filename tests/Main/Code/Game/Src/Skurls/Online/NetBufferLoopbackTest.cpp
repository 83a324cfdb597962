// Named buffers between two machines of one session: a broadcast reaches every member, its
// sender included, and the host's word is read only when the host sent it at its agreed size;
// whatever else arrives under the name is dropped without holding up the good one behind it.
#include <gtest/gtest.h>

#include "LoopbackKit.h"
#include "Skurls/Online/NetBuffer.h"

namespace
{
constexpr uint64_t kHostCode = 0x1001;
constexpr uint64_t kRivalCode = 0x2002;

class NetBufferLoopbackTest : public ::testing::Test
{
protected:
    void SetUp() override { wire.Open(kHostCode); }

    LoopbackKit::Wire wire;
    LoopbackKit::Machine host{wire, kHostCode, "host"};
    LoopbackKit::Machine rival{wire, kRivalCode, "rival"};
};

TEST_F(NetBufferLoopbackTest, TheHostsBroadcastReachesBothMachinesTheHostIncluded)
{
    host.Use();
    ASSERT_TRUE(NetBuffer_BroadcastWord("EnterGame", 1));
    for (LoopbackKit::Machine* machine : {&host, &rival})
    {
        SCOPED_TRACE(machine->name);
        machine->Use();
        uint32_t value = 0;
        ASSERT_TRUE(NetBuffer_TakeHostWord("EnterGame", &value));
        EXPECT_EQ(value, 1u);
        EXPECT_FALSE(NetBuffer_TakeHostWord("EnterGame", &value));
    }
}

TEST_F(NetBufferLoopbackTest, OnlyTheHostsFourByteWordIsReadAndTheRestIsDropped)
{
    struct Case
    {
        const char* label;
        uint64_t sender;
        size_t length;
        bool read;
    };
    const Case cases[] = {
        {"host, 4 bytes", kHostCode, 4, true},
        {"rival, 4 bytes", kRivalCode, 4, false},
        {"unknown member", 0x7777, 4, false},
        {"host, 3 bytes", kHostCode, 3, false},
        {"host, 5 bytes", kHostCode, 5, false},
        {"host, empty", kHostCode, 0, false},
    };
    rival.Use();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        wire.Deliver(c.sender, "EnterGame", LoopbackKit::Word(1, c.length));
        uint32_t value = 0;
        EXPECT_EQ(NetBuffer_TakeHostWord("EnterGame", &value), c.read);
        EXPECT_EQ(value, c.read ? 1u : 0u);
        EXPECT_EQ(rival.Waiting("EnterGame"), 0u);
    }
    // A forged one ahead of the host's does not hide it.
    wire.Deliver(kRivalCode, "EnterGame", LoopbackKit::Word(1));
    wire.Deliver(kHostCode, "EnterGame", LoopbackKit::Word(2));
    uint32_t value = 0;
    EXPECT_TRUE(NetBuffer_TakeHostWord("EnterGame", &value));
    EXPECT_EQ(value, 2u);
}

TEST_F(NetBufferLoopbackTest, NothingIsSentWithoutASessionAndOtherNamesWait)
{
    wire.Close();
    host.Use();
    EXPECT_FALSE(NetBuffer_BroadcastWord("EnterGame", 1));
    EXPECT_EQ(rival.Waiting("EnterGame"), 0u);

    wire.Open(kHostCode);
    ASSERT_TRUE(NetBuffer_BroadcastWord("Ready", 1));
    ASSERT_TRUE(NetBuffer_BroadcastWord("EnterGame", 1));
    rival.Use();
    NetBuffer_Drain("EnterGame");
    EXPECT_EQ(rival.Waiting("EnterGame"), 0u);
    EXPECT_EQ(rival.Waiting("Ready"), 1u);
}
} // namespace
