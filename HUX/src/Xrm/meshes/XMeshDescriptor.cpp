/*
 * Streams a mesh's descriptor, connects it to the parts inside its graph set and hands out pooled
 * instances. The graph set is the source: Read, LoadFrom and Initialise look typed parts up in it
 * and keep references beside it. There are two ways to become loaded: Load turns the streamed
 * callback indices into functions, while LoadFrom copies functions already resolved in a
 * prototype. Initialise needs the loaded flag and runs the graph-set callback; CreateInstance
 * later runs the instance callback. Unload drops the graph parts but keeps the callbacks and their
 * indices.
 */
#include "Xrm/meshes/XMeshDescriptor.h"

#include <atomic>
#include <cstring>

#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/IXObjectInputStream.h"
#include "XBase/IXObjectOutputStream.h"
#include "XS/actions/filters/IXGraphSet.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSNew.h"
#include "XSAnim/IXAnimClipLibrary.h"
#include "XSAnim/XAnimGraphSetIds.h"
#include "XSAnim/XAnimInfo.h"
#include "XSAnim/XExpandedAnimInfo.h"
#include "XSAnim/paperclip/XPaperClipLibrary.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XrmModule.h"
#include "Xrm/meshes/XMeshGraphSetIds.h"

const CLSID CLSID_XMeshDescriptor = {
    0x3F5A8C21, 0x6D07, 0x4B9E, {0xA8, 0x14, 0xC2, 0x7B, 0x90, 0x5E, 0x3D, 0x66}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "XMeshDescriptor", 0, sizeof(XMeshDescriptor), &CLSID_XMeshDescriptor, &g_XrmModule, 0, 0, 0, nullptr};
// The record points at kDescriptor and the registrar at the record. Objects of one source file are
// initialised from top to bottom, so this order has to stay.
HuxClass g_record(&kDescriptor, XBaseResourceDescriptor::GetStaticClass(), &XMeshDescriptor::Factory);
const HuxClassRegistrar g_registrar(&g_record);

// Relaxed ordering is enough because the number is only a count; no other data is published
// through it.
std::atomic<uint32_t> g_live{0};

// Writes *callback only when the look-up succeeds. For index -1, no manager or a failed look-up
// the previous value stays, which is null for a descriptor that never had one.
template <class F> void ResolveCallback(int32_t index, F* callback)
{
    XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance();
    XGrmCallback stored = nullptr;
    if (index != -1 && manager != nullptr &&
        SUCCEEDED(manager->GetCallback(static_cast<uint32_t>(index), &stored)))
        *callback = XGrmCallbackAs<F>(stored);
}

// An object of the stream that must be of class T: another class is damage, dropped with a line.
template <class T> HRESULT ReadObjectOf(IXObjectInputStream* stream, const char* name, HuxPtr<T>* field)
{
    IXSerializable* object = nullptr;
    const HRESULT hr = stream->ReadObject(&object, name);
    HuxPtr<IXSerializable> read;
    // Attach takes over the reference ReadObject handed out, so an object of the wrong class is
    // released when this function ends.
    read.Attach(object);
    T* typed = XSCast<T>(read.Get());
    if (read != nullptr && typed == nullptr)
        XrmLogError("Mesh: \"%s\" holds an object of class %s", name,
                    read->GetClass()->GetDescriptor()->name);
    *field = typed;
    // A wrong class leaves the field null but still answers the stream's own result, so the caller
    // goes on with the next field instead of giving up the descriptor.
    return hr;
}
} // namespace

HuxClass* XMeshDescriptor::GetStaticClass()
{
    return &g_record;
}

IXUnknown* XMeshDescriptor::Factory()
{
    return MakeLinked<XMeshDescriptor>();
}

uint32_t XMeshDescriptor::GetLiveCount()
{
    return g_live.load(std::memory_order_relaxed);
}

XMeshDescriptor::XMeshDescriptor()
{
    g_live.fetch_add(1, std::memory_order_relaxed);
}

XMeshDescriptor::~XMeshDescriptor()
{
    // The parts found in the graph set are let go before the set itself.
    m_paperClipLibrary.Reset();
    m_expandedAnimInfo.Reset();
    m_animInfo.Reset();
    m_graphRootNode.Reset();
    m_graphSet.Reset();
    g_live.fetch_sub(1, std::memory_order_relaxed);
}

