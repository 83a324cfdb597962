// A data resource of kind 3 ("Vector"): three 32-bit floats x, y, z.
// Made by the data resource manager, which holds it in its table.
#pragma once

#include "Xrm/databanks/XVectorResourceDetails.h"
#include "Xrm/data/XValueResource.h"

class XVectorResource final : public XValueResource<XVectorResourceDetails, kXDataResource_Vector>
{
public:
    // A new resource (count 0, section 255) with fresh details; null when they cannot be made.
    static XVectorResource* Create();

private:
    explicit XVectorResource(XVectorResourceDetails* details) : XValueResource(details) {}
    ~XVectorResource() override = default;
};
