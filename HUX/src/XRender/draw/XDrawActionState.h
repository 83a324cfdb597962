// The parts of the draw-action template that do not depend on its parameters: the bias matrix
// of the shadow projection, the search of the frame's light records, and the render-state
// manager's requested attributes rebuilt from the defaults and an action's own attributes.
#pragma once

#include <cstdint>
#include <vector>

#include "XMath/XMatrixTypes.h"

class HuxClass;
class XAttribute;
class XLightRecordList;
class XStateManager;
class XString;
struct XLightRecord;

// Maps clip coordinates from [-1, 1] to [0, 1] on all three axes (rows; y is not flipped).
extern const XMatrix4f kXDrawBiasMatrix;

// The n-th record (from 0) whose light is in scope; null past them or without a list.
XLightRecord* XDrawLightRecordInScope(XLightRecordList* records, uint32_t n);
// The first in-scope record whose light is named so, ignoring letter case.
XLightRecord* XDrawLightRecordByName(XLightRecordList* records, const XString& name);
// The first in-scope record whose light has the name hash.
XLightRecord* XDrawLightRecordByHash(XLightRecordList* records, uint32_t hash);
// Every record forgets what it cached for the view.
void XDrawForgetLightViews(XLightRecordList* records);

// The manager forgets the attribute it applied last of the class (when the class has a slot),
// so the next ApplyAttributes sends that state again.
void XDrawForgetApplied(XStateManager* manager, HuxClass* attributeClass);

// Every requested slot takes its default, then each attribute of the list its own slot.
void XDrawRebuildRequested(XStateManager* manager, const std::vector<XAttribute*>& attributes);
