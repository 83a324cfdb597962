// The root of everything that describes a value: type infos, class records and the member
// field infos of value types. Describers are static and never counted: QueryInterface is not
// implemented and AddRef/Release answer 1 without doing anything.
#pragma once

#include "XBase/HuxClassDescriptor.h"
#include "XBase/IXUnknown.h"

namespace XBase
{
class MemberInfo : public IXTypedObject
{
public:
    ~MemberInfo() override = default;
    HRESULT QueryInterface(const IID*, void** out) override
    {
        if (out != nullptr)
            *out = nullptr;
        return E_NOTIMPL;
    }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    // The record of the describer's class; null for primitive and value type infos.
    HuxClass* GetClass() override = 0;
    // The static descriptor of what is described.
    virtual const HuxClassDescriptor* GetDescriptor() = 0;

protected:
    constexpr MemberInfo() = default;
};
} // namespace XBase
