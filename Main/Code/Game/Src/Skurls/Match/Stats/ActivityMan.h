// ActivityMan: the match's table of activity records, which answers whether anything in the
// world is still happening and what is worth looking at. Whatever moves or acts and must hold
// the turn (a flying payload, a creature's death, the rising water, a gadget at work) adds a
// record, marks it busy while it acts and gives it an interest and a weight; the turn logic and
// the round's judge wait until no record is busy, the camera follows the most interesting. The
// round logic makes it by class id among its first managers; while it exists it is published.
// One that belongs to a computer player's simulation refuses every change, so simulated
// activity never reaches the real table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "Skurls/TaskTree/Trackable.h"

extern const CLSID CLSID_ActivityMan;

// A record's handle is an entity's 32-bit tracking handle widened to 64 bits; the null handle is
// the tracking system's none, so widened. Handles compare by all 64 bits.
constexpr uint64_t kActivityHandle_None = uint64_t(kTrackHandle_None);

class ActivityMan : public BaseManager, public PublishedInstance<ActivityMan>
{
public:
    static constexpr uint32_t kCapacity = 256;
    // Interest: 2 is not interesting (a new record, a handle without one).
    static constexpr int32_t kInterest_None = 2;

    // One record as it lies in snapshots (24 bytes).
    struct Record
    {
        uint32_t id;
        uint8_t busy;
        uint8_t reserved[3];
        int32_t interest;
        float weight;
        uint64_t handle;
    };
    // The snapshot part: count, last id, every slot (used or not).
    struct Block
    {
        uint32_t count;
        uint32_t lastId;
        Record records[kCapacity];
    };

    // The new record's id; -1 when the table is full, or in a simulation (nothing added).
    int32_t AddActivity(uint64_t handle);
    // The last record moves into the hole; nothing in a simulation or for an unknown id.
    void RemoveActivity(int32_t id);
    // The setters: nothing in a simulation or for an unknown id. The label (the caller's class
    // name) is not kept. SetInterest clears the record's interest time.
    void SetActive(int32_t id, bool busy, const char* label);
    void SetInterest(int32_t id, int32_t interest);
    void SetInterestWeight(int32_t id, float weight);
    void SetHandle(int32_t id, uint64_t handle);
    // The busy flag; false for an unknown id and in a simulation.
    bool IsActive(int32_t id);
    // Whether any record is busy.
    bool IsAnyActive() const;
    // The handles (the null one left out) of the records whose interest lies in [minimum,
    // maximum], in record order, in the manager's buffer; written gets their number.
    const uint64_t* GetHandlesByInterest(int32_t minimum, int32_t maximum, uint32_t* written);
    // Of the first record with the handle: the game time its interest first rose above 2 (the
    // largest float when none), its weight (-1 when none), its interest (2 when none).
    float GetInterestTime(uint64_t handle) const;
    float GetInterestWeight(uint64_t handle) const;
    int32_t GetInterest(uint64_t handle) const;

    uint32_t GetCount() const { return Used(); }
    const Block& GetBlock() const { return m_block; }

    // Every slot the null handle and zeros; count, last id, buffer and times 0.
    void Initialise() override;
    // Stamps the game time on every record of interest 3 or more not yet stamped (not in a
    // simulation).
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit ActivityMan(HuxClass* record = GetStaticClass());
    ~ActivityMan() override = default;

private:
    // The slot of the first record with the id, -1 when none; the last-first search for SetHandle.
    int32_t FindId(int32_t id) const;
    int32_t FindIdFromLast(int32_t id) const;
    int32_t FindHandle(uint64_t handle) const;
    // The records in use: the count, held to the capacity.
    uint32_t Used() const;
    // A free slot: the null handle and zeros, its time 0.
    void ClearSlot(uint32_t slot);

    Block m_block;
    uint64_t m_results[kCapacity];
    float m_interestTimes[kCapacity];
};

static_assert(sizeof(ActivityMan::Record) == 24, "a record is 24 bytes in snapshots");
static_assert(offsetof(ActivityMan::Record, handle) == 16, "the handle lies at 16");
static_assert(sizeof(ActivityMan::Block) == 6152, "count, last id and 256 slots");
