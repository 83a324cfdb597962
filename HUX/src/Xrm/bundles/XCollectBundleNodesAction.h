// XCollectBundleNodesAction: walks a bundler project tree through its one handler, for
// XBundleNode, collecting each node whose "BundleIndex" is the bundle index and whose
// "ActiveFlag" byte at the SKU index is set. The collected list is shared by every object of
// the class (one walk at a time, on the thread that owns the project); Apply starts it afresh.
#pragma once

#include <cstdint>
#include <vector>

#include "XCtr/HuxActionImpl.h"
#include "XCtr/XActionClass.h"
#include "Xrm/bundles/IXCollectBundleNodesAction.h"

extern const CLSID CLSID_XCollectBundleNodesAction;

class XCollectBundleNodesAction final : public HuxActionImpl<IXCollectBundleNodesAction>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XCollectBundleNodesAction)
    HUX_INTERFACE_ENTRY(IXCollectBundleNodesAction)
    HUX_INTERFACE_ENTRY(IXAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXCollectBundleNodesAction)
    HUX_END_INTERFACE_TABLE()

    static XActionClass* GetStaticClass();
    static XCollectBundleNodesAction* Of(XActionBase* action)
    {
        return static_cast<XCollectBundleNodesAction*>(action);
    }

    // Empties the collected list.
    HRESULT PreApply(XContainer* node) override;
    void SetBundleIndex(uint32_t index) override { m_bundleIndex = index; }
    uint32_t GetBundleIndex() override { return m_bundleIndex; }
    void SetSkuIndex(uint32_t index) override { m_skuIndex = index; }
    std::vector<XBundleNode*> GetCollectedNodes() override;

    uint32_t GetSkuIndex() const { return m_skuIndex; }

private:
    XCollectBundleNodesAction();
    ~XCollectBundleNodesAction() override = default;
    template <class T> friend IXUnknown* XActionFactory();

    uint32_t m_bundleIndex = 0;
    uint32_t m_skuIndex = 0xFFFFFFFFu;
};
