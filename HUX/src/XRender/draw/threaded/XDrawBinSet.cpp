#include "XRender/draw/threaded/XDrawBinSet.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>

#include "XS/core/XSClassKind.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaders/XShader.h"

namespace
{
constexpr uint32_t kRenderBinNone = 3;

int CompareKeys(const XDrawRecord* a, const XDrawRecord* b)
{
    if (a->keyA != b->keyA)
        return a->keyA < b->keyA ? -1 : 1;
    // Texture keys descending.
    if (a->keyB != b->keyB)
        return a->keyB > b->keyB ? -1 : 1;
    return 0;
}

// Ascending, with every NaN after every number and equal to another NaN.
int CompareDepths(float a, float b)
{
    const bool aNaN = std::isnan(a);
    const bool bNaN = std::isnan(b);
    if (aNaN || bNaN)
        return aNaN == bNaN ? 0 : (aNaN ? 1 : -1);
    return a < b ? -1 : (b < a ? 1 : 0);
}

int CompareByKeys(const XDrawRecord* a, const XDrawRecord* b)
{
    return CompareKeys(a, b);
}

int CompareNearestFirst(const XDrawRecord* a, const XDrawRecord* b)
{
    const int depth = CompareDepths(a->depth, b->depth);
    return depth != 0 ? depth : CompareKeys(a, b);
}

int CompareFarthestFirst(const XDrawRecord* a, const XDrawRecord* b)
{
    // Numbers descending; the NaNs still last.
    const bool aNaN = std::isnan(a->depth);
    const bool bNaN = std::isnan(b->depth);
    const int depth = aNaN || bNaN ? CompareDepths(a->depth, b->depth) : CompareDepths(b->depth, a->depth);
    return depth != 0 ? depth : CompareKeys(a, b);
}

// The bin a shape goes to by its shader's render-bin value; kBins for none.
uint32_t BinOf(const XPsShape& shape)
{
    const XShader* shader = XSCast<XShader>(shape.m_shader.Get());
    const uint32_t kind = shader != nullptr ? shader->GetTransparencyKind() : 0;
    if (kind == kRenderBinNone)
        return XDrawBinSet::kBins;
    return kind == 1 ? 1 : 0;
}

// Starts at 1: a shape's own record, never placed, holds frame 0.
std::atomic<uint32_t> s_placementFrame{1};

// The record that takes this placement: the shape's own on its first placement this frame (the
// producers of several layers may place it at once: one of them wins), else the next of the
// set's storage; null when that is used up.
XDrawRecord* RecordFor(XDrawBinSet* bins, XPsShape* shape)
{
    XDrawRecord* own = &shape->m_drawRecord;
    const uint32_t frame = XDrawPlacementFrame();
    if (std::atomic_ref<uint32_t>(own->placedFrame).exchange(frame, std::memory_order_acq_rel) != frame)
        return own;
    ++bins->placementsAsked;
    // Used up (or never made, in a set that no frame has grown yet): a block more, which moves
    // none of the records this frame queued.
    if (bins->placementCount >= bins->placementCapacity &&
        !XDrawReservePlacements(bins, bins->placementCount + 1))
    {
        ++bins->refusedPlacements;
        return nullptr;
    }
    XDrawRecord* further = XDrawPlacementRecord(bins, bins->placementCount++);
    *further = XDrawRecord();
    further->base = own;
    return further;
}
} // namespace

uint32_t XDrawPlacementFrame()
{
    return s_placementFrame.load(std::memory_order_acquire);
}

void XDrawAdvancePlacementFrame()
{
    // Never 0, the frame of a record no frame placed.
    if (s_placementFrame.fetch_add(1, std::memory_order_acq_rel) + 1 == 0)
        s_placementFrame.store(1, std::memory_order_release);
}

XDrawRecordCompare XDrawCompareOfMode(uint32_t mode)
{
    switch (mode)
    {
    case 0:
        return &CompareByKeys;
    case 1:
        return &CompareNearestFirst;
    case 2:
        return &CompareFarthestFirst;
    default:
        return nullptr;
    }
}

void XDrawSetSortModes(XDrawBinSet* bins, uint32_t mode0, uint32_t mode1)
{
    bins->sortModes[0] = mode0;
    bins->sortModes[1] = mode1;
    bins->compare[0] = XDrawCompareOfMode(mode0);
    bins->compare[1] = XDrawCompareOfMode(mode1);
}

