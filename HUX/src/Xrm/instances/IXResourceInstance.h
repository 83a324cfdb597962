// IXResourceInstance: one placed copy of a resource, the thing the game positions, shows,
// hides and attaches to other instances. Records live in the graphical resource manager's
// fixed pools; a descriptor takes one, initialises it and hands it out, and the last Release
// destroys it and queues it at the manager, whose ShutdownQueuedInstances gives it back.
// The reference count is the record's own 14-bit count, not atomic: instances live on the
// main thread, only their Update runs on the manager's workers.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"
#include "XBase/XString.h"
#include "XMath/XMatrixTypes.h"
#include "XMath/XVector.h"

class IXBaseResourceDescriptor;

class IXResourceInstance : public IXUnknown
{
public:
    virtual HRESULT SetParent(IXResourceInstance* parent) = 0;
    virtual IXResourceInstance* GetParent() = 0;
    virtual uint32_t HasParent() = 0;
    // Set: the instance is updated with wall-clock time rather than the frame's step.
    virtual uint32_t GetSceneFlag() = 0;
    virtual uint32_t GetResourceType() = 0;
    virtual const char* GetTypeName() = 0;
    virtual HRESULT Initialise(IXBaseResourceDescriptor* descriptor, const char* sceneList,
                               uint32_t sceneFlag) = 0;
    virtual HRESULT Update(float seconds) = 0;
    virtual uint8_t GetSectionId() = 0;
    virtual void SetPoolIndex(uint16_t index) = 0;
    virtual uint16_t GetPoolIndex() = 0;
    // The descriptor that made the instance, no reference added.
    virtual IXBaseResourceDescriptor* GetDescriptor() = 0;
    virtual HRESULT ReleaseDescriptor() = 0;
    virtual HRESULT Reserved() = 0;
    // 1 translation, 2 rotation, 4 scale: what the children receive.
    virtual HRESULT SetInheritFlags(uint8_t flags, uint32_t unused) = 0;
    virtual HRESULT SetPosition(const XVector3f& position, uint32_t force) = 0;
    virtual HRESULT SetRotation(const XVector3f& rotation, uint32_t force) = 0;
    virtual HRESULT SetScale(const XVector3f& scale, uint32_t force) = 0;
    virtual HRESULT SetVisibility(bool visible) = 0;
    virtual HRESULT AddChild(IXResourceInstance* child, const char* attachNode) = 0;
    virtual HRESULT RemoveChild(IXResourceInstance* child) = 0;
    virtual const XVector3f* GetPosition() = 0;
    virtual const XVector3f* GetRotation() = 0;
    virtual const XVector3f* GetScale() = 0;
    virtual uint32_t GetVisibility() = 0;
    virtual IXResourceInstance* GetChild(uint32_t index) = 0;
    virtual uint32_t GetChildCount() = 0;
    virtual HRESULT GetWorldMatrix(XMatrix43f* world) = 0;
    virtual HRESULT SetParentMatrix(const XMatrix43f& matrix) = 0;
    virtual XString GetSceneNames() = 0;
    // Gives the record back to its descriptor's pool.
    virtual HRESULT Shutdown() = 0;
    virtual HRESULT Destroy() = 0;
    virtual HRESULT ApplyPosition(const XVector3f& position) = 0;
    virtual HRESULT ApplyRotation(const XVector3f& rotation) = 0;
    virtual HRESULT ApplyWorldMatrix(const XMatrix43f& world) = 0;
    virtual HRESULT ApplyScale(const XVector3f& scale) = 0;
    virtual HRESULT SetVisible(bool visible) = 0;
};