// No graph set, no graph of that id and a graph of another class all come out as null, so callers
// have one case to test.
template <class T> HuxPtr<T> XMeshDescriptor::FindGraph(const GUID& typeId)
{
    HuxPtr<IXSerializable> graph;
    if (m_graphSet != nullptr)
        m_graphSet->FindGraphOfType(typeId, 0, graph.Receive());
    return HuxPtr<T>(XSCast<T>(graph.Get()));
}

void XMeshDescriptor::SetGraphSet(IXGraphSet* graphs)
{
    // Only the set is replaced. Parts found in an earlier set stay referenced until LoadFrom or
    // Initialise looks them up again.
    m_graphSet = graphs;
}

void XMeshDescriptor::SetAnimInfo(XAnimInfo* info)
{
    m_animInfo = info;
}

void XMeshDescriptor::SetCallbackIndices(int32_t init, int32_t initInstance)
{
    // Only the indices change here; the function pointers follow when Load resolves them.
    m_initCallbackNameIndex = init;
    m_initInstCallbackIndex = initInstance;
}

// ---- the stream --------------------------------------------------------------------------------

HRESULT XMeshDescriptor::Write(IXObjectOutputStream* stream)
{
    HRESULT hr = WriteBase(stream);
    // A mesh played by paper clips alone goes without the curve-clip part.
    HuxPtr<IXSerializable> clips;
    // The curve clips go only when the set really holds them and the paper-clip library is
    // complete; an unfinished one leaves everything in place. This has to come before the fields
    // are written, so that the reduced graph set and the two null pointers are what reach the
    // stream. The expanded options are kept.
    if (m_graphSet != nullptr &&
        SUCCEEDED(m_graphSet->FindGraphOfType(GUID_AnimClipLibrary, 0, clips.Receive())) &&
        m_paperClipLibrary != nullptr && m_paperClipLibrary->m_status == kPaperLib_Complete)
    {
        m_graphSet->RemoveGraphOfType(GUID_AnimClipLibrary, 0);
        m_graphRootNode.Reset();
        m_animInfo.Reset();
    }
    // From here on the first failure skips all later fields. The order and the names must match
    // Read, and the paper-clip library has no field of its own because it travels inside the graph
    // set.
    if (SUCCEEDED(hr))
        hr = stream->WriteUint32(m_meshDescVersion, "MeshDescVersion", 0);
    if (SUCCEEDED(hr))
        hr = stream->WriteObject(m_graphSet.Get(), "GraphSet");
    if (SUCCEEDED(hr))
        hr = stream->WriteUint16(m_flags, "Flags", 0);
    if (SUCCEEDED(hr))
        hr = WriteSceneIndex(stream);
    if (SUCCEEDED(hr))
        hr = stream->WriteInt32(m_initCallbackNameIndex, "InitCallbackNameIndex", 0);
    if (SUCCEEDED(hr))
        hr = stream->WriteInt32(m_initInstCallbackIndex, "InitInstCallbackIndex", 0);
    if (SUCCEEDED(hr))
        hr = stream->WriteObject(m_animInfo.Get(), "AnimInfo");
    if (SUCCEEDED(hr))
        hr = stream->WriteObject(m_expandedAnimInfo.Get(), "ExpandedAnimInfo");
    if (SUCCEEDED(hr))
        hr = stream->WriteObject(m_graphRootNode.Get(), "GraphRootNode");
    // Any success code a stream call may give is turned into plain S_OK.
    return FAILED(hr) ? hr : S_OK;
}

