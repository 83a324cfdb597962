// A data resource of kind 7 ("Color"): a 32-bit colour of four bytes.
// Made by the data resource manager, which holds it in its table.
#pragma once

#include "Xrm/databanks/XColorResourceDetails.h"
#include "Xrm/data/XValueResource.h"

class XColorResource final : public XValueResource<XColorResourceDetails, kXDataResource_Color>
{
public:
    // A new resource (count 0, section 255) with fresh details; null when they cannot be made.
    static XColorResource* Create();

private:
    explicit XColorResource(XColorResourceDetails* details) : XValueResource(details) {}
    ~XColorResource() override = default;
};
