// IXSetShaderAttributeAction: puts one render-state attribute into every shader of a graph,
// replacing an attribute of the same kind. Implemented by XSetShaderAttributeAction.
#pragma once

#include "XCtr/IXAction.h"

class XAttribute;

extern const IID IID_IXSetShaderAttributeAction;

class IXSetShaderAttributeAction : public IXAction
{
public:
    // Takes a reference on the attribute (null allowed) and releases the previous one. Answers 0.
    virtual HRESULT SetShaderAttribute(XAttribute* attribute) = 0;
};
