/*
 * Creates run-time clip libraries and keeps their bindings, clips and per-clip channel lists in
 * step. The class record and its registrar make the class creatable through Factory. Clips and
 * channel lists are parallel vectors, so whatever changes the length of one changes the other and
 * ClipCount with it. The setters make the allocations for lists and vector storage first and
 * report a failure as E_OUTOFMEMORY.
 */
#include "XSAnim/XAnimClipLibrary.h"

#include <new>

#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XSAnim/XSAnimModule.h"

const CLSID CLSID_XAnimClipLibrary = {
    0xC3ED1A33, 0xC445, 0x45D2, {0xBD, 0x69, 0x0F, 0x67, 0xA2, 0xE7, 0xA7, 0xD6}};

namespace
{
IXUnknown* Factory()
{
    // The cast goes through the library's own interface to reach IXUnknown; a null from Create
    // stays null.
    return static_cast<IXAnimClipLibrary*>(XAnimClipLibrary::Create());
}

constexpr HuxClassDescriptor kDescriptor = {"XAnimClipLibrary",
                                            0,
                                            sizeof(XAnimClipLibrary),
                                            &CLSID_XAnimClipLibrary,
                                            &g_XSAnimModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
// The record stands before the registrar because objects of one source file are constructed in the
// order they are defined, and the registrar is given the record's address.
HuxClass g_record(&kDescriptor, &g_record, &Factory);
const HuxClassRegistrar g_registrar(&g_record);

constexpr uint32_t kMaxCount = 0xFFFF;
} // namespace

XAnimClipLibrary::XAnimClipLibrary()
{
    HuxClass::AddInstance(&g_record, this);
}

XAnimClipLibrary* XAnimClipLibrary::Create()
{
    return new (std::nothrow) XAnimClipLibrary;
}

HuxClass* XAnimClipLibrary::GetStaticClass()
{
    return &g_record;
}

HuxClass* XAnimClipLibrary::GetClass()
{
    return &g_record;
}

void XAnimClipLibrary::Empty()
{
    m_header = XAnimLibraryHeader();
    m_bindings.clear();
    m_clips.clear();
    m_channels.clear();
    // With the flag set, Write accepts an emptied library and stores it with zero bindings and
    // zero clips.
    m_culled = true;
}

XAnimClipRecord* XAnimClipLibrary::GetClip(uint32_t index)
{
    return index < m_clips.size() ? &m_clips[index] : nullptr;
}

XAnimChannelList* XAnimClipLibrary::GetChannels(uint32_t clip)
{
    return clip < m_channels.size() ? m_channels[clip].get() : nullptr;
}

XAnimBindingRecord* XAnimClipLibrary::GetBinding(uint32_t index)
{
    return index < m_bindings.size() ? &m_bindings[index] : nullptr;
}

HRESULT XAnimClipLibrary::SetBindingCount(uint16_t count)
{
    try
    {
        m_bindings.resize(count);
    }
    catch (const std::bad_alloc&)
    {
        return E_OUTOFMEMORY;
    }
    m_header.BindingCount = count;
    return S_OK;
}

HRESULT XAnimClipLibrary::SetClipCount(uint16_t count)
{
    // Everything that can fail first, so the clips and their lists stay in step.
    std::vector<std::unique_ptr<XAnimChannelList>> added;
    try
    {
        // Growing from 2 clips to 5 makes three lists here; shrinking from 5 to 2 makes none, and
        // the resize below drops the last three.
        for (size_t i = m_channels.size(); i < count; ++i)
            added.push_back(std::make_unique<XAnimChannelList>());
        m_clips.reserve(count);
        m_channels.reserve(count);
    }
    catch (const std::bad_alloc&)
    {
        return E_OUTOFMEMORY;
    }
    m_clips.resize(count);
    if (m_channels.size() > count)
        m_channels.resize(count);
    for (std::unique_ptr<XAnimChannelList>& list : added)
        m_channels.push_back(std::move(list));
    m_header.ClipCount = count;
    return S_OK;
}

HRESULT XAnimClipLibrary::SetName(const XString& name)
{
    m_header.Name = name;
    return S_OK;
}

HRESULT XAnimClipLibrary::AddClip(const XAnimClipRecord& clip, XAnimChannelList** channels)
{
    // One channel per binding lets channel i belong to binding i, which SortBindings demands of a
    // library being built.
    return AddClipWithChannels(clip, channels, m_header.BindingCount);
}

HRESULT XAnimClipLibrary::AddClipWithChannels(const XAnimClipRecord& clip, XAnimChannelList** channels,
                                              uint16_t count)
{
    if (channels != nullptr)
        *channels = nullptr;
    // ClipCount is 16 bits: one more would wrap it.
    if (m_clips.size() >= kMaxCount)
        return E_FAIL;
    std::unique_ptr<XAnimChannelList> list;
    try
    {
        list = std::make_unique<XAnimChannelList>(count);
        // Both vectors get their room before either grows, so running out of memory here leaves
        // the library as it was.
        m_clips.reserve(m_clips.size() + 1);
        m_channels.reserve(m_channels.size() + 1);
    }
    catch (const std::bad_alloc&)
    {
        return E_OUTOFMEMORY;
    }
    m_clips.push_back(clip);
    // The pointer is taken before the move, which leaves list null.
    if (channels != nullptr)
        *channels = list.get();
    m_channels.push_back(std::move(list));
    ++m_header.ClipCount;
    return S_OK;
}
