// A data resource of kind 1 ("Uint32"): an unsigned 32-bit integer.
// Made by the data resource manager, which holds it in its table.
#pragma once

#include "Xrm/databanks/XUintResourceDetails.h"
#include "Xrm/data/XValueResource.h"

class XUintResource final : public XValueResource<XUintResourceDetails, kXDataResource_Uint32>
{
public:
    // A new resource (count 0, section 255) with fresh details; null when they cannot be made.
    static XUintResource* Create();

private:
    explicit XUintResource(XUintResourceDetails* details) : XValueResource(details) {}
    ~XUintResource() override = default;
};
