// IXCollectBundleNodesAction: the action that gathers, from a bundler project tree, every
// bundle node of one bundle that is active for one SKU, parents before children. The graphical
// resource manager unloads a logical bundle's files through it. Implemented by
// XCollectBundleNodesAction.
#pragma once

#include <cstdint>
#include <vector>

#include "XCtr/IXAction.h"

class XBundleNode;

extern const IID IID_IXCollectBundleNodesAction;

class IXCollectBundleNodesAction : public IXAction
{
public:
    virtual void SetBundleIndex(uint32_t index) = 0;
    virtual uint32_t GetBundleIndex() = 0;
    // The position in "ActiveFlag" that must be non-zero.
    virtual void SetSkuIndex(uint32_t index) = 0;
    // A copy of the nodes the last walk collected, in collection order (no references held).
    virtual std::vector<XBundleNode*> GetCollectedNodes() = 0;
};
