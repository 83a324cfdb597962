/*
 * Loads a bundler project from XML and keeps references to its root bundle node and to the
 * settings among the root's direct children. SetPath leads to Read, which takes the new root and
 * then has SelectPlatform look up a SKU; SelectPlatform answers S_FALSE as long as no settings are
 * held.
 */
#include "Xrm/bundles/XGrmBundlerDocument.h"

#include <cstring>

#include "Bundler/XBundleNode.h"
#include "Bundler/XBundlerProjectSettings.h"
#include "XS/core/XSClassKind.h"
#include "XXml/HuxReadXmlObjectFromFile.h"
#include "Xrm/XrmModule.h"

XGrmBundlerDocument::XGrmBundlerDocument() = default;
XGrmBundlerDocument::~XGrmBundlerDocument() = default;

void XGrmBundlerDocument::SetPath(const char* path)
{
    // Stored whatever the read brings, so GetPath names the last path asked for, which need not be
    // that of the document held.
    m_path = path;
    Read(path);
}

void XGrmBundlerDocument::Read(const char* path)
{
    HuxPtr<IXSerializable> object;
    if (FAILED(HuxReadXmlObjectFromFile(path, object.Receive())) || object == nullptr)
    {
        XrmLogWarning("GraphicalResourceManager: bundler document \"%s\" cannot be read",
                      path != nullptr ? path : "");
        return;
    }
    XBundleNode* root = XSCast<XBundleNode>(object.Get());
    if (root == nullptr)
    {
        XrmLogWarning("GraphicalResourceManager: bundler document \"%s\" holds no bundle node", path);
        return;
    }
    m_root = root;
    // The last settings child of the root wins.
    for (uint32_t i = 0; i < root->GetChildCount(); ++i)
    {
        if (XBundlerProjectSettings* settings = XSCast<XBundlerProjectSettings>(root->GetChild(i)))
        {
            m_settings = settings;
            SelectPlatform("");
        }
    }
}

HRESULT XGrmBundlerDocument::SelectPlatform(const char* name)
{
    if (m_settings == nullptr || name == nullptr)
        return S_FALSE;
    const XString* names = m_settings->m_skuNames.GetElementsAs<XString>();
    for (uint32_t i = 0; i < m_settings->m_skuNames.GetCount(); ++i)
    {
        // The first match wins: with the names "A", "B", "B", asking for "B" makes index 1 active.
        if (std::strcmp(names[i], name) == 0)
        {
            m_activeSku = i;
            return S_OK;
        }
    }
    return S_FALSE;
}

void XGrmBundlerDocument::Clear()
{
    m_root.Reset();
    m_settings.Reset();
}
