// A reader's observer of what it restores, attached by whoever starts a read (resource
// managers, tools). The reader holds it by plain pointer, so its owner keeps it alive while
// attached; the reader ignores every result.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"

class IXObjectInputHook
{
public:
    virtual ~IXObjectInputHook() = default;
    // After the body of object number index has been read (binary reader).
    virtual HRESULT OnObjectRead(uint32_t index, IXSerializable* object) = 0;
    // Kept for the slot order; no object stream calls it.
    virtual HRESULT Reserved() { return S_OK; }
    // A field in the document that the object did not read, with its text (XML reader).
    virtual HRESULT OnUnreadField(IXSerializable* object, const char* name, const char* text) = 0;
    // A field the object asked for that the document lacks (XML reader).
    virtual HRESULT OnMissingField(IXSerializable* object, const char* name) = 0;
};
