/*
 * Supplies the state and default behaviour that resource descriptors build on: serialising the
 * common fields, reporting the class and counting instances. Write and Read forward to WriteBase
 * and ReadBase, which handle version, resource id, section and creation time in that order. The
 * instance methods here only adjust a count packed into m_state, and AddToInstanceCount is the one
 * place in this code that changes it.
 */
#include "Xrm/descriptors/XBaseResourceDescriptor.h"

#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/IXObjectInputStream.h"
#include "XBase/IXObjectOutputStream.h"
#include "Xrm/XrmModule.h"

const IID IID_IXBaseResourceDescriptor = {
    0x4B8E2D17, 0x9C3A, 0x4F61, {0xA2, 0x5D, 0x7E, 0x10, 0xC4, 0x93, 0x6B, 0x28}};
const CLSID CLSID_XBaseResourceDescriptor = {
    0x0E6A94C2, 0x5B71, 0x4D0F, {0x9A, 0x38, 0xD1, 0x4C, 0x07, 0xE2, 0x86, 0x5B}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"XBaseResourceDescriptor",
                                            0,
                                            sizeof(XBaseResourceDescriptor),
                                            &CLSID_XBaseResourceDescriptor,
                                            &g_XrmModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
HuxClass g_record(&kDescriptor, &g_record, &XBaseResourceDescriptor::Factory);
const HuxClassRegistrar g_registrar(&g_record);
} // namespace

HuxClass* XBaseResourceDescriptor::GetStaticClass()
{
    return &g_record;
}

IXUnknown* XBaseResourceDescriptor::Factory()
{
    return MakeLinked<XBaseResourceDescriptor>();
}

HuxClass* XBaseResourceDescriptor::GetClass()
{
    // An object with no live class set reports the base record, so the result is never null.
    return m_pLiveClass != nullptr ? m_pLiveClass : &g_record;
}

HRESULT XBaseResourceDescriptor::Write(IXObjectOutputStream* stream)
{
    return WriteBase(stream);
}

HRESULT XBaseResourceDescriptor::Read(IXObjectInputStream* stream)
{
    return ReadBase(stream);
}

HRESULT XBaseResourceDescriptor::WriteBase(IXObjectOutputStream* stream)
{
    // Each later write runs only if the one before it succeeded, so the first failure ends the
    // sequence and is the code returned.
    HRESULT hr = stream->WriteUint32(m_baseDescVersion, "BaseDescVersion", 0);
    if (SUCCEEDED(hr))
        hr = stream->WriteString(m_resourceId, "ResourceId", 0);
    if (SUCCEEDED(hr))
        hr = stream->WriteUint8(m_sectionId, "SectionId", 0);
    if (SUCCEEDED(hr))
        hr = stream->WriteUint64(m_creationTime, "CreationTime", 0);
    return FAILED(hr) ? hr : S_OK;
}

HRESULT XBaseResourceDescriptor::ReadBase(IXObjectInputStream* stream)
{
    // The version has to be read first because it decides whether a creation time follows: version
    // 1 ends after the section, while version 2 and above go on to the 64-bit time.
    HRESULT hr = stream->ReadUint32(&m_baseDescVersion, "BaseDescVersion");
    if (SUCCEEDED(hr))
        hr = stream->ReadString(&m_resourceId, "ResourceId");
    if (SUCCEEDED(hr))
        hr = stream->ReadUint8(&m_sectionId, "SectionId");
    // The per-bundle counts cover the numbered bundles only: a section beyond them is damage.
    if (SUCCEEDED(hr) && m_sectionId >= kSectionCount)
    {
        XrmLogError("Resource \"%s\": section %u is beyond the %u bundles",
                    static_cast<const char*>(m_resourceId), static_cast<unsigned>(m_sectionId),
                    static_cast<unsigned>(kSectionCount));
        // Returns before the creation time is read, so the stream is left just after the section
        // byte.
        return E_FAIL;
    }
    // Streams of the first version stop after the section.
    if (SUCCEEDED(hr) && m_baseDescVersion >= 2)
        hr = stream->ReadUint64(&m_creationTime, "CreationTime");
    // Any success code from the stream is reduced to S_OK, so callers see either S_OK or the
    // failure.
    return FAILED(hr) ? hr : S_OK;
}

HRESULT XBaseResourceDescriptor::WriteSceneIndex(IXObjectOutputStream* stream)
{
    // The value is a constant -1; no member is stored under this name.
    return stream->WriteInt8(-1, "SceneIndex", 0);
}

HRESULT XBaseResourceDescriptor::ReadSceneIndex(IXObjectInputStream* stream)
{
    // The byte is read only to move the stream past it. Skipping the read would make the next
    // field start one byte early in a binary stream.
    int8_t dropped = 0;
    return stream->ReadInt8(&dropped, "SceneIndex");
}

HRESULT XBaseResourceDescriptor::LoadFrom(IXBaseResourceDescriptor*)
{
    // Replacement in place has no base behaviour, so a kind that does not override this reports it
    // as not implemented.
    return E_NOTIMPL;
}

HRESULT XBaseResourceDescriptor::CreateInstance(IXResourceInstance**, const char*, uint32_t)
{
    // Only the count changes; the instance pointer, scene list and flag are not used, so *instance
    // keeps what it held.
    AddToInstanceCount(1);
    return S_OK;
}

HRESULT XBaseResourceDescriptor::ReleaseInstance(IXResourceInstance*)
{
    AddToInstanceCount(-1);
    return S_OK;
}

// The base has no instances to walk, so the cursor goes straight to -1, the value that
// FindFirstInstance uses for none.
IXResourceInstance* XBaseResourceDescriptor::NextInstance(int32_t* cursor)
{
    *cursor = -1;
    return nullptr;
}

void XBaseResourceDescriptor::AddToInstanceCount(int32_t delta)
{
    // Adding -1 as an unsigned number relies on wraparound: 3 + 0xFFFFFFFF gives 2. From 0 the
    // result would be kCountMask, so releases must not outnumber creations.
    const uint32_t count = (GetInstanceCount() + static_cast<uint32_t>(delta)) & kCountMask;
    // Clears the old count bits before inserting the new ones, which leaves the other bits of
    // m_state unchanged.
    m_state = (m_state & ~(kCountMask << kCountShift)) | (count << kCountShift);
}
