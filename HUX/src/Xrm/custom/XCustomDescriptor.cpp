/*
 * Stores a descriptor's callbacks and datum as table indices and turns them into usable values on
 * Load. The indices, from Read or SetCallbackIndices, must be in place before Load, and Load must
 * come before Initialise, which refuses to run otherwise. CreateInstance takes an instance from
 * the pool and then runs the per-instance callback; OnInstanceDestroyed runs the delete callback.
 */
#include "Xrm/custom/XCustomDescriptor.h"

#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/IXObjectInputStream.h"
#include "XBase/IXObjectOutputStream.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XrmModule.h"

const CLSID CLSID_XCustomDescriptor = {
    0x1B7F3E88, 0xC52A, 0x4A9D, {0x8F, 0x61, 0x0A, 0xE4, 0x79, 0x23, 0xB5, 0xDC}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"XCustomDescriptor",
                                            0,
                                            sizeof(XCustomDescriptor),
                                            &CLSID_XCustomDescriptor,
                                            &g_XrmModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
// Defined before g_registrar because objects of one source file are constructed in order, and the
// registrar is handed this record.
HuxClass g_record(&kDescriptor, XBaseResourceDescriptor::GetStaticClass(), &XCustomDescriptor::Factory);
const HuxClassRegistrar g_registrar(&g_record);

template <class F> void ResolveCallback(XGraphicalResourceManager* manager, int32_t index, F* callback)
{
    // The target stays untouched for index -1, without a manager or when the lookup fails, so a
    // callback that LoadFrom copied from a prototype survives.
    XGrmCallback stored = nullptr;
    if (index != -1 && manager != nullptr &&
        SUCCEEDED(manager->GetCallback(static_cast<uint32_t>(index), &stored)))
        *callback = XGrmCallbackAs<F>(stored);
}
} // namespace

HuxClass* XCustomDescriptor::GetStaticClass()
{
    return &g_record;
}

IXUnknown* XCustomDescriptor::Factory()
{
    return MakeLinked<XCustomDescriptor>();
}

HRESULT XCustomDescriptor::Write(IXObjectOutputStream* stream)
{
    // The fields go out in the order in which Read takes them, and the first failure skips all the
    // later ones.
    HRESULT hr = WriteBase(stream);
    if (SUCCEEDED(hr))
        hr = stream->WriteUint32(m_customDescVersion, "CustomDescVersion", 0);
    if (SUCCEEDED(hr))
        hr = stream->WriteUint16(m_flags, "Flags", 0);
    if (SUCCEEDED(hr))
        hr = WriteSceneIndex(stream);
    if (SUCCEEDED(hr))
        hr = stream->WriteInt32(m_initCallbackIndex, "InitCallbackIndex", 0);
    if (SUCCEEDED(hr))
        hr = stream->WriteInt32(m_initInstCallbackIndex, "InitInstCallbackIndex", 0);
    if (SUCCEEDED(hr))
        hr = stream->WriteInt32(m_deleteInstCallbackIndex, "DeleteInstCallbackIndex", 0);
    if (SUCCEEDED(hr))
        hr = stream->WriteInt32(m_customDataIndex, "CustomDataIndex", 0);
    // Turns other success codes, such as S_FALSE, into S_OK.
    return FAILED(hr) ? hr : S_OK;
}

HRESULT XCustomDescriptor::Read(IXObjectInputStream* stream)
{
    HRESULT hr = ReadBase(stream);
    // Read ahead of the indices because the delete index depends on it: a version 1 stream leaves
    // that index as it was, -1 on a fresh descriptor.
    if (SUCCEEDED(hr))
        hr = stream->ReadUint32(&m_customDescVersion, "CustomDescVersion");
    if (SUCCEEDED(hr))
        hr = stream->ReadUint16(&m_flags, "Flags");
    if (SUCCEEDED(hr))
        hr = ReadSceneIndex(stream);
    if (SUCCEEDED(hr))
        hr = stream->ReadInt32(&m_initCallbackIndex, "InitCallbackIndex");
    if (SUCCEEDED(hr))
        hr = stream->ReadInt32(&m_initInstCallbackIndex, "InitInstCallbackIndex");
    // The delete callback came with the second version.
    if (SUCCEEDED(hr) && m_customDescVersion >= 2)
        hr = stream->ReadInt32(&m_deleteInstCallbackIndex, "DeleteInstCallbackIndex");
    if (SUCCEEDED(hr))
        hr = stream->ReadInt32(&m_customDataIndex, "CustomDataIndex");
    return FAILED(hr) ? hr : S_OK;
}

