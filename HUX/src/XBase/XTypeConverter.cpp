/*
 * Converts values and arrays of values from one type to another through a table of functions,
 * keyed by the source and destination type. StartBaseConverters fills the table with the boolean,
 * integer and float conversions and hands the converter to the value types; StopBaseConverters
 * undoes that link and unregisters the singleton. Convert is ConvertArray with a count of one, and
 * ConvertArray looks the function up and calls it. The lock covers the table alone, not the
 * running of a conversion.
 */
#include "XBase/XTypeConverter.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "XBase/BooleanTypeInfo.h"
#include "XBase/Float32TypeInfo.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/Huxmo.h"
#include "XBase/IntegerTypeInfo.h"
#include "XBase/ValueTypeInfo.h"
#include "XBase/XBaseModule.h"

const IID IID_IXTypeConverter = {
    0x6B1E2F04, 0x5A3C, 0x4D21, {0x9E, 0x11, 0x0C, 0x48, 0x7A, 0x10, 0x04, 0x01}};
const CLSID CLSID_XTypeConverter = {
    0x6B1E2F04, 0x5A3C, 0x4D21, {0x9E, 0x11, 0x0C, 0x48, 0x7A, 0x10, 0x04, 0x02}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "XTypeConverter", 0, sizeof(XTypeConverter), &CLSID_XTypeConverter, &g_XBaseModule, 0, 0, 0, nullptr};
// Stays above g_registrar, which takes its address: objects at namespace scope in one file are
// initialised in the order they are defined.
HuxSingletonClass g_record(&kDescriptor, &g_record, &HuxSingletonFactory<XTypeConverter>::Create);
// The object manager must know the class by id: the "ValueType" start hook, which runs before
// "BaseTypeConverters", asks it for the singleton and so makes it.
const HuxClassRegistrar g_registrar(&g_record);

// ---- the base conversions ----

// Booleans are read as bytes: a field may hold any nonzero byte.
template <class D>
HRESULT FromBoolean(const void* source, XBase::TypeInfo*, void* destination, XBase::TypeInfo*, uint32_t count)
{
    // Loading a bool whose byte is neither 0 nor 1 would be undefined, hence the byte pointer. The
    // byte's value is passed on as it is, so a stored 5 arrives as 5 in a uint8_t.
    const auto* from = static_cast<const uint8_t*>(source);
    auto* to = static_cast<D*>(destination);
    for (uint32_t i = 0; i < count; ++i)
        to[i] = static_cast<D>(from[i]);
    return S_OK;
}

// The comparison leaves a proper bool whatever the byte was: 7 becomes true, and converting that
// back through FromBoolean gives 1, not 7.
HRESULT Uint8ToBoolean(const void* source, XBase::TypeInfo*, void* destination, XBase::TypeInfo*,
                       uint32_t count)
{
    const auto* from = static_cast<const uint8_t*>(source);
    auto* to = static_cast<bool*>(destination);
    for (uint32_t i = 0; i < count; ++i)
        to[i] = from[i] != 0;
    return S_OK;
}

// Toward zero; values beyond the destination's range stop at its ends and NaN gives 0, where
// a plain cast would be undefined.
template <class D> D TruncateFloat(float value)
{
    // Tested first because comparisons with NaN are false: it would slip past both range checks
    // and reach the cast.
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<float>(std::numeric_limits<D>::min()))
        return std::numeric_limits<D>::min();
    // The limit itself can round up as a float: 2147483647 becomes 2147483648.0, one more than
    // int32_t holds. With a plain greater-than, that value would get through to the cast; the next
    // float below it, 2147483520, fits.
    if (value >= static_cast<float>(std::numeric_limits<D>::max()))
        return std::numeric_limits<D>::max();
    // In range by now, so the cast just drops the fraction: 3.9 gives 3 and -3.9 gives -3.
    return static_cast<D>(value);
}

