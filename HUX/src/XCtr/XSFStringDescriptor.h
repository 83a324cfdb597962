// The single-value descriptor of XString fields. Two fields are equal when their texts are,
// whichever string objects hold them; text is taken as it is (null or "" is the empty string).
#pragma once

#include "XBase/StringTypeInfo.h"
#include "XCtr/XSFDescriptor.h"

class XSFStringDescriptor final
    : public XSFTypedDescriptor<XString, XSFByReference<XString>, XSFStringDescriptor>
{
public:
    using XSFTypedDescriptor::XSFTypedDescriptor;
    static XBase::TypeInfo* Type() { return &XBase::g_StringTypeInfo; }

    HRESULT SetFromFloats(XContainer* container, uint32_t mask, const float* values) override;
    // strcmp of the two getters' texts.
    bool Equals(XContainer* a, XContainer* b) override;
    // Answers 0.
    HRESULT FromString(const char* text, XContainer* container) override;
};
