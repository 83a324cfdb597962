// IXGraphFilterContext: a named store shared by the graph-filter actions of one job: each name
// holds one counted object (or none) and a 32-bit value. A null or empty name is the name "".
// Implemented by XGraphFilterContext.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"

extern const IID IID_IXGraphFilterContext;

class IXGraphFilterContext : public IXUnknown
{
public:
    // Adds the name if missing; the entry takes a reference on the object (releasing the one it
    // held) and the value. Answers 0.
    virtual HRESULT SetContextEntry(const char* name, IXUnknown* object, uint32_t value) = 0;
    // The entry's object (no reference added), or null when the name is missing.
    virtual IXUnknown* GetContextEntry(const char* name) = 0;
    // Removes every entry, releasing the objects. Answers 0.
    virtual HRESULT ClearContext() = 0;
    // Removes the entry and releases its object; 0x80004005 when the name is missing.
    virtual HRESULT RemoveContextEntry(const char* name) = 0;
    // The sum of every entry's value, wrapping at 32 bits.
    virtual uint32_t GetContextTotal() = 0;
    virtual HuxClass* GetClass() = 0;
};