template <class D>
HRESULT FromFloat32(const void* source, XBase::TypeInfo*, void* destination, XBase::TypeInfo*, uint32_t count)
{
    const auto* from = static_cast<const float*>(source);
    auto* to = static_cast<D*>(destination);
    for (uint32_t i = 0; i < count; ++i)
        to[i] = TruncateFloat<D>(from[i]);
    return S_OK;
}

// Exact for 8- and 16-bit sources; 32-bit ones round to nearest, ties to even.
template <class S>
HRESULT ToFloat32(const void* source, XBase::TypeInfo*, void* destination, XBase::TypeInfo*, uint32_t count)
{
    // A float has 24 significant bits, so 16777217 from a 32-bit source arrives as 16777216.
    const auto* from = static_cast<const S*>(source);
    auto* to = static_cast<float*>(destination);
    for (uint32_t i = 0; i < count; ++i)
        to[i] = static_cast<float>(from[i]);
    return S_OK;
}
} // namespace

XTypeConverter* XTypeConverter::GetInstance()
{
    return HuxSingletonFactory<XTypeConverter>::GetInstance();
}
HuxClass* XTypeConverter::GetStaticClass()
{
    return &g_record;
}
HuxClass* XTypeConverter::GetClass()
{
    return &g_record;
}

XTypeConverter::~XTypeConverter()
{
    HuxSingletonFactory<XTypeConverter>::Forget(this);
}

// Source id in the high half, destination id in the low half: ids 3 and 9 give 0x00030009, the
// opposite direction 0x00090003, so each direction has its own entry. The ids must fit 16 bits to
// keep pairs apart. Neither pointer is checked here; Register and GetConverter do that before they
// call.
uint32_t XTypeConverter::Key(XBase::TypeInfo* sourceType, XBase::TypeInfo* destinationType)
{
    return static_cast<uint32_t>(sourceType->GetTypeId()) << 16 | destinationType->GetTypeId();
}

bool XTypeConverter::CanConvert(XBase::TypeInfo* sourceType, XBase::TypeInfo* destinationType)
{
    return GetConverter(sourceType, destinationType) != nullptr;
}

HRESULT XTypeConverter::Convert(const void* source, XBase::TypeInfo* sourceType, void* destination,
                                XBase::TypeInfo* destinationType)
{
    return ConvertArray(source, sourceType, destination, destinationType, 1);
}

HRESULT XTypeConverter::ConvertArray(const void* source, XBase::TypeInfo* sourceType, void* destination,
                                     XBase::TypeInfo* destinationType, uint32_t count)
{
    // Has to come before the equality test, which two null types would pass and then be
    // dereferenced.
    if (sourceType == nullptr || destinationType == nullptr)
        return E_INVALIDARG;
    if (sourceType == destinationType)
    {
        const HuxClassDescriptor* descriptor = sourceType->GetDescriptor();
        // memmove allows source and destination to overlap. The product is formed in size_t, so a
        // large count does not wrap at 32 bits; 3 elements of size 4 move 12 bytes.
        if (descriptor != nullptr && count != 0)
            std::memmove(destination, source, static_cast<size_t>(count) * descriptor->size);
        return S_OK;
    }
    // The lookup releases the lock before the function runs. A conversion may therefore call back
    // into the converter, which would otherwise block on the non-recursive mutex.
    const XTypeConvertFunc function = GetConverter(sourceType, destinationType);
    if (function == nullptr)
        return E_NOTIMPL;
    return function(source, sourceType, destination, destinationType, count);
}

XTypeConvertFunc XTypeConverter::Register(XBase::TypeInfo* sourceType, XBase::TypeInfo* destinationType,
                                          XTypeConvertFunc function)
{
    if (sourceType == nullptr || destinationType == nullptr)
        return nullptr;
    std::lock_guard<std::mutex> guard(m_lock);
    // Indexing adds a null entry for a new pair, so the first registration answers null and a
    // later one answers the function it displaced. Registering null switches a pair off, as
    // GetConverter then finds null.
    XTypeConvertFunc& slot = m_converters[Key(sourceType, destinationType)];
    const XTypeConvertFunc replaced = slot;
    slot = function;
    return replaced;
}

