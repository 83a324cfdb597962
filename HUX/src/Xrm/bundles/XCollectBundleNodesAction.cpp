/*
 * Walks a bundler project tree and lists the bundle nodes that match one bundle index and are
 * active for one SKU. The constructor registers CollectBundleNode for the bundle node class,
 * PreApply empties the list before a walk, and GetCollectedNodes copies it afterwards. The list
 * belongs to the class, so a walk by any object replaces the previous result; read it before
 * another walk starts.
 */
#include "Xrm/bundles/XCollectBundleNodesAction.h"

#include "Bundler/XBundleNode.h"
#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionDispatchTable.h"
#include "Xrm/XrmModule.h"

const IID IID_IXCollectBundleNodesAction = {
    0x3D8B61F0, 0x7C24, 0x49A5, {0x8E, 0x13, 0xB6, 0x0F, 0x92, 0x4A, 0xD5, 0x67}};
const CLSID CLSID_XCollectBundleNodesAction = {
    0xA54E0C39, 0x1F7B, 0x4E82, {0x96, 0x2D, 0x40, 0xC8, 0x1B, 0x73, 0xE6, 0x0A}};

namespace
{
// Shared by every object of the class.
std::vector<XBundleNode*> g_collected;

// A node is added before its children are dispatched, which puts parents first. The children of a
// node that does not match are still visited, since a match may lie deeper.
HRESULT CollectBundleNode(XActionBase* base, XContainer* container)
{
    XCollectBundleNodesAction* action = XCollectBundleNodesAction::Of(base);
    XBundleNode* node = static_cast<XBundleNode*>(container);
    const uint32_t sku = action->GetSkuIndex();
    // A SKU index past the end of the flags counts as inactive: with two flags, index 2 matches
    // nothing.
    const bool active =
        sku < node->m_activeFlag.GetCount() && node->m_activeFlag.GetElementsAs<uint8_t>()[sku] != 0;
    if (static_cast<uint32_t>(node->m_bundleIndex) == action->GetBundleIndex() && active)
        g_collected.push_back(node);
    for (uint32_t i = 0; i < node->GetChildCount(); ++i)
    {
        XContainer* child = XContainer::FromSerializable(node->GetChild(i));
        if (child == nullptr)
            continue;
        // Dispatch picks the handler by the child's class, so nested bundle nodes come back here.
        // A failure ends the walk and leaves the nodes gathered so far in the list.
        const HRESULT hr = base->Dispatch(child);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

constexpr HuxClassDescriptor kDescriptor = {"XCollectBundleNodesAction",
                                            0,
                                            sizeof(XCollectBundleNodesAction),
                                            &CLSID_XCollectBundleNodesAction,
                                            &g_XrmModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
XActionClass g_class(&kDescriptor, XAction::GetStaticClass(), &XActionFactory<XCollectBundleNodesAction>);
HuxClassRegistrar s_registrar(&g_class);
} // namespace

XActionClass* XCollectBundleNodesAction::GetStaticClass()
{
    return &g_class;
}

XCollectBundleNodesAction::XCollectBundleNodesAction()
{
    // Bundle nodes by their class record: the project model's classes carry no class id.
    if (m_pDispatchTable != nullptr)
        m_pDispatchTable->AddHandler(XBundleNode::GetStaticClass(), &CollectBundleNode, 0);
}

HRESULT XCollectBundleNodesAction::PreApply(XContainer*)
{
    g_collected.clear();
    return S_OK;
}

std::vector<XBundleNode*> XCollectBundleNodesAction::GetCollectedNodes()
{
    return g_collected;
}
