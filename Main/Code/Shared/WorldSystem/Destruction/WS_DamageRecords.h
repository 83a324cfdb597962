// The destruction manager's records: explosions, damage shapes, girders and the queue items
// that order them, each kind in a pool allocated once with its free list and its list of taken
// records (head, tail, the cursor of the first not yet handed to the GPU, a pending flag that
// every add sets, and a count); and the prefab buildings that explosions can damage.
#pragma once

#include <cstdint>
#include <memory>
#include <new>

#include "XMath/XMatrixTypes.h"
#include "XS/gamegeometry/XDamageGeomSet.h"

// A beam cut as the GPU takes it: the beam's rectangle and the rectangles it spares.
using WS_DamageShape = XDamageShape;
using WS_DamageRect = XDamageFrame;

// The request kinds, as the GPU submissions count them.
enum WS_DamageKind : int32_t
{
    kWSDamage_Blast = 0,
    kWSDamage_OMG = 1,
    kWSDamage_Girder = 2,
    kWSDamage_Pooled = 3,
};

// The links, time, id and drawn-when-saved flag every pooled record carries.
template <class T> struct WS_DamageLinks
{
    T* next = nullptr;
    T* prev = nullptr;
    float time = 0.0f;
    int32_t id = 0;
    uint8_t drawnWhenSaved = 1;
};

struct WS_ExplosionRecord : WS_DamageLinks<WS_ExplosionRecord>
{
    // x, y, z, size, rim angle, falloff, reserved: what the GPU takes, in this order.
    XDamageExplosion gpu;
};

struct WS_DamageShapeRecord : WS_DamageLinks<WS_DamageShapeRecord>
{
    WS_DamageShape shape;
};

// A girder as the girder gadget places it (52 bytes; relayed to the peer and saved as they lie).
struct WS_GirderData
{
    static constexpr int32_t kPreview = 1;
    static constexpr int32_t kPlaced = 2;
    static constexpr int32_t kTypes = 4;

    float x = 0, y = 0, z = 0;
    float halfLength = 0, halfWidth = 0;
    float tint[4] = {0, 0, 0, 0};
    float angleDegrees = 0;
    int32_t type = 0;
    int32_t state = 0;
    uint32_t order = 0;
};
static_assert(sizeof(WS_GirderData) == 52);

struct WS_GirderRecord : WS_DamageLinks<WS_GirderRecord>
{
    WS_GirderData girder;
    // Saved with the record, otherwise 0.
    int32_t reserved[2] = {0, 0};
    // A queue item refers to it (placed, or loaded from a snapshot): it stays until a clear.
    // Not saved.
    uint8_t queued = 0;
};

struct WS_DamageQueueItem
{
    WS_DamageQueueItem* next = nullptr;
    WS_DamageQueueItem* prev = nullptr;
    float time = 0.0f;
    uint8_t drawn = 0;
    uint8_t active = 0;
    int32_t kind = kWSDamage_Pooled;
    void* record = nullptr;
};

// A prefab building explosions can damage: x the left edge, y the top edge (y up).
struct WS_BuildingDamageRecord
{
    int32_t id = 0;
    float x = 0, y = 0, width = 0, height = 0;
    XMatrix4f transform = {};
};

struct WS_BuildingHit
{
    int32_t building = 0;
    const WS_ExplosionRecord* explosion = nullptr;
};

// A pool of records with the list of those taken. Allocate makes every record once; Take moves
// one from the free list to the tail of the list; ReturnAll gives every record back. Records
// never taken since the last ReturnAll wait past a mark in array order, so giving back a
// history costs nothing per record: a record is made fresh when it is taken, in the order a
// free list of the whole array would give it.
template <class T> class WS_DamagePool
{
public:
    bool Allocate(uint32_t capacity)
    {
        m_records.reset(new (std::nothrow) T[capacity]());
        m_capacity = m_records ? capacity : 0;
        ReturnAll();
        return m_records != nullptr;
    }
    void Free()
    {
        m_records.reset();
        m_capacity = m_untaken = 0;
        m_free = head = tail = cursor = nullptr;
        count = 0;
    }
    // Every record free, the list empty, pending set.
    void ReturnAll()
    {
        m_free = nullptr;
        m_untaken = 0;
        head = tail = cursor = nullptr;
        count = 0;
        pending = 1;
    }
    // The next free record, fresh, at the list's tail, or null when the pool is empty.
    T* Take()
    {
        T* record = NextFree();
        if (record == nullptr)
            return nullptr;
        *record = T();
        return Link(record);
    }
    // The same with the record made a copy of value (its links aside): for a caller that has
    // every field at hand, so the record is written once.
    T* Take(const T& value)
    {
        T* record = NextFree();
        if (record == nullptr)
            return nullptr;
        *record = value;
        record->next = nullptr;
        return Link(record);
    }
    // A taken record back on the free list; the list's count never goes below 0.
    void Return(T* record)
    {
        if (cursor == record)
            cursor = record->next;
        if (record->prev != nullptr)
            record->prev->next = record->next;
        else if (head == record)
            head = record->next;
        if (record->next != nullptr)
            record->next->prev = record->prev;
        else if (tail == record)
            tail = record->prev;
        *record = T();
        record->next = m_free;
        m_free = record;
        if (count > 0)
            --count;
        pending = 1;
    }
    // Whether the record is in the list now (a walk: for the short lists only).
    bool Holds(const T* record) const
    {
        for (const T* r = head; r != nullptr; r = r->next)
            if (r == record)
                return true;
        return false;
    }
    bool IsAllocated() const { return m_records != nullptr; }
    uint32_t GetCapacity() const { return m_capacity; }
    // The record's place in the pool's array.
    uint32_t IndexOf(const T* record) const { return uint32_t(record - m_records.get()); }

    T* head = nullptr;
    T* tail = nullptr;
    T* cursor = nullptr;
    uint8_t pending = 1;
    uint32_t count = 0;

private:
    T* NextFree()
    {
        T* record = m_free;
        if (record != nullptr)
            m_free = record->next;
        else if (m_untaken < m_capacity)
        {
            record = &m_records[m_untaken++];
            // Histories are taken in runs (a snapshot load takes thousands): the records a few
            // takes ahead are fetched for writing while this one is filled.
            if (m_untaken + kAhead < m_capacity)
                __builtin_prefetch(&m_records[m_untaken + kAhead], 1);
        }
        return record;
    }
    T* Link(T* record)
    {
        record->prev = tail;
        if (tail != nullptr)
            tail->next = record;
        else
            head = record;
        tail = record;
        if (cursor == nullptr)
            cursor = record;
        ++count;
        pending = 1;
        return record;
    }

    static constexpr uint32_t kAhead = 512 / sizeof(T) + 4;

    std::unique_ptr<T[]> m_records;
    T* m_free = nullptr;
    uint32_t m_capacity = 0;
    // Records from here on have not been taken since the last ReturnAll.
    uint32_t m_untaken = 0;
};
