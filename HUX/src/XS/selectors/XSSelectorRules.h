// The choice rules of the switches and selectors, stated once as plain functions over their
// fields: which children of its group a core lets a traversal visit, the detail bands of a
// detail switch, and how display lists and container choices are walked. The scene actions
// call these from their per-class handlers; nothing here walks a graph by itself.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"

class XDisplayList;
class XContainerSelector;
class XExternalReference;
class IXSerializable;

// No child is chosen.
constexpr int32_t kXSNoChild = -1;

// XChildSelector under cull and sort: child number SelectedChild, none when it is not below
// the child count.
int32_t XSChildSelectorPick(uint32_t selectedChild, uint32_t childCount);

// XDetail under cull and sort: exactly one child, floor(Detail) clamped to 0 .. count - 1; none
// when the group has no children. A detail that is not a number picks child 0.
int32_t XSDetailPick(float detail, uint32_t childCount);

// XTraversalMask: the group is entered only when the masks share a bit.
bool XSTraversalMaskAdmits(uint32_t mask, uint32_t actionTraversalMask);

// XDetailSwitch under cull and sort: children 0 .. n - 1 are visited, n being the smaller of
// the Range count and the child count; children beyond are not.
uint32_t XSDetailSwitchVisitCount(uint32_t rangeCount, uint32_t childCount);
// The detail band in force while child i (below the visit count) is visited: from Range[i - 1]
// to Range[i], the first band starting at the float with bits 0xFE967699 (about -1.0e38).
struct XSDetailBand
{
    float low;
    float high;
};
float XSDetailSwitchFirstBandStart();
XSDetailBand XSDetailSwitchBand(const float* range, uint32_t child);

// A visit of one node by an action; a negative answer is a failure.
typedef HRESULT (*XSVisitNodeFunc)(void* context, void* node);

// XDisplayList: visits each element of Children in order. A list read from an archive keeps
// its count but its addresses come back null; null elements are passed over, never visited. A
// failing element does not stop the walk: the answer is that of the last failing element, else
// success.
HRESULT XSDisplayListWalk(const XDisplayList* list, XSVisitNodeFunc visit, void* context);

// XContainerSelector: the choice to visit (Choices[CurrentChoice] when CurrentChoice is below
// the count), or null when there is none or it is null; no reference is added.
IXSerializable* XSContainerSelectorPick(const XContainerSelector* selector);

// XExternalReference: the target to visit, or null; no reference is added.
IXSerializable* XSExternalReferenceTarget(const XExternalReference* reference);
