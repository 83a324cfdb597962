// A data resource of kind 6 ("StringTable"): a counted reference to a string-table container
// in the details' "Value", always a copy the resource owns, so later changes to the caller's
// table never show in it. Made by the data resource manager, which holds it in its table. The
// string-table resources share one graph comparison, which decides whether a table given
// equals the one stored; it lives while any of them does.
#pragma once

#include "Xrm/databanks/XContainerResourceDetails.h"
#include "Xrm/data/XDataResourceDescriptor.h"

class XContainer;

class XStringTableResource final : public XDataResourceDescriptor
{
public:
    // A new resource (count 0, section 255) with fresh details; null when they cannot be made.
    static XStringTableResource* Create();

    uint32_t GetKind() override { return kXDataResource_StringTable; }
    // The stored table, null when none; no reference added.
    XContainer* GetStringTable() const;
    // 1 for the very table stored, for null when nothing is stored, and for a distinct table
    // that compares equal; null releases the stored table; any other table is stored as a
    // copy. A change fires the hooks and answers 0; E_OUTOFMEMORY when no copy can be made.
    HRESULT SetStringTable(XContainer* table);

    // The string-table resources alive, which the shared comparison lives for.
    static uint32_t GetLiveCount();

private:
    explicit XStringTableResource(XContainerResourceDetails* details);
    ~XStringTableResource() override;
};
