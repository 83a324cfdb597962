/*
 * Keeps cameras, lights and proxies in three separate Family maps, to which the public methods
 * forward. An entry is keyed by root and node and holds the path of cores with room for a world
 * matrix. Adding stores only the path; the matrix is composed anew on each GetWorldMatrix call,
 * after the update action has been applied to each core.
 */
#include "XS/actions/scene/XScene.h"

#include <iterator>
#include <new>

#include "XBase/HuxClass.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/Huxmo.h"
#include "XMath/XMatrix43.h"
#include "XS/actions/scene/XUpdateAction.h"
#include "XS/core/XSModule.h"

const IID IID_IXScene = {0xB9791AB4, 0x8847, 0x417E, {0x89, 0x90, 0xBE, 0x94, 0xB5, 0x4E, 0xDD, 0x07}};
const CLSID CLSID_XScene = {0xA8F6BAAF, 0x0D75, 0x4636, {0x97, 0x04, 0x6F, 0xF3, 0x39, 0xE0, 0xD8, 0x87}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"XScene", 0, sizeof(XScene), &CLSID_XScene, &g_XSModule, 0,
                                            0,        0, nullptr};
HuxClassRegistrar s_registrar(XScene::GetStaticClass());
} // namespace

HuxClass* XScene::GetStaticClass()
{
    // A function-local static is built on the first call, so the registrar above can safely ask
    // for it during start-up. The record is passed its own address.
    static HuxClass record(&kDescriptor, &record, &XScene::Create);
    return &record;
}

IXUnknown* XScene::Create()
{
    // With nothrow, running out of memory gives a null result instead of an exception.
    return static_cast<IXScene*>(new (std::nothrow) XScene);
}

XScene::XScene()
{
    HuxClass::AddInstance(GetStaticClass(), this);
    // The status is not looked at. GetWorldMatrix tests m_update for null and, without it, uses
    // the core matrices as they stand.
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XUpdateAction, &IID_IXUpdateAction, m_update.ReceiveVoid());
}

XScene::~XScene()
{
    m_update.Reset();
    m_proxies.Clear();
    m_cameras.Clear();
    m_lights.Clear();
}

// The root comes first in the key, so the entries of one graph lie next to each other in address
// order.
XScene::Family::Key XScene::Family::KeyOf(XContainer* node, XContainer* root)
{
    return {reinterpret_cast<uintptr_t>(root), reinterpret_cast<uintptr_t>(node)};
}

void XScene::Family::Add(XContainer* node, XContainer* root, XMatrix* const* path, uint32_t count)
{
    // The new path is built in full before the entry is touched, so cores on both the old and new
    // paths are referenced again before the old path is let go.
    XPtrArray<XMatrix> cores;
    for (uint32_t i = 0; i < count; ++i)
        cores.Append(path[i]);
    // Creates an empty entry when the key is new and otherwise finds the existing one, so
    // recording a node twice under one root does not raise the count.
    Entry& entry = m_entries[KeyOf(node, root)];
    if (entry.node.Get() == nullptr)
        entry.node = node;
    entry.path = std::move(cores);
    // Pointers given out by GetWorldMatrix refer to this field, so recording again changes what
    // they show.
    entry.world = {};
}

HRESULT XScene::Family::Remove(XContainer* node, XContainer* root)
{
    if (node != nullptr)
        return m_entries.erase(KeyOf(node, root)) != 0 ? S_OK : E_FAIL;
    const uintptr_t wanted = reinterpret_cast<uintptr_t>(root);
    // Erasing gives back the next position, so the loop never steps from an erased entry.
    for (auto it = m_entries.begin(); it != m_entries.end();)
        it = it->first.first == wanted ? m_entries.erase(it) : std::next(it);
    return S_OK;
}

HRESULT XScene::Family::Get(uint32_t index, XContainer** node, XContainer** root) const
{
    if (node == nullptr || root == nullptr)
        return E_POINTER;
    if (index >= m_entries.size())
    {
        *node = nullptr;
        *root = nullptr;
        return E_INVALIDARG;
    }
    // Positions follow key order, so adding or removing an entry can shift the index of others; a
    // loop that removes by index must allow for that.
    const auto it = std::next(m_entries.begin(), index);
    *node = it->second.node.Get();
    *root = reinterpret_cast<XContainer*>(it->first.first);
    return S_OK;
}