HRESULT XMeshDescriptor::Read(IXObjectInputStream* stream)
{
    HRESULT hr = ReadBase(stream);
    // The version read replaces the default and is written out again as it stands; no later field
    // depends on it here.
    if (SUCCEEDED(hr))
        hr = stream->ReadUint32(&m_meshDescVersion, "MeshDescVersion");
    if (SUCCEEDED(hr))
    {
        IXSerializable* object = nullptr;
        hr = stream->ReadObject(&object, "GraphSet");
        HuxPtr<IXSerializable> read;
        read.Attach(object);
        HuxPtr<IXGraphSet> graphs;
        // The graph set is asked for by interface, not cast to a class; an object without that
        // interface leaves m_graphSet null and reading goes on.
        if (read != nullptr)
            read.QueryInterface(IID_IXGraphSet, graphs);
        m_graphSet = graphs;
    }
    if (SUCCEEDED(hr))
        hr = stream->ReadUint16(&m_flags, "Flags");
    if (SUCCEEDED(hr))
        hr = ReadSceneIndex(stream);
    if (SUCCEEDED(hr))
        hr = stream->ReadInt32(&m_initCallbackNameIndex, "InitCallbackNameIndex");
    if (SUCCEEDED(hr))
        hr = stream->ReadInt32(&m_initInstCallbackIndex, "InitInstCallbackIndex");
    if (SUCCEEDED(hr))
        hr = ReadObjectOf(stream, "AnimInfo", &m_animInfo);
    if (SUCCEEDED(hr))
        hr = ReadObjectOf(stream, "ExpandedAnimInfo", &m_expandedAnimInfo);
    if (SUCCEEDED(hr))
    {
        IXSerializable* object = nullptr;
        hr = stream->ReadObject(&object, "GraphRootNode");
        m_graphRootNode.Attach(object);
    }
    if (FAILED(hr))
        return hr;
    // The library is not streamed separately, so the reference is restored from the set just read.
    if (m_graphSet != nullptr)
        m_paperClipLibrary = FindGraph<XPaperClipLibrary>(GUID_PaperClipLibrary);
    return S_OK;
}

// ---- loading -----------------------------------------------------------------------------------

HRESULT XMeshDescriptor::LoadFrom(IXBaseResourceDescriptor* prototype)
{
    // The classes must be equal, not merely related, which is what makes the static_cast below
    // valid. Another kind of prototype, or none, leaves the callbacks as they are.
    if (prototype != nullptr && prototype->GetClass() == GetClass())
    {
        const XMeshDescriptor* from = static_cast<XMeshDescriptor*>(prototype);
        m_initCallback = from->m_initCallback;
        m_initInstCallback = from->m_initInstCallback;
    }
    // Setting the flag here means a later Load answers E_FAIL, so the copied callbacks are not
    // resolved a second time.
    SetLoaded(true);
    m_expandedAnimInfo = FindGraph<XExpandedAnimInfo>(GUID_ExpandedAnimInfo);
    // Expanded options win over plain ones, and the two are not held together after this. The
    // paper-clip library is looked up only on the plain path; Initialise looks for it in either
    // case.
    if (m_expandedAnimInfo != nullptr)
    {
        m_animInfo.Reset();
    }
    else
    {
        m_animInfo = FindGraph<XAnimInfo>(GUID_AnimInfo);
        m_paperClipLibrary = FindGraph<XPaperClipLibrary>(GUID_PaperClipLibrary);
    }
    HuxPtr<IXSerializable> root;
    if (m_graphSet == nullptr || FAILED(m_graphSet->FindGraphOfType(GUID_GeometryGraph, 0, root.Receive())) ||
        root == nullptr)
        return E_FAIL;
    m_graphRootNode = root;
    return S_OK;
}

HRESULT XMeshDescriptor::Load()
{
    // Guards against resolving twice; Unload clears the flag and so allows another Load.
    if (IsLoaded() != 0)
        return E_FAIL;
    SetLoaded(true);
    ResolveCallback(m_initCallbackNameIndex, &m_initCallback);
    ResolveCallback(m_initInstCallbackIndex, &m_initInstCallback);
    return S_OK;
}

HRESULT XMeshDescriptor::Initialise()
{
    if (IsLoaded() == 0)
        return E_FAIL;
    HRESULT result = S_OK;
    if (m_initCallback != nullptr && m_graphSet != nullptr)
    {
        // A failing callback does not stop the method: its code is kept for the return value and
        // the library look-up still runs.
        const HRESULT hr = m_initCallback(m_graphSet);
        if (FAILED(hr))
            result = hr;
    }
    // Looked up after the callback, so a paper-clip library the callback adds to or takes out of
    // the set is seen.
    m_paperClipLibrary = FindGraph<XPaperClipLibrary>(GUID_PaperClipLibrary);
    return result;
}

