/*
 * Moves arrays of counted interface pointers through object streams and prints a single one as
 * address text. Writing goes slot by slot, because each object has to be asked for its
 * serialisable interface, while reading hands the whole array to the stream in one call. Text goes
 * one way only: FromString refuses it.
 */
#include "XBase/InterfaceTypeInfo.h"

#include "XBase/IXObjectInputStream.h"
#include "XBase/IXObjectOutputStream.h"
#include "XBase/ReferenceText.h"
#include "XBase/XString.h"

namespace XBase
{
constinit InterfaceTypeInfo g_InterfaceTypeInfo;

HRESULT InterfaceTypeInfo::WriteValues(IXObjectOutputStream* stream, const void* values, const char* name,
                                       uint32_t count, const char* const*)
{
    auto* const* objects = static_cast<IXUnknown* const*>(values);
    for (uint32_t i = 0; i < count; ++i)
    {
        // Starts null for each slot, so an empty slot still makes its own WriteObject call and
        // later elements keep their positions.
        IXSerializable* serializable = nullptr;
        if (objects[i] != nullptr)
            objects[i]->QueryInterface(&IID_IXSerializable, reinterpret_cast<void**>(&serializable));
        const HRESULT hr = stream->WriteObject(serializable, name);
        // Gives back the reference QueryInterface handed out. This comes before the test of hr, so
        // the early return does not leak it.
        if (serializable != nullptr)
            serializable->Release();
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT InterfaceTypeInfo::ReadValues(IXObjectInputStream* stream, void* values, const char* name,
                                      uint32_t count, const char* const*)
{
    // Every interface begins with the IXUnknown operations, so a slot holding any interface
    // can take a serialisable reference and be released through it.
    return stream->ReadObjects(static_cast<IXSerializable**>(values), count, name);
}

HRESULT InterfaceTypeInfo::ToString(XString& out, const void* value, const char* const*)
{
    // value is the address of the slot, not of the object: a slot holding 0x00007FF612345678 gives
    // "12345678".
    out.Format("%08x", LowAddressBits(value));
    return S_OK;
}

HRESULT InterfaceTypeInfo::FromString(void*, const char*, const char* const*)
{
    return E_NOTIMPL;
}

void InterfaceTypeInfo::WriteText(XTextStream& text, const void* value, const char* const*)
{
    WriteAddressText(text, value);
}
} // namespace XBase
