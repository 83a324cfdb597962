// A data resource of kind 0 ("Int32"): a signed 32-bit integer.
// Made by the data resource manager, which holds it in its table.
#pragma once

#include "Xrm/databanks/XIntResourceDetails.h"
#include "Xrm/data/XValueResource.h"

class XIntResource final : public XValueResource<XIntResourceDetails, kXDataResource_Int32>
{
public:
    // A new resource (count 0, section 255) with fresh details; null when they cannot be made.
    static XIntResource* Create();

private:
    explicit XIntResource(XIntResourceDetails* details) : XValueResource(details) {}
    ~XIntResource() override = default;
};
