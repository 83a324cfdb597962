/*
 * Keeps a coarse map of the land, 49 by 25 cells held in blocks under a root task, for the
 * computer player to query. Request bits wait in m_block until TakeJob turns them into a job; Walk
 * then applies the job's operation to a limited number of cells an update, and Advance moves to
 * the next operation, running the whole-grid blur and peak steps in between. Results pass through
 * the shared work grid into cell channels and darkside pairs. GetChannelAt and CellAt need the
 * geometry TrySetGeometry lays first.
 */
#include "Skurls/AI/AIInfluenceMap.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "HuxScript/DatumConvert.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "WorldSystem/Bake/WS_Baker.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"

const CLSID CLSID_AIInfluenceMap = {
    0x51202BF7, 0x439B, 0x4DFF, {0x9B, 0xF3, 0x94, 0xA2, 0xD7, 0x2A, 0x21, 0xF8}};

HUX_GAME_CLASS_RECORD(AIInfluenceMap, XEntityClass, BaseManager)

static_assert(offsetof(AIInfluenceMap::Block, work) == 56, "the map's own state before the work grid");
// The state before the grid takes 56 bytes and the 1225 two-byte cells 2450; the sum of 2506 is
// padded to 2508. A changed member shifts what the snapshot holds.
static_assert(sizeof(AIInfluenceMap::Block) == 2508, "the map's snapshot block");

using AIInfluenceGrid::Index;
using Cell = AIInfluenceMapCell;

namespace
{
constexpr uint32_t kGridColumns = AIInfluenceGrid::kColumns;
constexpr uint32_t kGridRows = AIInfluenceGrid::kRows;

// The request bit a root entry loses once a block has been walked with the operation.
uint32_t ServedBit(uint32_t operation)
{
    switch (operation)
    {
    case 1:
        return Cell::kRequest_Solidity;
    case 4:
        return Cell::kRequest_Blast;
    case 7:
        return Cell::kRequest_Edge;
    case 9:
        return Cell::kRequest_Darkside;
    // Operation 3 clears nothing, because operation 4 later in the same job still needs the blast
    // request.
    default:
        return 0;
    }
}

bool ChannelSlot(uint32_t channel, Cell::ChannelSlot* slot)
{
    switch (channel)
    {
    case 1:
        *slot = Cell::kSlot_Solidity;
        return true;
    case 2:
        *slot = Cell::kSlot_Channel2;
        return true;
    // Channels 3 and 4 read the same blast slot.
    case 3:
    case 4:
        *slot = Cell::kSlot_Blast;
        return true;
    case 5:
        *slot = Cell::kSlot_Channel5;
        return true;
    case 7:
        *slot = Cell::kSlot_Edge;
        return true;
    case 9:
        *slot = Cell::kSlot_Darkside;
        return true;
    case 10:
        *slot = Cell::kSlot_Channel10;
        return true;
    // Numbers such as 0, 6 and 8 have no slot; GetChannelAt answers 0 for them.
    default:
        return false;
    }
}

// Saturates so that 300 becomes 255; a bare cast would keep the low byte and give 44.
uint8_t ToChannel(uint16_t value)
{
    return uint8_t(value > 255 ? 255 : value);
}
} // namespace

IXUnknown* AIInfluenceMap::Create()
{
    return static_cast<IXSerializable*>(new AIInfluenceMap);
}

AIInfluenceMap::AIInfluenceMap(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass())
{
    // Every byte is checksummed, the generator's padding too.
    std::memset(static_cast<void*>(&m_block), 0, sizeof m_block);
    m_block.random.SeedFromClock();
}

HUX_SNAPSHOT_BLOCK_DEFINE(AIInfluenceMap, BaseManager, &m_block)

