/*
 * Formats, writes and reads structured values by walking the descriptor's member table and handing
 * each member, at its offset inside the value, to that member's own type info. Reading an array
 * can skip the walk: when the layout flags show equal, back-to-back members and the stream needs
 * no elements, the whole array goes to the first member's type as one flat run. The flags and the
 * field infos are built on first use and kept. Text goes first to a shared type converter, which
 * the start and stop hooks put in place and take away.
 */
#include "XBase/ValueTypeInfo.h"

#include "XBase/Huxmo.h"
#include "XBase/IXObjectInputStream.h"
#include "XBase/IXObjectOutputStream.h"
#include "XBase/IXTypeConverter.h"
#include "XBase/StringTypeInfo.h"
#include "XBase/ValueTypeFieldInfo.h"
#include "XBase/XString.h"
#include "XBase/XTypeConverter.h"

namespace XBase
{
namespace
{
// Address of member m inside the value at `value`.
const void* MemberAddress(const void* value, const ValueTypeMember& m)
{
    return static_cast<const unsigned char*>(value) + m.GetOffset();
}
void* MemberAddress(void* value, const ValueTypeMember& m)
{
    return static_cast<unsigned char*>(value) + m.GetOffset();
}
} // namespace

ValueTypeInfo::ValueTypeInfo(const HuxClassDescriptor* descriptor) : m_pDescriptor(descriptor) {}

ValueTypeInfo::~ValueTypeInfo()
{
    // Null means GetFields never ran, so there is nothing to free.
    FieldInfo** fields = m_ppFields.load(std::memory_order_acquire);
    if (fields == nullptr)
        return;
    // The array carries no length of its own; the descriptor's count is the one GetFields built it
    // with.
    for (uint32_t i = 0; i < m_pDescriptor->memberCount; ++i)
        delete fields[i];
    delete[] fields;
}

FieldInfo** ValueTypeInfo::GetFields(uint32_t* count)
{
    // Threads that arrive together wait here until one of them has filled the array, so a
    // half-built array is never returned.
    std::call_once(m_fieldsOnce,
                   [this]
                   {
                       const uint32_t n = m_pDescriptor->memberCount;
                       // A type without members still gets one slot, left uninitialised, so
                       // callers must go by the count and not by the pointer.
                       auto** fields = new FieldInfo*[n > 0 ? n : 1];
                       for (uint32_t i = 0; i < n; ++i)
                           fields[i] = new ValueTypeFieldInfo(&m_pDescriptor->members[i]);
                       m_ppFields.store(fields, std::memory_order_release);
                   });
    // The array stays owned by this object and is freed in its destructor; callers must not delete
    // it.
    if (count != nullptr)
        *count = m_pDescriptor->memberCount;
    return m_ppFields.load(std::memory_order_acquire);
}

uint8_t ValueTypeInfo::GetLayoutFlags()
{
    // The computed bit tells "neither packed nor uniform" apart from the initial 0, which means
    // not worked out yet.
    uint8_t flags = m_flags.load(std::memory_order_acquire);
    if ((flags & kFlag_Computed) != 0)
        return flags;

    // Computing is idempotent, so two first users at once store the same byte.
    const uint32_t n = m_pDescriptor->memberCount;
    const ValueTypeMember* members = m_pDescriptor->members;
    flags = kFlag_Computed;
    // With fewer than two members there is nothing to compare. ReadValues tests for zero members
    // itself before it uses members[0].
    if (n < 2)
    {
        flags |= kFlag_Packed | kFlag_Uniform;
    }
    else
    {
        bool uniform = true;
        bool packed = true;
        const uint32_t first = members[0].GetOffset();
        // The spacing is judged by the first member's size. Three 4-byte members at offsets 0, 4
        // and 8 are packed; at 0, 4 and 12 they are not, since 12 differs from 0 + 2 * 4.
        const uint32_t step = members[0].type->GetDescriptor()->size;
        for (uint32_t k = 1; k < n; ++k)
        {
            uniform = uniform && members[k].type == members[0].type;
            packed = packed && members[k].GetOffset() == first + k * step;
        }
        if (packed)
            flags |= kFlag_Packed;
        if (uniform)
            flags |= kFlag_Uniform;
    }
    m_flags.store(flags, std::memory_order_release);
    return flags;
}

HRESULT ValueTypeInfo::WriteValues(IXObjectOutputStream* stream, const void* values, const char* name,
                                   uint32_t count, const char* const* items)
{
    // Member statuses are not looked at: a value is written whole or the stream has failed.
    const auto* value = static_cast<const unsigned char*>(values);
    // Each value gets its own element under the same name, and the descriptor's size is the
    // distance from one value to the next.
    for (uint32_t i = 0; i < count; ++i, value += m_pDescriptor->size)
    {
        stream->BeginElement(name);
        for (uint32_t m = 0; m < m_pDescriptor->memberCount; ++m)
        {
            const ValueTypeMember& member = m_pDescriptor->members[m];
            member.type->WriteValues(stream, MemberAddress(value, member), member.name, 1, items);
        }
        stream->EndElement();
    }
    return S_OK;
}

HRESULT ValueTypeInfo::ReadValues(IXObjectInputStream* stream, void* values, const char* name, uint32_t count,
                                  const char* const* items)
{
    const uint32_t n = m_pDescriptor->memberCount;
    const uint8_t packedUniform = kFlag_Packed | kFlag_Uniform;
    // Ten values of three floats become one read of 30 floats here. This path gives no element
    // calls, so a stream that needs them must take the loop below.
    if (n > 0 && stream->RequiresElements() == 0 && (GetLayoutFlags() & packedUniform) == packedUniform)
    {
        const ValueTypeMember& first = m_pDescriptor->members[0];
        // Null means read and discard. It must stay null, because adding an offset would turn it
        // into a bogus destination.
        void* start = values != nullptr ? MemberAddress(values, first) : nullptr;
        return first.type->ReadValues(stream, start, first.name, count * n, items);
    }

    auto* value = static_cast<unsigned char*>(values);
    for (uint32_t i = 0; i < count; ++i)
    {
        stream->BeginElement(name);
        // Member statuses are dropped here. XBinaryObjectIn keeps its first damage itself and
        // fails the archive on it.
        for (uint32_t m = 0; m < n; ++m)
        {
            const ValueTypeMember& member = m_pDescriptor->members[m];
            member.type->ReadValues(stream, value != nullptr ? MemberAddress(value, member) : nullptr,
                                    member.name, 1, items);
        }
        stream->EndElement(name);
        if (value != nullptr)
            value += m_pDescriptor->size;
    }
    return S_OK;
}

HRESULT ValueTypeInfo::ToString(XString& out, const void* value, const char* const* items)
{
    IXTypeConverter* converter = TypeConverterHolder().Get();
    if (converter != nullptr && converter->CanConvert(this, &g_StringTypeInfo))
        return converter->Convert(value, this, &out, &g_StringTypeInfo);

    XString text("(");
    const uint32_t n = m_pDescriptor->memberCount;
    for (uint32_t m = 0; m < n; ++m)
    {
        const ValueTypeMember& member = m_pDescriptor->members[m];
        XString memberText;
        member.type->ToString(memberText, MemberAddress(value, member), items);
        // The separator travels with the member's text, so the last member brings the closing
        // bracket. A type without members gets its bracket after the loop and yields "()".
        memberText += m + 1 < n ? ", " : ")";
        text.AppendFormat("%s = %s", member.name, static_cast<const char*>(memberText));
    }
    if (n == 0)
        text += ")";
    out = text;
    return S_OK;
}

HRESULT ValueTypeInfo::FromString(void*, const char*, const char* const*)
{
    return E_NOTIMPL;
}

namespace
{
// Whether the "ValueType" start hook ran and its stop hook has not: only then does the holder
// follow the converter through its stops and starts.
std::atomic<bool> g_holderStarted{false};
} // namespace

HuxPtr<IXTypeConverter>& ValueTypeInfo::TypeConverterHolder()
{
    // Built on the first call, so it exists whichever static object or hook asks first.
    static HuxPtr<IXTypeConverter> holder;
    return holder;
}

HRESULT ValueTypeInfo::StartTypeConverterHolder()
{
    HuxPtr<IXTypeConverter> converter;
    IXUnknown* singleton = Huxmo::GetInstance()->GetSingleton(&CLSID_XTypeConverter);
    if (singleton != nullptr)
        singleton->QueryInterface(&IID_IXTypeConverter, converter.ReceiveVoid());
    // Without a singleton this empties the holder and the start still succeeds; ToString then uses
    // member text.
    TypeConverterHolder() = converter;
    // Set even when no converter was found, so that one announced later through
    // TypeConverterReplaced is taken up.
    g_holderStarted = true;
    return S_OK;
}

HRESULT ValueTypeInfo::StopTypeConverterHolder()
{
    // Cleared before the holder is emptied, so a later TypeConverterReplaced does not fill it
    // again.
    g_holderStarted = false;
    TypeConverterHolder().Reset();
    return S_OK;
}

void ValueTypeInfo::TypeConverterReplaced(IXTypeConverter* current)
{
    if (g_holderStarted)
        TypeConverterHolder() = current;
}
} // namespace XBase
