// XDrawBinSet: the two bins of a threaded Metal draw action, embedded in the action. A producer
// (the layer's cull-sort job on a pool worker, or the action's own walk) queues shapes into the
// incoming lists through XDrawBinSetAdd; on the render thread DrawBins prepares them into the
// draw lists, sorts each list and draws it. One producer at a time, so no lock; the lists are
// fixed arrays and sorting is in place, so a frame allocates nothing.
#pragma once

#include <cstdint>

#include "XMath/XMatrixTypes.h"
#include "XS/core/XSIdentityMatrix.h"

class HMetalRenderEncoder;
class IXMetalRenderContext;
class SceneLayer;
class XMetalDrawAction_Threaded;
class XPsShape;
struct XDrawRecord;

// Negative when a draws before b, positive after, zero either.
typedef int (*XDrawRecordCompare)(const XDrawRecord* a, const XDrawRecord* b);

struct XDrawBinSet
{
    static constexpr uint32_t kBins = 2;
    // Room in each list; a bin holds one record fewer.
    static constexpr uint32_t kListSize = 1000;
    static constexpr uint32_t kMaxRecords = kListSize - 1;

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
};

// The comparison of a sort mode: 0 key A ascending then key B descending; 1 depth ascending, 2
// depth descending, each then as mode 0. A depth that is not a number sorts after every number
// (as equal to another), so the order stays one a sort can use. Null (no sort) for other modes.
XDrawRecordCompare XDrawCompareOfMode(uint32_t mode);
// Both bins' modes and the comparisons they sort with.
void XDrawSetSortModes(XDrawBinSet* bins, uint32_t mode0, uint32_t mode1);

// The add operation the cull-sort job hands shapes to (bins is the XDrawBinSet): the shape's
// record is queued into bin 0 (shader render-bin value 0 or 2, or no shader) or bin 1 (value
// 1), and becomes the current record. Refused (0) for no shape, value 3 and a full bin; 1 when
// queued.
int XDrawBinSetAdd(void* bins, XPsShape* shape);
// The same, answering the record queued or null.
XDrawRecord* XDrawBinSetQueue(XDrawBinSet* bins, XPsShape* shape);
// Counts, sequence and current record to zero, the camera to identity, sort modes 0 and 1, no
// encoder, state Reset.
void XDrawResetBinSet(XDrawBinSet* bins);
// Sorts the bin's draw list with its comparison when it has one and more than one record.
void XDrawSortBin(XDrawBinSet* bins, uint32_t bin);
