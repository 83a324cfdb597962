// XPooledResourceDescriptor: the part the descriptor kinds whose instances come from one of the
// graphical resource manager's fixed pools share (bitmap, mesh, sprite set, text): taking a
// record for a new instance, handing it back with the bundle's and the descriptor's live
// counts, and walking the pool for this descriptor's live records. The pool is the one of the
// kind's resource type number. Kinds add their own steps around these (a callback). Every pool
// and the per-bundle live counts are shared by all descriptors of all kinds, so one
// process-wide lock guards them; it is never held while an instance initialises.
#pragma once

#include <cstdint>

#include "Xrm/descriptors/XBaseResourceDescriptor.h"

class XTCriticalSection;

class XPooledResourceDescriptor : public XBaseResourceDescriptor
{
public:
    // The first live record of this descriptor in the kind's pool, -1 when none.
    int32_t FindFirstInstance() override;
    IXResourceInstance* NextInstance(int32_t* cursor) override;

    // The lock of the instance pools and the per-bundle live counts.
    static XTCriticalSection& GetPoolLock();

protected:
    XPooledResourceDescriptor() = default;
    ~XPooledResourceDescriptor() override = default;

    // The shared steps of CreateInstance: pops a free pool record (E_FAIL and no change when
    // none is free), stores it in *instance with a reference (releasing what *instance held)
    // and initialises it for the scene list. A failed initialisation is answered unchanged and
    // leaves both counts alone; on success the bundle's and this descriptor's counts grow by 1.
    HRESULT TakePooledInstance(IXResourceInstance** instance, const char* sceneList, uint32_t sceneFlag);
    // The shared steps of ReleaseInstance: when counted, both counts drop by 1 (the bundle's by
    // the instance's section); the record's index goes back on the free stack either way. An
    // instance whose initialisation failed was never counted.
    HRESULT GivePooledInstanceBack(IXResourceInstance* instance, bool counted = true);
};