XDrawRecord* XDrawBinSetQueue(XDrawBinSet* bins, XPsShape* shape, const XDrawPlacement& placement)
{
    if (bins == nullptr || shape == nullptr)
        return nullptr;
    uint32_t bin = BinOf(*shape);
    if (bin < XDrawBinSet::kBins && bins->keepOrder != 0)
        bin = 0;
    if (bin >= XDrawBinSet::kBins)
        return nullptr;
    if (bins->incomingCounts[bin] >= XDrawBinSet::kMaxRecords)
    {
        ++bins->refusedFull;
        return nullptr;
    }
    XDrawRecord* record = RecordFor(bins, shape);
    if (record == nullptr)
        return nullptr;
    bins->incoming[bin][bins->incomingCounts[bin]++] = record;
    bins->current = record;
    ++bins->sequence;
    record->transform = placement.transform;
    record->world = placement.world;
    record->depth = placement.depth;
    record->shape = shape;
    if (XSCast<XPsGeoSet>(shape->m_geometry.Get()) == nullptr)
        record->notGeoSet = 1;
    record->shaderInstance = placement.shaderInstance;
    return record;
}

int XDrawBinSetAdd(void* bins, XPsShape* shape, const XDrawPlacement& placement)
{
    return XDrawBinSetQueue(static_cast<XDrawBinSet*>(bins), shape, placement) != nullptr ? 1 : 0;
}

bool XDrawReservePlacements(XDrawBinSet* bins, uint32_t count)
{
    constexpr uint32_t kBlock = XDrawBinSet::kPlacementBlock;
    for (uint32_t block = bins->placementCapacity / kBlock;
         bins->placementCapacity < count && block < XDrawBinSet::kPlacementBlocks; ++block)
    {
        // On a pool worker in the middle of a walk: no exception may leave it.
        bins->placementBlocks[block].reset(new (std::nothrow) XDrawRecord[kBlock]);
        if (!bins->placementBlocks[block])
            return false;
        bins->placementCapacity += kBlock;
    }
    return bins->placementCapacity >= count;
}

XDrawRecord* XDrawPlacementRecord(XDrawBinSet* bins, uint32_t index)
{
    if (index >= bins->placementCapacity)
        return nullptr;
    return &bins->placementBlocks[index / XDrawBinSet::kPlacementBlock][index % XDrawBinSet::kPlacementBlock];
}

void XDrawGrowPlacements(XDrawBinSet* bins)
{
    const uint32_t wanted = std::max(bins->placementsWanted, bins->placementsAsked);
    bins->placementsWanted = 0;
    // Half again as room, so that the next frames take no block while they place.
    if (wanted > 0)
        XDrawReservePlacements(bins, wanted + wanted / 2);
}

void XDrawResetBinSet(XDrawBinSet* bins)
{
    for (uint32_t bin = 0; bin < XDrawBinSet::kBins; ++bin)
        bins->incomingCounts[bin] = 0;
    XDrawDiscardAhead(bins);
    bins->sequence = 0;
    bins->current = nullptr;
    bins->placementsWanted = std::max(bins->placementsWanted, bins->placementsAsked);
    bins->placementsAsked = 0;
    bins->placementCount = 0;
    bins->view = kXSIdentityMatrix4f;
    bins->viewInverse = kXSIdentityMatrix4f;
    bins->projection = kXSIdentityMatrix4f;
    // The comparisons the owner chose stay.
    bins->sortModes[0] = 0;
    bins->sortModes[1] = 1;
    bins->encoder = nullptr;
    bins->state = XDrawBinSet::kState_Reset;
}

void XDrawDiscardAhead(XDrawBinSet* bins)
{
    for (uint32_t bin = 0; bin < XDrawBinSet::kBins; ++bin)
        XDrawDiscardAheadBin(bins, bin);
}

void XDrawDiscardAheadBin(XDrawBinSet* bins, uint32_t bin)
{
    bins->drawCounts[bin] = 0;
    bins->collectedAhead[bin] = 0;
    bins->sortedAhead[bin] = 0;
    bins->sortedWith[bin] = nullptr;
}

void XDrawSortBin(XDrawBinSet* bins, uint32_t bin)
{
    const XDrawRecordCompare compare = bins->compare[bin];
    const uint32_t count = bins->drawCounts[bin];
    if (compare == nullptr || count < 2)
        return;
    XDrawRecord** list = bins->drawLists[bin];
    std::sort(list, list + count,
              [compare](const XDrawRecord* a, const XDrawRecord* b) { return compare(a, b) < 0; });
}
