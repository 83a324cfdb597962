// IXActionDispatchTable: the handler array of one action or action class, built from the
// handler tables of its action class, the entries added to it and its parent table. Only
// XActionDispatchTable implements it; a parent handed to SetParent must be one.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"
#include "XCtr/XActionHandler.h"

extern const IID IID_IXActionDispatchTable;

class IXActionDispatchTable : public IXTypedObject
{
public:
    // flags: bit 0 this class only (not passed on to subclasses), bit 1 protected. The
    // container class is initialised first. E_INVALIDARG for a non-container class or no handler.
    virtual HRESULT AddHandler(HuxClass* containerClass, XActionHandler handler, uint16_t flags) = 0;
    // Removes the first entry with that class and handler; E_FAIL when there is none.
    virtual HRESULT RemoveHandler(HuxClass* containerClass, XActionHandler handler) = 0;
    // Takes a reference on the new parent (or none) and releases the old one.
    // Takes a reference on the new parent (or none) and releases the old one; E_INVALIDARG
    // for a table that has this one among its ancestors.
    virtual HRESULT SetParent(IXActionDispatchTable* table) = 0;
    // No reference added.
    virtual IXActionDispatchTable* GetParent() = 0;
    // One handler per class index, built on first call after any change.
    virtual const XActionHandler* GetHandlers() = 0;
};
