// AIInfluenceMapCell: one block of 7 x 5 entries of the computer players' influence map. The
// map's root block holds the 35 blocks of the map as its entries (and as child tasks); each of
// those holds 7 x 5 grid cells. Every entry has seven byte channels and request bits; the root
// alone keeps the darkside pairs, the hiding points deep in land the shot tester aims at.
#pragma once

#include <cstdint>

#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseEntity.h"

extern const CLSID CLSID_AIInfluenceMapCell;

class AIInfluenceMapCell : public BaseEntity
{
public:
    static constexpr uint32_t kColumns = 7;
    static constexpr uint32_t kRows = 5;
    static constexpr uint32_t kEntries = kColumns * kRows;
    static constexpr uint32_t kMaxPairs = 512;

    // Where each channel lives in an entry's channel bytes. Channels 3 and 4 share the blast.
    enum ChannelSlot : uint32_t
    {
        kSlot_Solidity = 0, // channel 1
        kSlot_Channel5,
        kSlot_Darkside, // channel 9
        kSlot_Channel2,
        kSlot_Blast, // channels 3 and 4
        kSlot_Channel10,
        kSlot_Edge, // channel 7
        kSlotCount
    };

    // Request bits of an entry.
    static constexpr uint32_t kRequest_Solidity = 0x2;
    static constexpr uint32_t kRequest_Edge = 0x8;
    static constexpr uint32_t kRequest_Darkside = 0x20;
    static constexpr uint32_t kRequest_ClearChannel2 = 0x40;
    static constexpr uint32_t kRequest_Blast = 0x80;

    struct DarksidePair
    {
        float x, y;
        uint16_t column, row;
    };

    // What the walk hands down to the children: the block's origin and size in world units.
    struct WalkDescriptor
    {
        float originX, originY, width, height;
    };

    // The 6584 bytes snapshots carry: channels (seven used, one spare byte per entry), request
    // bits, the pair count, the descriptor and the pairs.
    struct Block
    {
        uint8_t channels[kEntries][8];
        uint32_t requests[kEntries];
        uint16_t pairCount;
        uint16_t pad;
        WalkDescriptor descriptor;
        DarksidePair pairs[kMaxPairs];
    };

    // Everything cleared.
    void Initialise() override;
    float Update(float gameTime) override;
    // The child array lets go (the tree holds the children).
    void OnDetached() override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    uint8_t GetChannel(uint32_t entry, ChannelSlot slot) const
    {
        return entry < kEntries ? m_block.channels[entry][slot] : 0;
    }
    void SetChannel(uint32_t entry, ChannelSlot slot, uint8_t value)
    {
        if (entry < kEntries)
            m_block.channels[entry][slot] = value;
    }
    uint32_t GetRequests(uint32_t entry) const { return entry < kEntries ? m_block.requests[entry] : 0; }
    void SetRequests(uint32_t entry, uint32_t bits)
    {
        if (entry < kEntries)
            m_block.requests[entry] = bits;
    }

    // The grid index (row x 49 + column) of each entry of a block of cells.
    uint16_t GetGridIndex(uint32_t entry) const { return entry < kEntries ? m_gridIndex[entry] : 0; }
    void SetGridIndexes(uint32_t blockColumn, uint32_t blockRow);

    // The root's blocks: the entry's child, null for a block of cells or before they exist.
    AIInfluenceMapCell* GetChild(uint32_t entry) const { return entry < kEntries ? m_children[entry] : nullptr; }
    void SetChild(uint32_t entry, AIInfluenceMapCell* child)
    {
        if (entry < kEntries)
            m_children[entry] = child;
    }

    // A loaded count past the list reads as the list's length.
    uint32_t GetPairCount() const { return m_block.pairCount < kMaxPairs ? m_block.pairCount : kMaxPairs; }
    const DarksidePair& GetPair(uint32_t index) const { return m_block.pairs[index < kMaxPairs ? index : 0]; }
    void ClearPairs() { m_block.pairCount = 0; }
    // False when the list is full.
    bool AddPair(const DarksidePair& pair);
    WalkDescriptor& GetDescriptor() { return m_block.descriptor; }

    const Block& GetBlock() const { return m_block; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit AIInfluenceMapCell(HuxClass* record = GetStaticClass());
    ~AIInfluenceMapCell() override = default;

private:
    Block m_block = {};
    uint16_t m_gridIndex[kEntries] = {};
    AIInfluenceMapCell* m_children[kEntries] = {};
};
