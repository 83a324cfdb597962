// XPooledResourceDescriptor: the instance operations the descriptor kinds whose instances live
// in a pool of the graphical resource manager share (meshes, sprite sets): taking a record of
// the pool of the kind's resource type and initialising it, giving it back, and walking the
// live records of one descriptor. Every pool and the per-bundle live counts are shared by all
// descriptors of all kinds, so one process-wide lock guards them; it is never held while an
// instance initialises or a callback runs.
#pragma once

#include <cstdint>

#include "Xrm/descriptors/XBaseResourceDescriptor.h"

class XTCriticalSection;

class XPooledResourceDescriptor : public XBaseResourceDescriptor
{
public:
    // The record on top of the kind's free stack, referenced for *instance (what it held is
    // released) and initialised for the scene list; E_FAIL with no record free. A failed
    // initialisation is answered unchanged before any count grows; otherwise the bundle's and
    // the descriptor's live counts grow by one and OnInstanceCreated gives the answer.
    HRESULT CreateInstance(IXResourceInstance** instance, const char* sceneList, uint32_t sceneFlag) override;
    // The counts drop by one and the record goes back on the free stack.
    HRESULT ReleaseInstance(IXResourceInstance* instance) override;
    int32_t FindFirstInstance() override;
    IXResourceInstance* NextInstance(int32_t* cursor) override;

    // The lock of the instance pools and the per-bundle live counts.
    static XTCriticalSection& GetPoolLock();

protected:
    XPooledResourceDescriptor() = default;
    ~XPooledResourceDescriptor() override = default;

    // A new instance, initialised and counted: the kind's per-instance callback.
    virtual HRESULT OnInstanceCreated(IXResourceInstance*) { return S_OK; }
};
