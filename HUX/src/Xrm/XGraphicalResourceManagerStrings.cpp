// The graphical resource manager's bundler document and string tables: which bundle files make
// up a logical bundle for the active SKU, the callbacks and custom data bundles refer to by
// index, and unloading a bundle by its logical name.
#include "Bundler/XBundleNode.h"
#include "XBase/HuxReadObject.h"
#include "XBase/Huxmo.h"
#include "XS/actions/filters/IXGraphSet.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XrmLocks.h"
#include "Xrm/bundles/XCollectBundleNodesAction.h"

HRESULT XGraphicalResourceManager::SetBundlerDocument(const char* path)
{
    m_document.SetPath(path);
    return S_OK;
}

HRESULT XGraphicalResourceManager::ReadBundlerDocument(const char* path)
{
    m_document.Read(path);
    return S_OK;
}

HRESULT XGraphicalResourceManager::SelectPlatform(const char* name)
{
    return m_document.SelectPlatform(name);
}

HRESULT XGraphicalResourceManager::LoadStringTablesFrom(const char* path, const void* memory, uint32_t size)
{
    HuxPtr<IXSerializable> root;
    const HRESULT read = memory != nullptr
                             ? HuxReadObjectFromMemory(memory, size, root.Receive())
                             : HuxReadObjectFromFile(path, root.Receive(), &ForwardReaderProgress);
    if (FAILED(read))
        return read;
    if (root == nullptr)
        return E_FAIL;
    HuxPtr<IXGraphSet> set;
    const HRESULT hr = root->QueryInterface(&IID_IXGraphSet, set.ReceiveVoid());
    if (FAILED(hr))
        return hr;
    return m_strings.LoadFrom(set);
}

HRESULT XGraphicalResourceManager::RegisterCallback(const char* name, XGrmCallback function)
{
    return m_strings.RegisterCallback(name, function);
}

HRESULT XGraphicalResourceManager::GetCallback(uint32_t index, XGrmCallback* function)
{
    return m_strings.GetCallback(index, function);
}

HRESULT XGraphicalResourceManager::GetCustomData(uint32_t index, uintptr_t* value)
{
    return m_strings.GetCustomData(index, value);
}

HRESULT XGraphicalResourceManager::GetCustomDataText(uint32_t index, XString* text)
{
    return m_strings.GetCustomDataText(index, text);
}

HRESULT XGraphicalResourceManager::UnloadNamedBundle(const char* name)
{
    XrmMutexLock guard(m_lock);
    if (!m_document.HasPath())
        return UnloadBundle(name);
    const int32_t index = m_strings.FindBundleName(XGrmBundleNameKey(name));
    if (index < 0)
        return S_FALSE;
    HuxPtr<IXCollectBundleNodesAction> collect;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCollectBundleNodesAction, &IID_IXCollectBundleNodesAction,
                                           collect.ReceiveVoid());
    if (collect == nullptr)
        return E_FAIL;
    collect->SetBundleIndex(static_cast<uint32_t>(index));
    collect->SetSkuIndex(m_document.GetActiveSku());
    if (m_document.GetRoot() != nullptr)
    {
        // A project that leads back into itself cannot be listed whole: nothing is unloaded.
        const HRESULT walked = collect->Apply(m_document.GetRoot());
        if (FAILED(walked))
            return walked;
    }
    // Each file of the bundle was loaded under "<bundle name>:<file name>".
    for (XBundleNode* node : collect->GetCollectedNodes())
    {
        const XString file = node->GetOutputName();
        if (file.IsEmpty())
            continue;
        XString bundle = m_strings.GetBundleName(node->m_bundleIndex);
        bundle += ":";
        bundle += file;
        UnloadBundle(bundle);
    }
    return S_OK;
}