void AIInfluenceMap::Initialise()
{
    BaseManager::Initialise();
    // The tree is built once; a later Initialise with the root still in place resets the job state
    // alone.
    if (m_root == nullptr)
    {
        m_root = static_cast<Cell*>(
            AttachTaskOfKind(this, CLSID_AIInfluenceMapCell, Cell::GetStaticClass(), "influence map", "root block"));
        if (m_root != nullptr)
            for (uint32_t column = 0; column < Cell::kColumns; ++column)
                for (uint32_t row = 0; row < Cell::kRows; ++row)
                {
                    Cell* block = static_cast<Cell*>(AttachTaskOfKind(m_root, CLSID_AIInfluenceMapCell,
                                                                      Cell::GetStaticClass(), "influence map", "block"));
                    // A block that could not be made is still stored as null, and the code that
                    // fetches blocks tests for it.
                    if (block != nullptr)
                        block->SetGridIndexes(column, row);
                    m_root->SetChild(row * Cell::kColumns + column, block);
                }
    }
    // Drops waiting requests and any half-finished walk, so the next update starts from no job.
    m_block.requests = 0;
    std::memset(m_block.walk, 0, sizeof m_block.walk);
    m_block.depth = 0;
    m_block.resume = 0;
    m_block.job = kJob_None;
    m_block.operation = 0;
    m_block.lastOperation = 0;
    // Replaces the constructor's clock seed with a fixed one, so the draws after initialisation
    // follow the same sequence each time.
    m_block.random.Seed(0);
}

void AIInfluenceMap::OnDetached()
{
    BaseManager::OnDetached();
    // Update, FindCell and the other users test this pointer, so after detaching they do nothing
    // or answer with nothing.
    m_root = nullptr;
}

namespace
{
// A missing world or baker counts as not baking, which lets Update go on.
bool IsLandBaking()
{
    const WS_System* world = WS_System::GetInstance();
    return world != nullptr && world->GetBaker() != nullptr && world->GetBaker()->IsBaking();
}
} // namespace

bool AIInfluenceMap::TrySetGeometry()
{
    if (LandscapeMan::Get() == nullptr)
        return false;
    const WS_Rect bounds = LandscapeMan::GetWorldBounds();
    const float width = bounds.right - bounds.left;
    const float height = bounds.top - bounds.bottom;
    // Written as negated comparisons so that a NaN size fails along with zero and negative ones.
    // CellAt can then divide by the sizes freely.
    if (!(width > 0.0f) || !(height > 0.0f) || !std::isfinite(width) || !std::isfinite(height))
        return false;
    m_left = bounds.left;
    m_bottom = bounds.bottom;
    m_width = width;
    m_height = height;
    // Bounds 4900 wide and 2500 high give cells of 100 by 100.
    m_cellWidth = width / 49.0f;
    m_cellHeight = height * 0.04f;
    if (m_root != nullptr)
    {
        Cell::WalkDescriptor& root = m_root->GetDescriptor();
        // The root's descriptor measures a whole block, a seventh of the width and a fifth of the
        // height, so the same bounds give 700 by 500.
        root = {m_left, m_bottom, width / 7.0f, height * 0.2f};
    }
    m_ready = true;
    return true;
}

float AIInfluenceMap::Update(float)
{
    if (Game::IsPaused())
        return kLogicStep;
    // A bake replaces the land and, at its end, the world's bounds: a grid laid or a job run
    // meanwhile would stand on the last world's bounds and sample land not drawn yet. The grid
    // is laid again once it ends, and every job asked for over the new land.
    if (IsLandBaking())
    {
        // Latched, since m_ready is false from the second baking update on. A bake that comes
        // before any grid was laid sets nothing.
        m_bakeSeen = m_bakeSeen || m_ready;
        m_ready = false;
        return kLogicStep;
    }
    if (!m_ready && !TrySetGeometry())
        return kLogicStep;
    if (m_bakeSeen)
    {
        m_bakeSeen = false;
        RequestRefresh();
    }
    if (m_block.job == kJob_None)
        TakeJob();
    if (m_block.job == kJob_None || m_root == nullptr)
        return kLogicStep;
    // Operation 1 writes the work grid only where a cell has its solidity request. The earlier
    // jobs leave blurred or blast values there, so the request is raised on each root entry to
    // have the grid refilled with solidity before the darkside blur.
    if (m_block.job == kJob_Darkside && m_block.operation == 1)
        for (uint32_t entry = 0; entry < Cell::kEntries; ++entry)
            m_root->SetRequests(entry, m_root->GetRequests(entry) | Cell::kRequest_Solidity);
    // Walk returns false when its budget runs out; the operation then stays as it is and the next
    // update carries on from the saved cell.
    if (Walk(m_block.operation))
        Advance();
    return kLogicStep;
}

