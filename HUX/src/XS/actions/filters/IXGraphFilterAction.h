// IXGraphFilterAction: an action that transforms or analyses a whole graph (bounds, clones,
// mip-maps, texture customisation and the like) rather than drawing it. Each can hold a
// graph-filter context shared with the other filters of a job. XGraphFilterActionImpl
// supplies the two operations.
#pragma once

#include "XCtr/IXAction.h"

class IXGraphFilterContext;

extern const IID IID_IXGraphFilterAction;

class IXGraphFilterAction : public IXAction
{
public:
    // Takes a reference on the context (null allowed) and releases the previous one. Answers 0.
    virtual HRESULT SetGraphFilterContext(IXGraphFilterContext* context) = 0;
    // The context held, no reference added.
    virtual IXGraphFilterContext* GetGraphFilterContext() = 0;
};
