/*
 * Tests a fixed-capacity byte ring through its IXDataBuffer interface: filling it, wrapping round
 * its end, and reading with or without consuming. Each test creates a fresh buffer by class id,
 * writes a counting pattern and checks the bytes, counts and result codes that come back. Reading
 * and consuming are separate steps unless the last argument of Read joins them.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "HUX/src/XBase/ArchiveTestClasses.h"
#include "XBase/HuxPtr.h"
#include "XBase/Huxmo.h"
#include "XBase/XCircularBuffer.h"

namespace
{
HuxPtr<IXDataBuffer> MakeBuffer()
{
    // The class must be registered before Huxmo is asked for it, because creation goes by class
    // id.
    ArchiveTest::RegisterArchiveClasses();
    HuxPtr<IXDataBuffer> buffer;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCircularBuffer, &IID_IXDataBuffer, buffer.ReceiveVoid());
    return buffer;
}

std::vector<uint8_t> Counting(uint32_t n, uint8_t from = 0)
{
    // Values wrap after 255, so a long pattern repeats every 256 bytes. The start value makes a
    // block recognisable by its first byte.
    std::vector<uint8_t> bytes(n);
    std::iota(bytes.begin(), bytes.end(), from);
    return bytes;
}
} // namespace

TEST(XCircularBuffer, HoldsItsCapacityAndNotOneByteMore)
{
    HuxPtr<IXDataBuffer> buffer = MakeBuffer();
    ASSERT_TRUE(buffer);
    // The allocation is one byte larger than the capacity. A ring that tracks just a read and a
    // write place needs such a spare byte, as otherwise full and empty would look alike.
    EXPECT_EQ(buffer->GetAllocationSize(), 8193u);
    EXPECT_EQ(buffer->GetFree(), 8192u);
    const std::vector<uint8_t> bytes = Counting(8192);
    uint32_t written = 0;
    EXPECT_EQ(buffer->Write(bytes.data(), 8192, &written), S_OK);
    EXPECT_EQ(written, 8192u);
    EXPECT_EQ(buffer->GetFree(), 0u);
    // A write to a full buffer fails and must set the count to 0 and leave the 8192 stored bytes
    // alone.
    EXPECT_EQ(buffer->Write(bytes.data(), 1, &written), E_OUTOFMEMORY);
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(buffer->GetUsed(), 8192u);
}

TEST(XCircularBuffer, AWrappedWriteReadsBackAsTwoRegions)
{
    HuxPtr<IXDataBuffer> buffer = MakeBuffer();
    uint32_t previous = 0;
    ASSERT_EQ(buffer->SetCapacity(127, &previous), S_OK);
    EXPECT_EQ(previous, 8192u);
    const std::vector<uint8_t> filler = Counting(80);
    // Writing and consuming 80 bytes leaves the buffer empty with its read place at offset 80, so
    // the next 100 bytes must wrap.
    buffer->Write(filler.data(), 80, nullptr);
    buffer->Consume(80, nullptr);
    const std::vector<uint8_t> bytes = Counting(100, 50);
    uint32_t written = 0;
    ASSERT_EQ(buffer->Write(bytes.data(), 100, &written), S_OK);

    void* first = nullptr;
    void* second = nullptr;
    uint32_t firstLength = 0;
    uint32_t secondLength = 0;
    ASSERT_EQ(buffer->GetReadRegions(&first, &firstLength, &second, &secondLength), S_OK);
    // A capacity of 127 takes 128 bytes of storage, so 128 − 80 = 48 bytes fit before the end and
    // the other 52 start again at the front.
    EXPECT_EQ(firstLength, 48u);
    EXPECT_EQ(firstLength + secondLength, 100u);
    std::vector<uint8_t> joined(static_cast<uint8_t*>(first), static_cast<uint8_t*>(first) + firstLength);
    joined.insert(joined.end(), static_cast<uint8_t*>(second), static_cast<uint8_t*>(second) + secondLength);
    EXPECT_EQ(joined, bytes);

    std::vector<uint8_t> out(100);
    uint32_t read = 0;
    // The regions only pointed at the data, so all 100 bytes are still there to read. The final 1
    // consumes them, which leaves the buffer empty for the check below.
    ASSERT_EQ(buffer->Read(out.data(), 100, &read, 1), S_OK);
    EXPECT_EQ(out, bytes);
    ASSERT_EQ(buffer->GetReadRegions(&first, &firstLength, &second, &secondLength), S_OK);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(firstLength + secondLength, 0u);
}

TEST(XCircularBuffer, ReadWithoutConsumeLeavesTheBytesUntilConsumed)
{
    HuxPtr<IXDataBuffer> buffer = MakeBuffer();
    const std::vector<uint8_t> bytes = Counting(10);
    buffer->Write(bytes.data(), 10, nullptr);
    std::vector<uint8_t> out(16, 0);
    uint32_t read = 0;
    // With a final argument of 0 the bytes are copied out but stay in the buffer, so GetUsed
    // remains 10.
    EXPECT_EQ(buffer->Read(out.data(), 6, &read, 0), S_OK);
    EXPECT_EQ(buffer->GetUsed(), 10u);
    uint32_t consumed = 0;
    EXPECT_EQ(buffer->Consume(6, &consumed), S_OK);
    EXPECT_EQ(buffer->GetUsed(), 4u);
    // Asking for more than is there answers 1 with what there was.
    EXPECT_EQ(buffer->Read(out.data(), 16, &read, 1), S_FALSE);
    EXPECT_EQ(read, 4u);
    // Consuming 6 of the 10 bytes leaves the values 6, 7, 8 and 9.
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 4), Counting(4, 6));
    // Consuming from an empty buffer is no error: it answers S_FALSE with a count of 0.
    EXPECT_EQ(buffer->Consume(1, &consumed), S_FALSE);
    EXPECT_EQ(consumed, 0u);
}
