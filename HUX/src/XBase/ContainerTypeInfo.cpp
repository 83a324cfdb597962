/*
 * Carries counted object pointers through archives one element at a time, and keeps the reference
 * counts balanced when slots are replaced.
 */
#include "XBase/ContainerTypeInfo.h"

#include "XBase/IXObjectInputStream.h"
#include "XBase/IXObjectOutputStream.h"
#include "XBase/ReferenceText.h"

namespace XCtr
{
constinit ContainerTypeInfo g_ContainerTypeInfo;

HRESULT ContainerTypeInfo::WriteValues(IXObjectOutputStream* stream, const void* values, const char* name,
                                       uint32_t count, const char* const*)
{
    auto* const* objects = static_cast<IXSerializable* const*>(values);
    for (uint32_t i = 0; i < count; ++i)
    {
        // A failure at element i leaves the elements before it already in the stream.
        const HRESULT hr = stream->WriteObject(objects[i], name);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT ContainerTypeInfo::ReadValues(IXObjectInputStream* stream, void* values, const char* name,
                                      uint32_t count, const char* const*)
{
    auto** objects = static_cast<IXSerializable**>(values);
    for (uint32_t i = 0; i < count; ++i)
    {
        IXSerializable* read = nullptr;
        const HRESULT hr = stream->ReadObject(&read, name);
        // On failure the slots before i hold their new objects, while slot i and those after it
        // keep their old ones.
        if (FAILED(hr))
            return hr;
        // With no array to fill, the objects are still read so that the stream moves past them,
        // and each reference is given back.
        if (objects == nullptr)
        {
            if (read != nullptr)
                read->Release();
            continue;
        }
        IXSerializable* old = objects[i];
        // The reference from the stream passes to the slot without another count. Storing it
        // before the old one is released means a destructor that looks at the slot finds the new
        // object.
        objects[i] = read;
        if (old != nullptr)
            old->Release();
    }
    return S_OK;
}

HRESULT ContainerTypeInfo::ToString(XString&, const void*, const char* const*)
{
    return S_OK;
}

HRESULT ContainerTypeInfo::FromString(void*, const char*, const char* const*)
{
    return E_NOTIMPL;
}

void ContainerTypeInfo::WriteText(XTextStream& text, const void* value, const char* const*)
{
    XBase::WriteAddressText(text, value);
}
} // namespace XCtr
