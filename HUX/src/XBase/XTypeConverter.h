// XTypeConverter: the process-wide table of converters between primitive types, keyed by the
// pair of type ids. A singleton owned through the object manager; the "BaseTypeConverters"
// start hook registers the engine's numeric conversions, and value type infos ask it whether
// they can be turned into text before falling back to their own member-by-member form.
#pragma once

#include <map>
#include <mutex>

#include "XBase/HuxClass.h"
#include "XBase/HuxObject.h"
#include "XBase/HuxSingletonClass.h"
#include "XBase/IXTypeConverter.h"

extern const CLSID CLSID_XTypeConverter;

class XTypeConverter final : public HuxObject<IXTypeConverter, HUX::OnHeap>
{
public:
    // The singleton; the first call makes it and registers it with the object manager.
    static XTypeConverter* GetInstance();
    static HuxClass* GetStaticClass();

    HUX_BEGIN_INTERFACE_TABLE(XTypeConverter)
    HUX_INTERFACE_ENTRY(IXTypeConverter)
    HUX_END_INTERFACE_TABLE()

    bool CanConvert(XBase::TypeInfo* sourceType, XBase::TypeInfo* destinationType) override;
    HRESULT Convert(const void* source, XBase::TypeInfo* sourceType, void* destination,
                    XBase::TypeInfo* destinationType) override;
    HRESULT ConvertArray(const void* source, XBase::TypeInfo* sourceType, void* destination,
                         XBase::TypeInfo* destinationType, uint32_t count) override;
    XTypeConvertFunc Register(XBase::TypeInfo* sourceType, XBase::TypeInfo* destinationType,
                              XTypeConvertFunc function) override;
    XTypeConvertFunc GetConverter(XBase::TypeInfo* sourceType, XBase::TypeInfo* destinationType) override;
    virtual HuxClass* GetClass();

    // The "BaseTypeConverters" start hook: registers the base numeric conversions.
    static HRESULT StartBaseConverters();
    // Its stop hook: the object manager lets go of the singleton.
    static HRESULT StopBaseConverters();

private:
    friend class HuxSingletonFactory<XTypeConverter>;
    XTypeConverter() = default;
    ~XTypeConverter() override;

    // source id << 16 | destination id.
    static uint32_t Key(XBase::TypeInfo* sourceType, XBase::TypeInfo* destinationType);

    std::map<uint32_t, XTypeConvertFunc> m_converters;
    // Held only for the lookup, never while a converter runs.
    std::mutex m_lock;
};