HRESULT XMeshDescriptor::Unload()
{
    // A new Load resolves the callbacks but brings no graphs back; those have to come from Read or
    // SetGraphSet.
    SetLoaded(false);
    m_graphSet.Reset();
    m_graphRootNode.Reset();
    m_animInfo.Reset();
    m_expandedAnimInfo.Reset();
    m_paperClipLibrary.Reset();
    return S_OK;
}

void XMeshDescriptor::PrepareGraph()
{
    // The renderer offers no graph preparation yet: with none, there is nothing to hand over.
}

HRESULT XMeshDescriptor::CreateInstance(IXResourceInstance** instance, const char* sceneList,
                                        uint32_t sceneFlag)
{
    // The callback is given *instance, so the pool step must have succeeded first. Without a
    // callback the answer is S_OK.
    const HRESULT hr = TakePooledInstance(instance, sceneList, sceneFlag);
    if (FAILED(hr))
        return hr;
    return m_initInstCallback != nullptr ? m_initInstCallback(*instance) : S_OK;
}

HRESULT XMeshDescriptor::ReleaseInstance(IXResourceInstance* instance)
{
    return GivePooledInstanceBack(instance);
}

// ---- animation parts ----------------------------------------------------------------------------

void XMeshDescriptor::EnsureExpandedAnimInfo(uint32_t flag)
{
    if (m_expandedAnimInfo == nullptr)
    {
        // When memory runs out the method returns with the plain options untouched, since they are
        // dropped only after their bits have been carried over.
        m_expandedAnimInfo.Attach(XSNew<XExpandedAnimInfo>());
        if (m_expandedAnimInfo == nullptr)
            return;
        if (m_animInfo != nullptr)
        {
            // Each boolean its own bit: alpha is kept also without animated colour.
            m_expandedAnimInfo->m_flags = (m_animInfo->m_hasAnimatedAlpha ? kExpandedAlpha : 0u) |
                                          (m_animInfo->m_hasAnimatedColor ? kExpandedColour : 0u);
            m_animInfo.Reset();
        }
    }
    // Only zero or non-zero counts. With animated alpha alone the carried word is 0x2, and a
    // non-zero flag makes it 0x2 | 0x4 = 0x6.
    if (flag != 0)
        m_expandedAnimInfo->m_flags |= kExpandedTextureGen;
    else
        m_expandedAnimInfo->m_flags = 0;
}

IXAnimClipLibrary* XMeshDescriptor::GetAnimClipLibrary()
{
    HuxPtr<IXSerializable> graph;
    HuxPtr<IXAnimClipLibrary> library;
    if (m_graphSet != nullptr &&
        SUCCEEDED(m_graphSet->FindGraphOfType(GUID_AnimClipLibrary, 0, graph.Receive())) && graph != nullptr)
        graph.QueryInterface(IID_IXAnimClipLibrary, library);
    // Detach passes the reference on to the caller, who must release it; FindAnimIndex does so by
    // attaching it to a HuxPtr.
    return library.Detach();
}

HRESULT XMeshDescriptor::FindAnimIndex(const char* name, uint32_t* index)
{
    if (index == nullptr || name == nullptr)
        return E_POINTER;
    // A paper-clip library settles the answer alone: a name it lacks is not looked for among the
    // curve clips. 0xFFFFFFFF is its mark for not found and is turned into index 0, so callers
    // must test the result, as 0 is also the first clip.
    if (m_paperClipLibrary != nullptr)
    {
        const uint32_t found = m_paperClipLibrary->FindClip(name);
        *index = found != 0xFFFFFFFFu ? found : 0;
        return found != 0xFFFFFFFFu ? S_OK : E_FAIL;
    }
    HuxPtr<IXAnimClipLibrary> library;
    library.Attach(GetAnimClipLibrary());
    if (library == nullptr)
        return E_FAIL;
    // The first match wins when names repeat. With clips "idle" and "run", "run" gives 1 and S_OK,
    // while "Run" gives 0 and E_FAIL.
    const uint32_t count = library->GetHeader()->ClipCount;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (std::strcmp(library->GetClip(i)->Name, name) == 0)
        {
            *index = i;
            return S_OK;
        }
    }
    *index = 0;
    return E_FAIL;
}
