// The shared form of the data resources whose value is a plain number, vector or colour: the
// value lives in the details' "Value", and a setter that finds it already stored answers 1 and
// fires no hook. Integers and colours compare as 32-bit words, floats as floats (0 equals -0, a
// NaN equals nothing), vectors component by component.
#pragma once

#include <bit>
#include <cstdint>

#include "XMath/XColor.h"
#include "XMath/XVector.h"
#include "Xrm/data/XDataResourceDescriptor.h"

inline bool XDataValuesEqual(int32_t a, int32_t b)
{
    return a == b;
}
inline bool XDataValuesEqual(uint32_t a, uint32_t b)
{
    return a == b;
}
inline bool XDataValuesEqual(float a, float b)
{
    return a == b;
}
inline bool XDataValuesEqual(const XVector3f& a, const XVector3f& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
inline bool XDataValuesEqual(const XColor4ub& a, const XColor4ub& b)
{
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

template <class Details, uint32_t Kind> class XValueResource : public XDataResourceDescriptor
{
public:
    using Value = decltype(Details::m_value);
    static constexpr uint32_t kKind = Kind;

    uint32_t GetKind() override { return Kind; }
    const Value& GetValue() const { return this->template DetailsAs<Details>()->m_value; }
    // 1 when the value is stored already; else stores it, fires the hooks and answers 0.
    HRESULT SetValue(const Value& value)
    {
        Details* details = this->template DetailsAs<Details>();
        if (XDataValuesEqual(details->m_value, value))
            return S_FALSE;
        details->m_value = value;
        FireHooks();
        return S_OK;
    }

protected:
    explicit XValueResource(Details* details) : XDataResourceDescriptor(details) {}
    ~XValueResource() override = default;
};
