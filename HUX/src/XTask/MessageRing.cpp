#include "XTask/MessageRing.h"

#include <cstring>

namespace
{
constexpr uint32_t kWord = 4;
// The buffer is aligned for any message object.
constexpr std::align_val_t kBufferAlign{alignof(std::max_align_t)};
} // namespace

bool MessageRing::Create(uint32_t capacity)
{
    Free();
    capacity -= capacity % kWord;
    if (capacity == 0)
        return true;
    m_pBuffer = static_cast<unsigned char*>(::operator new(capacity, kBufferAlign, std::nothrow));
    if (m_pBuffer == nullptr)
        return false;
    // Records are handed out uninitialised otherwise; nothing of an old run shows through.
    std::memset(m_pBuffer, 0, capacity);
    m_capacity = capacity;
    return true;
}

void MessageRing::Free()
{
    if (m_pBuffer != nullptr)
        ::operator delete(m_pBuffer, kBufferAlign);
    m_pBuffer = nullptr;
    m_used = 0;
    m_capacity = 0;
    m_laps = 0;
    for (uint64_t& pin : m_pins)
        pin = kNoPin;
}

uint32_t MessageRing::AlignedStart(uint32_t from, uint32_t objectAlign)
{
    if (objectAlign <= kWord)
        return from;
    const uint32_t misalign = (from + kHeaderSize) % objectAlign;
    return misalign == 0 ? from : from + (objectAlign - misalign);
}

uint64_t MessageRing::OldestPin() const
{
    uint64_t oldest = kNoPin;
    for (uint64_t pin : m_pins)
        oldest = pin < oldest ? pin : oldest;
    return oldest;
}

void* MessageRing::AllocateRecord(uint32_t size, uint32_t objectAlign)
{
    if (m_pBuffer == nullptr || size < kHeaderSize || size > m_capacity)
        return nullptr;
    size = (size + kWord - 1) / kWord * kWord;
    if (size > m_capacity)
        return nullptr;

    uint64_t lap = m_laps;
    uint32_t start = AlignedStart(m_used, objectAlign);
    // Fewer bytes left than the record needs: start again at the beginning.
    if (start > m_capacity || m_capacity - start < size)
    {
        start = AlignedStart(0, objectAlign);
        lap = m_laps + 1;
        if (start > m_capacity || m_capacity - start < size)
            return nullptr;
    }

    // A record at position p is overwritten once the ring's end passes p + capacity.
    const uint64_t end = lap * m_capacity + start + size;
    const uint64_t oldest = OldestPin();
    if (oldest != kNoPin && end > oldest + m_capacity)
        return nullptr;

    m_laps = lap;
    m_used = start + size;
    unsigned char* record = m_pBuffer + start;
    std::memcpy(record, &size, sizeof(size));
    return record;
}

bool MessageRing::Contains(const void* p) const
{
    const unsigned char* at = static_cast<const unsigned char*>(p);
    return m_pBuffer != nullptr && at >= m_pBuffer && at < m_pBuffer + m_capacity;
}

uint32_t MessageRing::OffsetOf(const void* p) const
{
    return static_cast<uint32_t>(static_cast<const unsigned char*>(p) - m_pBuffer);
}

void MessageRing::Pin(uint32_t owner, const void* p)
{
    if (owner >= kPinOwners || !Contains(p))
        return;
    const uint32_t offset = OffsetOf(p);
    // The record's size word lies in front of the message.
    const uint32_t recordStart = offset >= kHeaderSize ? offset - kHeaderSize : 0;
    // Offsets below the ring's end were made in the current lap, the others in the one before.
    uint64_t lap = m_laps;
    if (offset >= m_used && lap > 0)
        --lap;
    const uint64_t position = lap * m_capacity + recordStart;
    if (position < m_pins[owner])
        m_pins[owner] = position;
}

void MessageRing::Unpin(uint32_t owner)
{
    if (owner < kPinOwners)
        m_pins[owner] = kNoPin;
}