// Takes one job a call in a fixed order: edges, blast, darkside, solidity. The other bits stay
// set, so requests 0x22 run the darkside job first and the solidity job after it.
void AIInfluenceMap::TakeJob()
{
    uint32_t& bits = m_block.requests;
    // Either of two bits starts the edge job and both are cleared together, so asking with both
    // runs it once.
    if ((bits & 0xC) != 0)
    {
        bits &= ~0xCu;
        m_block.job = kJob_Edges;
        m_block.operation = 1;
    }
    else if ((bits & 0x80) != 0)
    {
        bits &= ~0x80u;
        m_block.job = kJob_Blast;
        m_block.operation = 3;
    }
    else if ((bits & 0x20) != 0)
    {
        bits &= ~0x20u;
        m_block.job = kJob_Darkside;
        m_block.operation = 1;
    }
    else if ((bits & 0x2) != 0)
    {
        bits &= ~0x2u;
        m_block.job = kJob_Solidity;
        m_block.operation = 1;
    }
}

// Visits the blocks column by column and the cells of each block likewise, and returns true once
// the last cell is done. The position is kept in m_block between updates.
bool AIInfluenceMap::Walk(uint32_t operation)
{
    uint16_t* at = m_block.walk;
    // Operation 6 has no work for single cells: it ends at once and leaves the whole-grid blur to
    // Advance.
    if (operation != 6)
    {
        uint32_t budget = kCellsPerUpdate;
        const bool resumed = m_block.resume != 0;
        uint32_t rootColumn = resumed ? at[0] : 0, rootRow = resumed ? at[1] : 0;
        uint32_t column = resumed ? at[2] : 0, row = resumed ? at[3] : 0;
        // The inner indexes are reset in the loop steps and not at the loop heads, so a resumed
        // walk enters at its saved cell instead of at the start of the row or block.
        for (; rootColumn < Cell::kColumns; ++rootColumn, rootRow = 0)
            for (; rootRow < Cell::kRows; ++rootRow, column = 0, row = 0)
            {
                const uint32_t rootEntry = rootRow * Cell::kColumns + rootColumn;
                Cell* block = m_root->GetChild(rootEntry);
                const uint32_t handed = m_root->GetRequests(rootEntry);
                if (block != nullptr)
                    for (; column < Cell::kColumns; ++column, row = 0)
                        for (; row < Cell::kRows; ++row)
                        {
                            // Tested before the cell is handled, so the saved position is the
                            // first cell still to do and none is skipped or done twice.
                            if (budget == 0)
                            {
                                at[0] = uint16_t(rootColumn);
                                at[1] = uint16_t(rootRow);
                                at[2] = uint16_t(column);
                                at[3] = uint16_t(row);
                                m_block.depth = 1;
                                m_block.resume = 1;
                                return false;
                            }
                            --budget;
                            const uint32_t entry = row * Cell::kColumns + column;
                            // A request reaches a cell at the moment it is walked; bits for other
                            // operations stay on the cell until their own walk.
                            block->SetRequests(entry, block->GetRequests(entry) | handed);
                            ApplyAtCell(operation, block, entry);
                        }
                // Withdrawn after the whole block is done. Clearing it sooner would leave the
                // remaining cells without the request when the walk stops halfway.
                m_root->SetRequests(rootEntry, m_root->GetRequests(rootEntry) & ~ServedBit(operation));
            }
    }
    std::memset(at, 0, sizeof m_block.walk);
    m_block.depth = 0;
    m_block.resume = 0;
    return true;
}

uint8_t AIInfluenceMap::SampleSolidity(uint32_t column, uint32_t row) const
{
    const LandscapeMan* land = LandscapeMan::Get();
    if (land == nullptr)
        return 0;
    const float cx = m_left + m_cellWidth * (float(column) + 0.5f);
    const float cy = m_bottom + m_cellHeight * (float(row) + 0.5f);
    // Counts hits among nine points, the cell's centre and those 0.4 of a cell to each side, which
    // stay inside the cell.
    uint32_t hits = 0;
    for (const float dx : {-0.4f, 0.0f, 0.4f})
        for (const float dy : {-0.4f, 0.0f, 0.4f})
            if (land->IsPointInLand({cx + dx * m_cellWidth, cy + dy * m_cellHeight}))
                ++hits;
    // Five hits give 55 after truncation, eight give 88 and nine give 100.
    return uint8_t(float(hits) * (1.0f / 9.0f) * 100.0f);
}

