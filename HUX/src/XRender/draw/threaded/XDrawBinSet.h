// XDrawBinSet: the two bins of a threaded Metal draw action, embedded in the action. A producer
// (the layer's cull-sort job on a pool worker, or the action's own walk) queues shapes with their
// placements into the incoming lists through XDrawBinSetAdd; on the render thread DrawBins
// prepares them into the draw lists, sorts each list and draws it (a cull-sort job collects and
// sorts what needs no render thread itself, XThreadedCollectAhead). A shape's first placement in
// a frame takes the record the shape owns; each further one (the same layer culled for another
// pass, a second transform in one walk) takes a record of the set's own storage. One producer at
// a time, so no lock; the lists are fixed arrays and sorting is in place. The storage is made in
// blocks that never move: it grows between frames past what a frame asked for, and by a block
// where a placement finds it used up (a set made this frame has none), so a frame allocates
// only when it places more than any frame before.
#pragma once

#include <cstdint>
#include <memory>

#include "XMath/XMatrixTypes.h"
#include "XS/core/XSIdentityMatrix.h"

class HMetalRenderEncoder;
class IXMetalRenderContext;
class SceneLayer;
class XMetalDrawAction_Threaded;
class XPsShape;
struct XDrawPlacement;
struct XDrawRecord;

// Negative when a draws before b, positive after, zero either.
typedef int (*XDrawRecordCompare)(const XDrawRecord* a, const XDrawRecord* b);

struct XDrawBinSet
{
    static constexpr uint32_t kBins = 2;
    // Room in each list; a bin holds one record fewer.
    static constexpr uint32_t kListSize = 1000;
    static constexpr uint32_t kMaxRecords = kListSize - 1;
    // Records for further placements the action makes with its bins.
    static constexpr uint32_t kInitialPlacements = 32;
    // The storage grows by blocks of this many records. Every further placement is queued, so a
    // frame never takes more records than the bins hold.
    static constexpr uint32_t kPlacementBlock = 32;
    static constexpr uint32_t kPlacementBlocks = (kBins * kMaxRecords + kPlacementBlock - 1) / kPlacementBlock;

    enum State : uint32_t
    {
        kState_Idle = 0,
        kState_Reset = 1,
        kState_Preparing = 2,
        kState_Drawing = 3,
    };

    uint8_t initialised = 0;
    XDrawRecordCompare compare[kBins] = {nullptr, nullptr};
    // Records of each bin that passed preparation this frame.
    XDrawRecord* drawLists[kBins][kListSize] = {};
    uint32_t drawCounts[kBins] = {0, 0};
    uint32_t sortModes[kBins] = {0, 1};
    // Records the producer queued this frame.
    XDrawRecord* incoming[kBins][kListSize] = {};
    uint32_t incomingCounts[kBins] = {0, 0};
    // Queued last while collecting; being drawn while drawing.
    XDrawRecord* current = nullptr;
    XMetalDrawAction_Threaded* action = nullptr;
    IXMetalRenderContext* context = nullptr; // the action's; not referenced
    // The camera of the frame, which the view-dependent uniforms read.
    XMatrix4f view = kXSIdentityMatrix4f;
    XMatrix4f viewInverse = kXSIdentityMatrix4f;
    XMatrix4f projection = kXSIdentityMatrix4f;
    // Records queued this frame.
    uint32_t sequence = 0;
    SceneLayer* layer = nullptr; // stored by the render manager
    HMetalRenderEncoder* encoder = nullptr;
    uint32_t state = kState_Idle;
    // Set while the display-list walk queues: every shape goes to bin 0 in the list's order,
    // whatever its render-bin value (the list is in drawing order already).
    uint8_t keepOrder = 0;

    // Records of further placements, taken in turn and rewound with the bins; a record queued
    // stays where it is while the storage grows.
    std::unique_ptr<XDrawRecord[]> placementBlocks[kPlacementBlocks];
    uint32_t placementCapacity = 0;
    uint32_t placementCount = 0;
    // Further placements asked for since the rewind, and the most any frame asked for since the
    // storage last grew.
    uint32_t placementsAsked = 0;
    uint32_t placementsWanted = 0;
    // Shapes refused since the set was made: by a full bin, and for want of a record (no memory
    // for a block).
    uint32_t refusedFull = 0;
    uint32_t refusedPlacements = 0;
    // What the producer collected itself once its walk was done: the incoming records taken
    // from the start of each list (the draw lists hold those that passed), whether that was the
    // whole list and it sorted it too, with which comparison, and the device's texture-id count
    // the texture keys were taken under. Emptied with the bins.
    uint32_t collectedAhead[kBins] = {0, 0};
    uint8_t sortedAhead[kBins] = {0, 0};
    XDrawRecordCompare sortedWith[kBins] = {nullptr, nullptr};
    uint32_t aheadTextureIds = 0;
};

// The comparison of a sort mode: 0 key A ascending then key B descending; 1 depth ascending, 2
// depth descending, each then as mode 0. A depth that is not a number sorts after every number
// (as equal to another), so the order stays one a sort can use. Null (no sort) for other modes.
XDrawRecordCompare XDrawCompareOfMode(uint32_t mode);
// Both bins' modes and the comparisons they sort with.
void XDrawSetSortModes(XDrawBinSet* bins, uint32_t mode0, uint32_t mode1);

// The frame the placements are made in: a shape's own record is placed once a frame. The render
// manager begins one before its producers run (XDrawBeginPlacementFrame); producers read it on
// the pool.
uint32_t XDrawPlacementFrame();
void XDrawAdvancePlacementFrame();

// The add operation the cull-sort job hands shapes to (bins is the XDrawBinSet): the shape is
// placed in a record (its own on its first placement this frame, else one of the set's storage)
// queued into bin 0 (shader render-bin value 0 or 2, or no shader) or bin 1 (value 1), which
// becomes the current record. Refused (0) for no shape, value 3, a full bin and a further
// placement for which no storage could be made (counted); 1 when queued.
int XDrawBinSetAdd(void* bins, XPsShape* shape, const XDrawPlacement& placement);
// The same, answering the record queued or null.
XDrawRecord* XDrawBinSetQueue(XDrawBinSet* bins, XPsShape* shape, const XDrawPlacement& placement);
// Counts, sequence and current record to zero, nothing collected ahead, the camera to identity,
// sort modes 0 and 1, no encoder, state Reset; the placement records are rewound.
void XDrawResetBinSet(XDrawBinSet* bins);
// Storage for at least count further placements (at most what the bins hold), in blocks added
// to those there: records already taken stay where they are. False when a block could not be made.
bool XDrawReservePlacements(XDrawBinSet* bins, uint32_t count);
// The index-th record of the storage; null past its capacity.
XDrawRecord* XDrawPlacementRecord(XDrawBinSet* bins, uint32_t index);
// Between frames: the storage grows to half again past the most placements a frame asked for,
// when it holds less than that.
void XDrawGrowPlacements(XDrawBinSet* bins);
// Sorts the bin's draw list with its comparison when it has one and more than one record.
void XDrawSortBin(XDrawBinSet* bins, uint32_t bin);
// Forgets what the producer collected ahead: the draw lists are empty again, and the flush
// collects every incoming record itself.
void XDrawDiscardAhead(XDrawBinSet* bins);
// The same for one bin.
void XDrawDiscardAheadBin(XDrawBinSet* bins, uint32_t bin);
