/*
 * Keeps a place for plain pointers in the archive without storing any address. WriteValues and
 * ReadValues must agree on one 32-bit value per pointer, or whatever follows in the stream would
 * be read from the wrong position. An address is visible only through WriteText, since ToString
 * succeeds without producing text.
 */
#include "XBase/PointerTypeInfo.h"

#include "XBase/IXObjectInputStream.h"
#include "XBase/IXObjectOutputStream.h"
#include "XBase/ReferenceText.h"

namespace XBase
{
constinit PointerTypeInfo g_PointerTypeInfo;

HRESULT PointerTypeInfo::WriteValues(IXObjectOutputStream* stream, const void*, const char* name,
                                     uint32_t count, const char* const*)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        const HRESULT hr = stream->WriteUint32(0, name, 0);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT PointerTypeInfo::ReadValues(IXObjectInputStream* stream, void* values, const char* name,
                                    uint32_t count, const char* const*)
{
    // The placeholders carry nothing, so the stream skips them.
    const HRESULT hr = stream->ReadUint32s(nullptr, count, name);
    // The slots are cleared even when the read failed, so no stale address survives, and hr still
    // reports the failure. With a null array only the skipping takes place.
    if (values != nullptr)
    {
        auto** pointers = static_cast<void**>(values);
        for (uint32_t i = 0; i < count; ++i)
            pointers[i] = nullptr;
    }
    return hr;
}

HRESULT PointerTypeInfo::ToString(XString&, const void*, const char* const*)
{
    return S_OK;
}

HRESULT PointerTypeInfo::FromString(void*, const char*, const char* const*)
{
    return E_NOTIMPL;
}

void PointerTypeInfo::WriteText(XTextStream& text, const void* value, const char* const*)
{
    WriteAddressText(text, value);
}
} // namespace XBase
