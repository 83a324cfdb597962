// MessageRing: the task manager's byte ring in which messages are built. A record is a u32
// holding its size followed by the message object; records are never freed, the ring starts
// again at its beginning when fewer bytes are left than a record needs. Records that queue
// entries still refer to are pinned: an allocation that would reach an undelivered record is
// refused rather than overwriting it. One owner, the thread of the manager's current phase.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

class MessageRing
{
public:
    // Pin owners: the two buffers of the message queue.
    static constexpr uint32_t kPinOwners = 2;
    static constexpr uint32_t kHeaderSize = 4;

    MessageRing() = default;
    ~MessageRing() { Free(); }
    MessageRing(const MessageRing&) = delete;
    MessageRing& operator=(const MessageRing&) = delete;

    // A ring of capacity bytes (rounded down to whole words); false when it cannot be had.
    bool Create(uint32_t capacity);
    void Free();

    // A record of size bytes (rounded up to whole words) whose object part, after the size
    // word, lies on objectAlign; its first u32 holds the size. Null when the ring is absent,
    // the record is larger than the ring, or the room it needs still holds pinned records.
    void* AllocateRecord(uint32_t size, uint32_t objectAlign = 4);

    // Builds M in a new record {u32 size, M}; null when no record could be had.
    template <class M, class... Args> M* New(Args&&... args)
    {
        void* record = AllocateRecord(static_cast<uint32_t>(kHeaderSize + sizeof(M)), alignof(M));
        if (record == nullptr)
            return nullptr;
        return ::new (static_cast<unsigned char*>(record) + kHeaderSize) M(std::forward<Args>(args)...);
    }

    // True when p lies in the ring's bytes.
    bool Contains(const void* p) const;
    // Keeps the record holding p from being overwritten until owner's pins are dropped.
    void Pin(uint32_t owner, const void* p);
    void Unpin(uint32_t owner);

    uint32_t GetUsed() const { return m_used; }
    uint32_t GetCapacity() const { return m_capacity; }
    // Byte offset of p from the ring's start.
    uint32_t OffsetOf(const void* p) const;

private:
    static constexpr uint64_t kNoPin = ~0ull;

    // First offset at or after from whose object part lies on objectAlign.
    static uint32_t AlignedStart(uint32_t from, uint32_t objectAlign);
    uint64_t OldestPin() const;

    unsigned char* m_pBuffer = nullptr;
    uint32_t m_used = 0;
    uint32_t m_capacity = 0;
    // Times the ring has started again; lap * capacity + offset orders every record made.
    uint64_t m_laps = 0;
    // Per owner, the oldest pinned position in that order.
    uint64_t m_pins[kPinOwners] = {kNoPin, kNoPin};
};
