// IXCompareGraphsAction: decides whether the graph it is applied to equals a reference graph:
// the same classes, equal values, and references that are the same objects or, in the
// structural mode, equal sub-graphs. Apply answers 0 for equal and 1 for different. Used to
// find a known equal attribute or data object to share. Implemented by XCompareGraphsAction.
#pragma once

#include <cstdint>

#include "XCtr/IXAction.h"

extern const IID IID_IXCompareGraphsAction;

class IXCompareGraphsAction : public IXAction
{
public:
    // Compare modes.
    static constexpr uint32_t kCompareStructure = 0; // references compared as sub-graphs
    static constexpr uint32_t kCompareIdentity = 1;  // every reference must be the same object
    static constexpr uint32_t kCompareSingleIdentity =
        2; // single references by identity, arrays as sub-graphs

    // Takes a reference on the graph (null allowed) and releases the previous one. Answers 0.
    virtual HRESULT SetReferenceGraph(XContainer* graph) = 0;
    virtual HRESULT SetCompareMode(uint32_t mode) = 0;
    virtual uint32_t GetCompareMode() = 0;
};