void AIInfluenceMap::ApplyAtCell(uint32_t operation, Cell* block, uint32_t entry)
{
    const uint32_t bits = block->GetRequests(entry);
    const uint16_t index = block->GetGridIndex(entry);
    // An index outside the grid is turned to cell 0 so the reference stays within the array.
    uint16_t& work = m_block.work[index < AIInfluenceGrid::kCells ? index : 0];
    auto clear = [&](uint32_t bit) { block->SetRequests(entry, block->GetRequests(entry) & ~bit); };
    switch (operation)
    {
    case 1:
        if ((bits & Cell::kRequest_Solidity) != 0)
        {
            const uint8_t solidity = SampleSolidity(index % kGridColumns, index / kGridColumns);
            block->SetChannel(entry, Cell::kSlot_Solidity, solidity);
            work = solidity;
            clear(Cell::kRequest_Solidity);
        }
        break;
    case 2:
        if ((bits & Cell::kRequest_ClearChannel2) != 0)
        {
            block->SetChannel(entry, Cell::kSlot_Channel2, 0);
            clear(Cell::kRequest_ClearChannel2);
        }
        break;
    case 3:
        if ((bits & Cell::kRequest_Blast) != 0)
        {
            const uint8_t blast = block->GetChannel(entry, Cell::kSlot_Blast);
            // Raised to at least 3 before the subtraction, so a blast of 2 fades to 0 and does not
            // wrap; 30 becomes 27.
            const uint8_t decayed = uint8_t((blast > 3 ? blast : 3) - 3);
            block->SetChannel(entry, Cell::kSlot_Blast, decayed);
            work = decayed;
        }
        break;
    case 4:
        if ((bits & Cell::kRequest_Blast) != 0)
        {
            block->SetChannel(entry, Cell::kSlot_Blast, ToChannel(work));
            clear(Cell::kRequest_Blast);
        }
        break;
    case 7:
        if ((bits & Cell::kRequest_Edge) != 0)
        {
            const uint8_t solidity = block->GetChannel(entry, Cell::kSlot_Solidity);
            // An edge is a cell partly land whose blurred surroundings hold some solidity. Since
            // the samples give at most 88 below full, the limit of 97 shuts out just the fully
            // solid cells.
            block->SetChannel(entry, Cell::kSlot_Edge, solidity > 0 && solidity <= 97 && work > 0 ? 100 : 0);
            clear(Cell::kRequest_Edge);
        }
        break;
    case 9:
        if ((bits & Cell::kRequest_Darkside) != 0)
        {
            block->SetChannel(entry, Cell::kSlot_Darkside, ToChannel(work));
            clear(Cell::kRequest_Darkside);
        }
        break;
    // Operation 5 has no case: its walk hands requests down to the cells and changes no channel.
    default:
        break;
    }
}

// Called when a walk is complete. The blast job runs operations 3, 6, 4, the edge job 1, 5, 6, 7
// and the darkside job 1, 6, 9; each blur falls between filling the work grid and copying it into
// a channel.
void AIInfluenceMap::Advance()
{
    uint32_t& op = m_block.operation;
    switch (m_block.job)
    {
    case kJob_Solidity:
        Finish();
        break;
    case kJob_Blast:
        if (op == 3)
            op = 6;
        else if (op == 6)
        {
            // m_temp can stay outside the snapshot block because Blur fills it completely before
            // reading it.
            AIInfluenceGrid::Blur(m_block.work, m_temp, 2);
            op = 4;
        }
        else
            Finish();
        break;
    case kJob_Edges:
        if (op == 1)
            op = 5;
        else if (op == 5)
            op = 6;
        else if (op == 6)
        {
            AIInfluenceGrid::Blur(m_block.work, m_temp, 3);
            op = 7;
        }
        else
            Finish();
        break;
    case kJob_Darkside:
        if (op == 1)
            op = 6;
        else if (op == 6)
        {
            AIInfluenceGrid::Blur(m_block.work, m_temp, 3);
            // The order matters: peaks are sought in the blurred grid, the pairs are gathered from
            // the marked one, and operation 9 then stores the same values in the channel.
            AIInfluenceGrid::MarkDarksidePeaks(m_block.work);
            CollectDarksidePairs();
            op = 9;
        }
        else
            Finish();
        break;
    default:
        Finish();
        break;
    }
}

