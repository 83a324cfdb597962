// A data resource of kind 2 ("Float32"): a 32-bit float.
// Made by the data resource manager, which holds it in its table.
#pragma once

#include "Xrm/databanks/XFloatResourceDetails.h"
#include "Xrm/data/XValueResource.h"

class XFloatResource final : public XValueResource<XFloatResourceDetails, kXDataResource_Float32>
{
public:
    // A new resource (count 0, section 255) with fresh details; null when they cannot be made.
    static XFloatResource* Create();

private:
    explicit XFloatResource(XFloatResourceDetails* details) : XValueResource(details) {}
    ~XFloatResource() override = default;
};