HRESULT XScene::Family::GetWorldMatrix(XContainer* node, XContainer* root, IXUpdateAction* update,
                                       const XMatrix43f** matrix)
{
    if (matrix == nullptr)
        return E_POINTER;
    const auto found = m_entries.find(KeyOf(node, root));
    if (found == m_entries.end())
    {
        *matrix = nullptr;
        return E_FAIL;
    }
    Entry& entry = found->second;
    XMatrix43f world = XMatrix::kIdentity;
    for (uint32_t i = 0; i < entry.path.GetCount(); ++i)
    {
        XMatrix* core = entry.path[i].Get();
        // A transform whose components changed since the last walk is recomputed first.
        if (update != nullptr)
            update->Apply(core);
        if (i == 0)
        {
            // The outermost core is copied as it is, so a path of one core needs no
            // multiplication.
            world = core->m_matrix;
            continue;
        }
        // The inner core applies first: world = core x world.
        const XMatrix43f outer = world;
        // The outer copy keeps the input apart from the output being written. For a path A, B, C
        // the steps give A, then B x A, then C x (B x A).
        XMatrix43::Multiply(world, core->m_matrix, outer);
    }
    // Stored in the entry so that the pointer outlives this call; the next call for the same node
    // and root overwrites it.
    entry.world = world;
    *matrix = &entry.world;
    return S_OK;
}

HRESULT XScene::AddCamera(XContainer* node, XContainer* root, XMatrix* const* path, uint32_t count)
{
    m_cameras.Add(node, root, path, count);
    return S_OK;
}

HRESULT XScene::RemoveCamera(XContainer* node, XContainer* root)
{
    return m_cameras.Remove(node, root);
}

uint32_t XScene::GetCameraCount()
{
    return m_cameras.GetCount();
}

HRESULT XScene::GetCamera(uint32_t index, XContainer** node, XContainer** root)
{
    return m_cameras.Get(index, node, root);
}

HRESULT XScene::GetCameraWorldMatrix(XContainer* node, XContainer* root, const XMatrix43f** matrix)
{
    return m_cameras.GetWorldMatrix(node, root, m_update, matrix);
}

HRESULT XScene::AddLight(XContainer* node, XContainer* root, XMatrix* const* path, uint32_t count)
{
    m_lights.Add(node, root, path, count);
    return S_OK;
}

HRESULT XScene::RemoveLight(XContainer* node, XContainer* root)
{
    return m_lights.Remove(node, root);
}

// Counts entries, not distinct nodes: one light recorded under two roots counts twice.
uint32_t XScene::GetLightCount()
{
    return m_lights.GetCount();
}

HRESULT XScene::GetLight(uint32_t index, XContainer** node, XContainer** root)
{
    return m_lights.Get(index, node, root);
}

HRESULT XScene::GetLightWorldMatrix(XContainer* node, XContainer* root, const XMatrix43f** matrix)
{
    return m_lights.GetWorldMatrix(node, root, m_update, matrix);
}

// An empty path is accepted here; the rule that a proxy needs a core above it is kept by
// GatherProxy.
HRESULT XScene::AddProxy(XContainer* node, XContainer* root, XMatrix* const* path, uint32_t count)
{
    m_proxies.Add(node, root, path, count);
    return S_OK;
}

HRESULT XScene::RemoveProxy(XContainer* node, XContainer* root)
{
    return m_proxies.Remove(node, root);
}

uint32_t XScene::GetProxyCount()
{
    return m_proxies.GetCount();
}

HRESULT XScene::GetProxy(uint32_t index, XContainer** node, XContainer** root)
{
    return m_proxies.Get(index, node, root);
}

HRESULT XScene::GetProxyWorldMatrix(XContainer* node, XContainer* root, const XMatrix43f** matrix)
{
    return m_proxies.GetWorldMatrix(node, root, m_update, matrix);
}

// World matrix pointers obtained earlier end with their entries. The update action is kept, so the
// scene can be filled again at once.
HRESULT XScene::Clear()
{
    m_lights.Clear();
    m_cameras.Clear();
    m_proxies.Clear();
    return S_OK;
}
