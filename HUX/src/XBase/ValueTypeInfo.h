// The type info of a structured value (vector, colour, matrix, bound): a list of named
// members, each with its own type info. Values are written member by member inside one
// element each; arrays of values whose members are all of one type and packed back to back
// are read in a single call when the stream allows it. The maths types are its instances.
#pragma once

#include <atomic>
#include <mutex>

#include "XBase/HuxPtr.h"
#include "XBase/TypeInfo.h"

class IXTypeConverter;

namespace XBase
{
class ValueTypeInfo : public TypeInfo
{
public:
    // Flag bits, computed on first use.
    static constexpr uint8_t kFlag_Packed = 0x01;
    static constexpr uint8_t kFlag_Uniform = 0x02;
    static constexpr uint8_t kFlag_Computed = 0x04;

    // Takes the next type id; the descriptor and its member table are constant data.
    explicit ValueTypeInfo(const HuxClassDescriptor* descriptor);
    ~ValueTypeInfo() override;

    HuxClass* GetClass() override { return nullptr; }
    const HuxClassDescriptor* GetDescriptor() override { return m_pDescriptor; }
    // One field info per member, in member order, built on the first call.
    FieldInfo** GetFields(uint32_t* count) override;
    uint32_t GetFieldCount() override { return m_pDescriptor->memberCount; }

    HRESULT WriteValues(IXObjectOutputStream* stream, const void* values, const char* name, uint32_t count,
                        const char* const* items) override;
    HRESULT ReadValues(IXObjectInputStream* stream, void* values, const char* name, uint32_t count,
                       const char* const* items) override;
    // Through the type converter when it converts this type to String, else
    // "(x = 1.000000, y = 2.000000)".
    HRESULT ToString(XString& out, const void* value, const char* const* items) override;
    HRESULT FromString(void* out, const char* text, const char* const* items) override;

    // The packed/uniform flags (with kFlag_Computed).
    uint8_t GetLayoutFlags();

    // The value types' reference to the type converter: filled by the "ValueType" start hook,
    // emptied by its stop hook; formatting falls back to member text while it is empty.
    static HRESULT StartTypeConverterHolder();
    static HRESULT StopTypeConverterHolder();
    static HuxPtr<IXTypeConverter>& TypeConverterHolder();
    // The converter's own start and stop hooks call this with the singleton they made, or
    // null once it left the object manager: a started holder lets go of the converter it held
    // (so a stopped converter is not kept alive here) and holds the current one.
    static void TypeConverterReplaced(IXTypeConverter* current);

private:
    const HuxClassDescriptor* m_pDescriptor;
    std::atomic<FieldInfo**> m_ppFields{nullptr};
    // Loader threads may be the first to read a value type, so the lazy parts are race-free.
    std::atomic<uint8_t> m_flags{0};
    std::once_flag m_fieldsOnce;
};
} // namespace XBase