void AIInfluenceMap::Finish()
{
    m_block.lastOperation = m_block.operation;
    m_block.job = kJob_None;
    m_block.operation = 0;
}

void AIInfluenceMap::CollectDarksidePairs()
{
    if (m_root == nullptr)
        return;
    // The list is rebuilt from nothing for each darkside job, so pairs from the former land do not
    // linger.
    m_root->ClearPairs();
    const float water = BaseTurnStats::GetWaterLevel(false);
    for (uint32_t column = 0; column < kGridColumns; ++column)
        for (uint32_t row = 0; row < kGridRows; ++row)
        {
            // With bit 0 masked, 58 is the lowest value that counts.
            if ((m_block.work[Index(column, row)] & ~1u) <= 57)
                continue;
            const float b = m_cellHeight * (float(row) + 0.5f);
            if (b < water)
                continue;
            const float e = (b - (water + 100.0f)) * (b - (water + 100.0f));
            // A unit draw is never above 2, so every such cell is taken; the draw still moves
            // the generator on, as the match's replays expect.
            const float draw = RandomUnit();
            if (!(draw <= (e > 2500.0f ? 2.0f : 6.0f)))
                continue;
            const Cell::DarksidePair pair{m_left + m_cellWidth * (float(column) + 0.5f), m_bottom + b,
                                          uint16_t(column), uint16_t(row)};
            if (!m_root->AddPair(pair))
            {
                // Cells are visited from the left column onwards, so a full list lacks the
                // rightmost ones.
                GameLog("[AIInfluenceMapData] No more darkside pairs left; consider extending.\n");
                return;
            }
        }
}

bool AIInfluenceMap::CellAt(const XVector2f& position, uint32_t* column, uint32_t* row) const
{
    if (!m_ready || !std::isfinite(position.x) || !std::isfinite(position.y))
        return false;
    // Floor and not a cast: a point just left of the map gives -1 and is refused, where truncation
    // would place it in column 0. A point exactly on the right edge gives 49 and is refused too.
    const float fx = std::floor(49.0f * (position.x - m_left) / m_width);
    const float fy = std::floor(25.0f * (position.y - m_bottom) / m_height);
    if (!(fx >= 0.0f && fx < float(kGridColumns) && fy >= 0.0f && fy < float(kGridRows)))
        return false;
    *column = uint32_t(fx);
    *row = uint32_t(fy);
    return true;
}

AIInfluenceMapCell* AIInfluenceMap::FindCell(uint32_t column, uint32_t row, uint32_t* entry) const
{
    if (m_root == nullptr || column >= kGridColumns || row >= kGridRows)
        return nullptr;
    // Splits grid indexes into block and entry: with blocks of seven columns by five rows, column
    // 10, row 7 is block 8, entry 17.
    Cell* block = m_root->GetChild((row / Cell::kRows) * Cell::kColumns + column / Cell::kColumns);
    *entry = (row % Cell::kRows) * Cell::kColumns + column % Cell::kColumns;
    return block;
}

uint8_t AIInfluenceMap::GetChannelAt(const XVector2f& position, uint32_t channel) const
{
    Cell::ChannelSlot slot;
    uint32_t column = 0, row = 0, entry = 0;
    if (!ChannelSlot(channel, &slot) || !CellAt(position, &column, &row))
        return 0;
    const Cell* block = FindCell(column, row, &entry);
    // An unknown channel, a position off the grid and a missing block also answer 0, so callers
    // cannot tell them from a stored 0.
    return block != nullptr ? block->GetChannel(entry, slot) : 0;
}

