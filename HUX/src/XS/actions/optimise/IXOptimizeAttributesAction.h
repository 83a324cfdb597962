// IXOptimizeAttributesAction: cleans the attribute lists of fixed-function shaders: drops the
// attributes of listed classes and those equal to a known attribute, and replaces shareable
// ones by the one shared equal instance. Implemented by XOptimizeAttributesAction.
#pragma once

#include <cstdint>

#include "XS/actions/filters/IXGraphFilterAction.h"

class XAttribute;

extern const IID IID_IXOptimizeAttributesAction;

class IXOptimizeAttributesAction : public IXGraphFilterAction
{
public:
    // Non-zero: every attribute met is marked shareable (internal flag 0x01) first. Answers 0.
    virtual HRESULT SetMarkShareable(uint8_t mark) = 0;
    // Attributes of this class or a subclass are dropped. Answers 0.
    virtual HRESULT AddRemovedClass(HuxClass* record) = 0;
    // Attributes equal to this one are dropped (a reference is taken); E_INVALIDARG for null.
    virtual HRESULT AddKnownAttribute(XAttribute* attribute) = 0;
    // An object the action keeps (a reference is taken) and does not use. Answers 0.
    virtual HRESULT SetAuxiliaryObject(IXUnknown* object) = 0;
};
