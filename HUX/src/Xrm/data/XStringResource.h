// A data resource of kind 4 ("String"): an engine string in the details' "Value". Made by the
// data resource manager, which holds it in its table.
#pragma once

#include "Xrm/databanks/XStringResourceDetails.h"
#include "Xrm/data/XDataResourceDescriptor.h"

class XStringResource final : public XDataResourceDescriptor
{
public:
    // A new resource (count 0, section 255) with fresh details; null when they cannot be made.
    static XStringResource* Create();

    uint32_t GetKind() override { return kXDataResource_String; }
    const XString& GetString() const { return DetailsAs<XStringResourceDetails>()->m_value; }
    // 1 when the characters are stored already; else stores a copy (the shared empty string
    // for ""), fires the hooks and answers 0. Null reads as "".
    HRESULT SetString(const char* text);

private:
    explicit XStringResource(XStringResourceDetails* details) : XDataResourceDescriptor(details) {}
    ~XStringResource() override = default;
};