uint8_t AIInfluenceMap::MarkExplosion(const XVector2f& position)
{
    const WS_Rect world = LandscapeMan::GetWorldBounds();
    if (!(position.x >= world.left && position.x <= world.right && position.y >= world.bottom &&
          position.y <= world.top))
        return 0;
    uint32_t column = 0, row = 0, entry = 0;
    if (!CellAt(position, &column, &row))
        return 0;
    Cell* block = FindCell(column, row, &entry);
    if (block == nullptr)
        return 0;
    const uint8_t was = block->GetChannel(entry, Cell::kSlot_Blast);
    // Adds 30 up to a ceiling of 100, so 80 becomes 100. The sum is formed as an int and does not
    // wrap before the test.
    block->SetChannel(entry, Cell::kSlot_Blast, uint8_t(was + 30 > 100 ? 100 : was + 30));
    return was;
}

// Both places are needed: the bits in m_block make TakeJob start the jobs, and those on the root
// entries make the operations act on the cells.
void AIInfluenceMap::RequestRefresh()
{
    if (m_root != nullptr)
        for (uint32_t entry = 0; entry < Cell::kEntries; ++entry)
            m_root->SetRequests(entry, m_root->GetRequests(entry) | kRefreshRequests);
    m_block.requests |= kRefreshRequests;
}

uint32_t AIInfluenceMap::RandomInt()
{
    return m_block.random.GetRandU();
}

float AIInfluenceMap::RandomUnit()
{
    // Keeps bits 1 to 23, at most 16777214, so the result runs from 0 to just under 1.
    return float(RandomInt() & 0xFFFFFEu) / 16777215.0f;
}

bool AIInfluenceMap::FindDarksideTarget(const XVector2f& position, uint32_t direction, uint32_t equipment, float* x,
                                        float* y) const
{
    if (m_root == nullptr || m_root->GetPairCount() == 0)
        return false;
    float minimum = 0.0f, maximum = 0.0f;
    const HuxScript::Datum* definition = GetEquipDatum(equipment);
    const HuxScript::Datum* wedge =
        definition != nullptr ? definition->Find("Gadget.AimAngleHelper.Wedges.Wedge0") : nullptr;
    // Without a wedge both limits stay 0, and the choice falls to the pair with the smallest
    // angle.
    if (wedge != nullptr)
    {
        minimum = HuxScript::GetFloat(wedge, "Min");
        maximum = HuxScript::GetFloat(wedge, "Max");
    }
    // Comparing squares drops the sign of the angle, so one wedge serves targets on the left and
    // on the right.
    const float min2 = minimum * minimum, max2 = maximum * maximum;
    int32_t chosen = -1;
    float chosenAngle2 = 0.0f, chosenDistance2 = 0.0f;
    // A direction other than 0 (left) or 1 (right) searches nothing and ends with the first pair.
    const uint32_t count = direction < 2 ? m_root->GetPairCount() : 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const Cell::DarksidePair& pair = m_root->GetPair(i);
        if (direction == 0 ? !(pair.x < position.x) : !(pair.x > position.x))
            continue;
        const float dx = pair.x - position.x, dy = pair.y - position.y;
        const float angle = XMath::Atan2(dx, dy) * (180.0f / 3.14159265f);
        const float a2 = angle * angle;
        const float d2 = dx * dx + dy * dy;
        bool take = false;
        // Inside the wedge the nearer pair wins, beyond it the one with the smaller angle; angles
        // under the minimum are passed over. A pair beyond the wedge cannot displace one inside,
        // whose angle is no larger.
        if (min2 <= a2 && a2 <= max2)
            take = chosen < 0 || d2 < chosenDistance2;
        else if (a2 >= max2)
            take = chosen < 0 || chosenAngle2 > a2;
        if (take)
        {
            chosen = int32_t(i);
            chosenAngle2 = a2;
            chosenDistance2 = d2;
        }
    }
    // When no pair suits, the first is returned and the call still succeeds, so the target may lie
    // on the other side of the position.
    const Cell::DarksidePair& pair = m_root->GetPair(chosen < 0 ? 0 : uint32_t(chosen));
    *x = pair.x;
    *y = pair.y;
    return true;
}