void XCustomDescriptor::SetCallbackIndices(int32_t init, int32_t initInstance, int32_t deleteInstance,
                                           int32_t customData)
{
    m_initCallbackIndex = init;
    m_initInstCallbackIndex = initInstance;
    m_deleteInstCallbackIndex = deleteInstance;
    m_customDataIndex = customData;
}

HRESULT XCustomDescriptor::LoadFrom(IXBaseResourceDescriptor* prototype)
{
    // The classes must be equal, which also makes the cast below valid. A null prototype or one of
    // another class leaves a plain Load.
    if (prototype != nullptr && prototype->GetClass() == GetClass())
    {
        const XCustomDescriptor* from = static_cast<XCustomDescriptor*>(prototype);
        m_initCallback = from->m_initCallback;
        m_initInstCallback = from->m_initInstCallback;
        m_deleteInstCallback = from->m_deleteInstCallback;
        // Text is passed as text so that this descriptor makes its own copy; the bare number would
        // point into the prototype's string. Load then overrides the copied values for which its
        // own indices resolve.
        SetCustomDatum(from->m_customData, from->m_customDataIsText ? static_cast<const char*>(from->m_customText) : nullptr);
    }
    return Load();
}

HRESULT XCustomDescriptor::Load()
{
    XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance();
    ResolveCallback(manager, m_initCallbackIndex, &m_initCallback);
    ResolveCallback(manager, m_initInstCallbackIndex, &m_initInstCallback);
    ResolveCallback(manager, m_deleteInstCallbackIndex, &m_deleteInstCallback);
    uintptr_t value = 0;
    if (m_customDataIndex != -1 && manager != nullptr &&
        SUCCEEDED(manager->GetCustomData(static_cast<uint32_t>(m_customDataIndex), &value)))
    {
        XString text;
        // Only S_OK marks a text; after any other result the datum is kept as a number.
        const bool isText = manager->GetCustomDataText(static_cast<uint32_t>(m_customDataIndex), &text) == S_OK;
        SetCustomDatum(value, isText ? static_cast<const char*>(text) : nullptr);
    }
    // Set even when nothing was resolved, so a descriptor without callbacks can still be
    // initialised.
    SetLoaded(true);
    return S_OK;
}

void XCustomDescriptor::SetCustomDatum(uintptr_t value, const char* text)
{
    m_customDataIsText = text != nullptr;
    if (!m_customDataIsText)
    {
        m_customText = XString();
        m_customData = value;
        return;
    }
    // A fresh copy, never shared with the tables' string, so nothing they do can free it.
    m_customText = XString(text);
    // The datum points into m_customText and holds only while that string is unchanged. For a
    // text, the value passed in is not used.
    m_customData = reinterpret_cast<uintptr_t>(static_cast<const char*>(m_customText));
}

HRESULT XCustomDescriptor::Initialise()
{
    if (IsLoaded() == 0)
        return E_FAIL;
    // Having no init callback is no error. This is the usual moment for the game to call
    // SetCustomGraph, before instances pick the graph up.
    if (m_initCallback != nullptr)
        m_initCallback(this);
    return S_OK;
}

HRESULT XCustomDescriptor::Unload()
{
    // Drops only this descriptor's reference to the graph. The resolved callbacks and the datum
    // stay, so it is the loaded flag that stops Initialise until the next Load.
    m_customGraph.Reset();
    SetLoaded(false);
    return S_OK;
}

void XCustomDescriptor::SetCustomGraph(IXSerializable* node)
{
    m_customGraph = node;
}

HRESULT XCustomDescriptor::CreateInstance(IXResourceInstance** instance, const char* sceneList,
                                          uint32_t sceneFlag)
{
    const HRESULT hr = TakePooledInstance(instance, sceneList, sceneFlag);
    if (FAILED(hr))
        return hr;
    // Runs only once the pool has delivered an instance, and the callback's result becomes the
    // result of the whole call.
    return m_initInstCallback != nullptr ? m_initInstCallback(*instance) : S_OK;
}

HRESULT XCustomDescriptor::ReleaseInstance(IXResourceInstance* instance)
{
    // The delete callback does not run here; it waits for OnInstanceDestroyed.
    return GivePooledInstanceBack(instance);
}

HRESULT XCustomDescriptor::OnInstanceDestroyed(IXResourceInstance* instance)
{
    if (m_deleteInstCallback != nullptr)
        m_deleteInstCallback(instance);
    return S_OK;
}

void XCustomDescriptor::PrepareGraph()
{
    // The renderer offers no graph preparation yet: with none, there is nothing to hand over.
}