XTypeConvertFunc XTypeConverter::GetConverter(XBase::TypeInfo* sourceType, XBase::TypeInfo* destinationType)
{
    if (sourceType == nullptr || destinationType == nullptr)
        return nullptr;
    std::lock_guard<std::mutex> guard(m_lock);
    // Uses find rather than indexing, so that asking about an unknown pair does not add an entry.
    auto it = m_converters.find(Key(sourceType, destinationType));
    return it != m_converters.end() ? it->second : nullptr;
}

HRESULT XTypeConverter::StartBaseConverters()
{
    using namespace XBase;
    // The singleton registers itself with the object manager as it is made.
    XTypeConverter* converter = GetInstance();
    // Booleans go to the six integer types but come back from uint8_t only; floats go both ways
    // with all six. No function is registered here between two integer types or between boolean
    // and float, and ConvertArray answers E_NOTIMPL for a pair without one.
    converter->Register(&g_BooleanTypeInfo, &g_Uint8TypeInfo, &FromBoolean<uint8_t>);
    converter->Register(&g_Uint8TypeInfo, &g_BooleanTypeInfo, &Uint8ToBoolean);
    converter->Register(&g_BooleanTypeInfo, &g_Int8TypeInfo, &FromBoolean<int8_t>);
    converter->Register(&g_BooleanTypeInfo, &g_Uint16TypeInfo, &FromBoolean<uint16_t>);
    converter->Register(&g_BooleanTypeInfo, &g_Int16TypeInfo, &FromBoolean<int16_t>);
    converter->Register(&g_BooleanTypeInfo, &g_Uint32TypeInfo, &FromBoolean<uint32_t>);
    converter->Register(&g_BooleanTypeInfo, &g_Int32TypeInfo, &FromBoolean<int32_t>);
    converter->Register(&g_Float32TypeInfo, &g_Uint8TypeInfo, &FromFloat32<uint8_t>);
    converter->Register(&g_Uint8TypeInfo, &g_Float32TypeInfo, &ToFloat32<uint8_t>);
    converter->Register(&g_Float32TypeInfo, &g_Uint16TypeInfo, &FromFloat32<uint16_t>);
    converter->Register(&g_Uint16TypeInfo, &g_Float32TypeInfo, &ToFloat32<uint16_t>);
    converter->Register(&g_Float32TypeInfo, &g_Uint32TypeInfo, &FromFloat32<uint32_t>);
    converter->Register(&g_Uint32TypeInfo, &g_Float32TypeInfo, &ToFloat32<uint32_t>);
    converter->Register(&g_Float32TypeInfo, &g_Int8TypeInfo, &FromFloat32<int8_t>);
    converter->Register(&g_Int8TypeInfo, &g_Float32TypeInfo, &ToFloat32<int8_t>);
    converter->Register(&g_Float32TypeInfo, &g_Int16TypeInfo, &FromFloat32<int16_t>);
    converter->Register(&g_Int16TypeInfo, &g_Float32TypeInfo, &ToFloat32<int16_t>);
    converter->Register(&g_Float32TypeInfo, &g_Int32TypeInfo, &FromFloat32<int32_t>);
    converter->Register(&g_Int32TypeInfo, &g_Float32TypeInfo, &ToFloat32<int32_t>);
    // A start after a stop makes a fresh converter: the value types format through it.
    ValueTypeInfo::TypeConverterReplaced(converter);
    return S_OK;
}

HRESULT XTypeConverter::StopBaseConverters()
{
    // Only a converter that exists is let go of; asking for one would make it.
    if (HuxSingletonFactory<XTypeConverter>::PeekInstance() == nullptr)
        return S_OK;
    // The value types' reference goes too, so the converter ends with the object manager's.
    XBase::ValueTypeInfo::TypeConverterReplaced(nullptr);
    // Once the last reference is gone the destructor runs and has the factory forget the object.
    // The table goes with it, which is why a new start registers every function again.
    Huxmo::GetInstance()->UnregisterSingleton(&CLSID_XTypeConverter, nullptr);
    return S_OK;
}
