// Converts runs of values from one primitive type to another, both named by type info. The
// process-wide XTypeConverter answers it; code that converts keeps a counted reference, and
// any code may register further conversions at start-up.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"

namespace XBase
{
class TypeInfo;
}

extern const IID IID_IXTypeConverter;

// Converts count consecutive values; the base converters always answer 0.
typedef HRESULT (*XTypeConvertFunc)(const void* source, XBase::TypeInfo* sourceType, void* destination,
                                    XBase::TypeInfo* destinationType, uint32_t count);

class IXTypeConverter : public IXUnknown
{
public:
    // True when a function is registered for the pair.
    virtual bool CanConvert(XBase::TypeInfo* sourceType, XBase::TypeInfo* destinationType) = 0;
    // ConvertArray with a count of 1.
    virtual HRESULT Convert(const void* source, XBase::TypeInfo* sourceType, void* destination,
                            XBase::TypeInfo* destinationType) = 0;
    // The same type on both sides copies the bytes; a pair without a function answers
    // E_NOTIMPL and writes nothing.
    virtual HRESULT ConvertArray(const void* source, XBase::TypeInfo* sourceType, void* destination,
                                 XBase::TypeInfo* destinationType, uint32_t count) = 0;
    // Stores the function for the pair; answers the one it replaced, or null.
    virtual XTypeConvertFunc Register(XBase::TypeInfo* sourceType, XBase::TypeInfo* destinationType,
                                      XTypeConvertFunc function) = 0;
    virtual XTypeConvertFunc GetConverter(XBase::TypeInfo* sourceType, XBase::TypeInfo* destinationType) = 0;
};
