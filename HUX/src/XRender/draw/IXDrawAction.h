// IXDrawAction: the interface of every draw action, the walkers that turn the display lists of
// the cull-and-sort actions (matrix entries, light scopes, shapes) into commands for a render
// context. It carries the state they share: the world and view matrices with their products, the
// render context, the render-state manager with the action's own attribute overrides, the
// frame's light records, the time, the shadow projection and a few stored values. Implemented by
// the draw-action template (IXDrawActionImpl.h).
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"
#include "XCtr/IXAction.h"
#include "XMath/XMatrixTypes.h"

extern const IID IID_IXDrawAction;

class HuxClass;
class IXRenderContext;
class XAttribute;
class XLightRecordList;
class XStateManager;
class XString;
struct XDrawBinSet;
struct XLightRecord;

class IXDrawAction : public IXAction
{
public:
    // Holds the context (as the action's context interface); E_INVALIDARG when none is held.
    virtual HRESULT SetRenderContext(IXUnknown* context) = 0;
    // No reference added.
    virtual IXRenderContext* GetRenderContext() = 0;
    virtual HRESULT SetScratchSize(uint32_t size) = 0;
    // world x view, recomputed when either changed.
    virtual const XMatrix4f* GetWorldViewMatrix() = 0;
    virtual HRESULT SetWorldMatrix(const XMatrix4f& matrix) = 0;
    // Also forgets what the light records cached for the old view.
    virtual HRESULT SetViewMatrix(const XMatrix4f& matrix) = 0;
    virtual HRESULT SetUserPointer(void* pointer) = 0;
    virtual void* GetUserPointer() = 0;
    // The action's own attribute for the attribute's state slot (it replaces one of the same
    // slot); every slot the action has none for requests the default.
    virtual HRESULT AddStateAttribute(XAttribute* attribute) = 0;
    // E_FAIL when the action holds no attribute of the class.
    virtual HRESULT RemoveStateAttribute(HuxClass* attributeClass) = 0;
    virtual XAttribute* const* GetStateAttributes(uint32_t* count) = 0;
    // The state manager's requested attributes, by slot.
    virtual XAttribute* const* GetCurrentStates(uint32_t* count) = 0;
    virtual HRESULT SetTime(float time) = 0;
    virtual float GetTime() = 0;
    // No reference added.
    virtual XStateManager* GetStateManager() = 0;
    virtual HRESULT SetPassIndex(const uint32_t* index) = 0;
    virtual const uint32_t* GetPassIndex() = 0;
    // Not owned; null allowed.
    virtual HRESULT SetLightRecords(XLightRecordList* records) = 0;
    // The n-th record whose light is in scope, or null.
    virtual XLightRecord* GetLightRecord(uint32_t n) = 0;
    // The first in-scope record whose light's name matches, ignoring letter case, or null.
    virtual XLightRecord* FindLightRecordByName(const XString& name) = 0;
    // While on (now or before), the view and the projection (times the bias matrix) are kept.
    virtual HRESULT SetShadowProjection(const XMatrix4f& view, const XMatrix4f& projection, uint8_t on) = 0;
    virtual uint8_t IsShadowProjectionEnabled() = 0;
    virtual HRESULT SetAuxValue(uint8_t value) = 0;
    virtual HRESULT SetUserIndex(uint32_t index) = 0;
    virtual uint32_t GetUserIndex() = 0;
    // The bins of the actions that collect records before they draw (none here).
    virtual HRESULT DrawBins() = 0;
    virtual HRESULT ResetBins() = 0;
    virtual XDrawBinSet* GetBins() = 0;
    // The action that draws what this one does not (itself here).
    virtual IXDrawAction* GetCompanionAction() = 0;
    // Lets the action prepare its handlers without a node.
    virtual HRESULT BindDispatchTable() = 0;
};
