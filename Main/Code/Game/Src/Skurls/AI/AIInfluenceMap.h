// AIInfluenceMap: the computer players' coarse picture of the land, 49 columns by 25 rows over
// the world's bounds, held in a root block of 35 blocks of 7 x 5 cells (child tasks): how solid
// each cell is, how recently blasts hit it, whether it lies on an edge of land and how deep in
// the dark side of land it is, refreshed at most 35 cells a logic frame by jobs the turn logic
// requests; and the darkside pairs the shot tester aims at. It owns the computer players'
// random generator: every AI choice draws from it, and the snapshot keeps it. The round logic
// makes it by class id when a team is computer-controlled; while it exists it is published.
#pragma once

#include <cstdint>

#include "Skurls/AI/AIInfluenceGrid.h"
#include "Skurls/AI/AIInfluenceMapCell.h"
#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XBase/XRandom.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_AIInfluenceMap;

class AIInfluenceMap : public BaseManager, public PublishedInstance<AIInfluenceMap>
{
public:
    // The jobs and the operations of their walks.
    enum Job : uint32_t
    {
        kJob_None = 0,
        kJob_Solidity = 1,
        kJob_Blast = 3,
        kJob_Edges = 5,
        kJob_Darkside = 9,
    };
    static constexpr uint32_t kRefreshRequests = 0xAE;
    static constexpr uint32_t kCellsPerUpdate = 35;

    // The map's snapshot block: 56 bytes of walk, job and generator state, then the work grid
    // the jobs fill, blur and copy over many frames (2508 bytes in all).
    struct Block
    {
        uint32_t requests;
        uint16_t walk[6]; // root column, root row, cell column, cell row, two spare
        uint8_t depth;    // 1 while suspended inside a block
        uint8_t resume;   // 1 while a suspended walk waits to go on
        uint8_t pad[2];
        uint32_t job;
        uint32_t operation;
        uint32_t lastOperation;
        XRandom random;
        uint16_t work[AIInfluenceGrid::kCells];
        uint16_t tail;
    };

    // The root block and its 35 blocks, the request bits and walk cleared, the generator
    // seeded with 0.
    void Initialise() override;
    // Nothing while paused, while the land bakes or before the land and its bounds exist; else
    // the geometry once (again after a bake), then one step of the running job (taking one
    // from the request bits when none runs).
    float Update(float gameTime) override;
    void OnDetached() override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    // Whether the grid's geometry is set.
    bool IsReady() const { return m_ready; }
    // The channel (1, 2, 3, 4, 5, 7, 9 or 10; 0..100) of the cell holding the world position;
    // 0 outside the grid, for another channel, for a position that is not finite or before
    // the geometry exists.
    uint8_t GetChannelAt(const XVector2f& position, uint32_t channel) const;
    // A blast at the world position: inside the world's bounds its cell's blast rises by 30,
    // to at most 100. Answers the value it had (0 when nothing changed).
    uint8_t MarkExplosion(const XVector2f& position);
    // Every root entry and the map take the refresh requests (solidity, edges, darkside,
    // channel 2, blast).
    void RequestRefresh();
    // Or-s bits into the map's own request bits alone: the jobs a caller wants.
    void Request(uint32_t bits) { m_block.requests |= bits; }
    uint32_t GetRefreshRequests() const { return m_block.requests; }

    // The chosen darkside pair for a shot from position in direction (0 left, 1 right, 2
    // either) with the equipment's first aim wedge; false when there are no pairs.
    bool FindDarksideTarget(const XVector2f& position, uint32_t direction, uint32_t equipment, float* x,
                            float* y) const;

    // The generator's next 32-bit value; RandomUnit: the next value & 0xfffffe over 16777215.
    uint32_t RandomInt();
    float RandomUnit();
    // Re-seeds the generator (tests; the map seeds itself with 0 at Initialise).
    void SeedRandom(uint32_t seed) { m_block.random.Seed(seed); }

    uint32_t GetJob() const { return m_block.job; }
    uint32_t GetOperation() const { return m_block.operation; }
    uint32_t GetLastOperation() const { return m_block.lastOperation; }
    const AIInfluenceGrid::Grid& GetWorkGrid() const { return m_block.work; }
    AIInfluenceMapCell* GetRoot() const { return m_root; }
    // The cell's block and entry for a grid column and row; null outside the grid.
    AIInfluenceMapCell* FindCell(uint32_t column, uint32_t row, uint32_t* entry) const;
    const Block& GetBlock() const { return m_block; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit AIInfluenceMap(HuxClass* record = GetStaticClass());
    ~AIInfluenceMap() override = default;

private:
    bool TrySetGeometry();
    void TakeJob();
    // One update's part of the operation's walk; true when the walk completed.
    bool Walk(uint32_t operation);
    void ApplyAtCell(uint32_t operation, AIInfluenceMapCell* block, uint32_t entry);
    uint8_t SampleSolidity(uint32_t column, uint32_t row) const;
    // The operation's walk completed: the job's next operation, or its end.
    void Advance();
    void Finish();
    void CollectDarksidePairs();
    // The grid cell of a world position; false before the geometry or outside the grid.
    bool CellAt(const XVector2f& position, uint32_t* column, uint32_t* row) const;

    bool m_ready = false;
    // The grid was laid before a bake that has run since: the new land is asked for in full.
    bool m_bakeSeen = false;
    float m_left = 0.0f, m_bottom = 0.0f, m_width = 0.0f, m_height = 0.0f;
    float m_cellWidth = 0.0f, m_cellHeight = 0.0f;
    AIInfluenceMapCell* m_root = nullptr;
    Block m_block = {};
    AIInfluenceGrid::Grid m_temp = {};
};
