// Single-value field descriptors: one value of a primitive or structured type at a fixed
// offset, reached through the record's getter and setter (or the memory itself when the record
// has none). XSFTypedDescriptor does the shared work for every value type; the named classes
// (XSFUint8Descriptor, XSFVector3fDescriptor, ...) add their type info and float conversion.
#pragma once

#include <cstring>
#include <new>
#include <type_traits>

#include "XBase/HuxPtr.h"
#include "XBase/TypeInfo.h"
#include "XBase/XString.h"
#include "XCtr/XContainerClass.h"
#include "XCtr/XFieldDescriptor.h"

class XSFDescriptor : public XFieldDescriptor
{
public:
    using XFieldDescriptor::XFieldDescriptor;
    // The type's text form into the field through the setter; a failure leaves it unchanged.
    virtual HRESULT FromString(const char* text, XContainer* container) = 0;
};

// Values passed by value: scalars, enumerations, pointers, references.
template <class T> struct XSFByValue
{
    using Param = T;
    template <class C> using Getter = T (C::*)() const;
    template <class C> using Setter = void (C::*)(T);
    template <class M> static constexpr bool kAccepts = std::is_same_v<M, T>;
    static T Load(const void* address) { return *static_cast<const T*>(address); }
    static void Store(void* address, T value) { *static_cast<T*>(address) = value; }
    static T DefaultFrom(const XFieldDefault& value) { return value.As<T>(); }
};

// Values passed by reference: strings and structured values; defaults are not in the record.
template <class T> struct XSFByReference
{
    using Param = const T&;
    template <class C> using Getter = const T& (C::*)() const;
    template <class C> using Setter = void (C::*)(const T&);
    template <class M> static constexpr bool kAccepts = std::is_same_v<M, T>;
    static T Load(const void* address) { return *static_cast<const T*>(address); }
    static void Store(void* address, const T& value) { *static_cast<T*>(address) = value; }
    static T DefaultFrom(const XFieldDefault&) { return T{}; }
};

// Container references: the member is an IXSerializable* holding one reference, or a
// HuxPtr<IXSerializable> (whose one pointer sits at its address).
struct XSFContainerReference
{
    using Param = IXSerializable*;
    template <class C> using Getter = IXSerializable* (C::*)() const;
    template <class C> using Setter = void (C::*)(IXSerializable*);
    template <class M>
    static constexpr bool kAccepts =
        std::is_same_v<M, IXSerializable*> || std::is_same_v<M, HuxPtr<IXSerializable>>;
    static IXSerializable* Load(const void* address) { return *static_cast<IXSerializable* const*>(address); }
    static void Store(void* address, IXSerializable* value)
    {
        if (value != nullptr)
            value->AddRef();
        IXSerializable*& slot = *static_cast<IXSerializable**>(address);
        IXSerializable* old = slot;
        slot = value;
        if (old != nullptr)
            old->Release();
    }
    static IXSerializable* DefaultFrom(const XFieldDefault&) { return nullptr; }
};
static_assert(std::is_standard_layout_v<HuxPtr<IXSerializable>> &&
              sizeof(HuxPtr<IXSerializable>) == sizeof(IXSerializable*));

// A field-table row made by a single-value Field builder. Strings and structured values keep
// their default in the descriptor rather than the record; Default names it. The value must be a
// named constant that outlives the class (a temporary is refused).
template <class T, class Access> struct XSFFieldEntry : XFieldEntry
{
    XFieldEntry Default(const T& value) const
    {
        static_assert(std::is_same_v<Access, XSFByReference<T>>,
                      "scalar defaults travel in the record: XFieldOptions::defaultValue");
        XFieldEntry entry = *this;
        entry.valueDefault = &value;
        return entry;
    }
    XFieldEntry Default(const T&&) const = delete;
};

template <class T, class Access, class Self> class XSFTypedDescriptor : public XSFDescriptor
{
public:
    using Value = T;
    using Param = typename Access::Param;
    template <class C> using GetterOf = typename Access::template Getter<C>;
    template <class C> using SetterOf = typename Access::template Setter<C>;

    explicit XSFTypedDescriptor(const XFieldRecord* record)
        : XSFDescriptor(record), m_default(Access::DefaultFrom(record->defaultValue))
    {
        // Back to the forms the Field builder erased; a round trip of reinterpret_cast is exact.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
        if (record->getter != nullptr)
            m_getter = reinterpret_cast<GetterOf<XContainer>>(record->getter);
        if (record->setter != nullptr)
            m_setter = reinterpret_cast<SetterOf<XContainer>>(record->setter);
#pragma GCC diagnostic pop
    }

    // The descriptor of a table row, with the row's default when it names one.
    static XFieldDescriptor* Make(const XFieldEntry* entry)
    {
        Self* descriptor = new (std::nothrow) Self(entry);
        if (descriptor != nullptr && entry->valueDefault != nullptr)
            descriptor->SetDefault(*static_cast<const T*>(entry->valueDefault));
        return descriptor;
    }

    // A row for a member read and written in place.
    template <class C, class M>
    static XSFFieldEntry<T, Access> Field(const char* name, M C::*member, uint8_t index,
                                          const XFieldOptions& options = {})
    {
        static_assert(Access::template kAccepts<M>, "the member does not hold this descriptor's type");
        return {XMakeFieldEntry(
            &Make, XMakeFieldRecord(name, XFieldOffsetOf(member), index, Self::Type(), options))};
    }

    // A row whose value is reached through the class's getter and setter.
    template <class C, class M>
    static XSFFieldEntry<T, Access> Field(const char* name, M C::*member, uint8_t index, GetterOf<C> getter,
                                          SetterOf<C> setter, const XFieldOptions& options = {})
    {
        XSFFieldEntry<T, Access> entry = Field(name, member, index, options);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
        entry.getter = reinterpret_cast<XFieldAccessor>(static_cast<GetterOf<XContainer>>(getter));
        entry.setter = reinterpret_cast<XFieldAccessor>(static_cast<SetterOf<XContainer>>(setter));
#pragma GCC diagnostic pop
        return entry;
    }

    // A row for a field the class no longer has, of the type older archives stored: no member
    // and no accessors, so reading hands its descriptor no container.
    static XFieldEntry Obsolete(const char* name, uint8_t index, const XFieldOptions& options = {})
    {
        XFieldOptions obsolete = options;
        obsolete.flags |= kXField_Obsolete;
        return XMakeFieldEntry(&Make, XMakeFieldRecord(name, 0, index, Self::Type(), obsolete));
    }

    T GetValue(XContainer* container)
    {
        if (m_getter != nullptr)
            return (container->*m_getter)();
        return Access::Load(GetValueAddress(container));
    }
    void SetValue(XContainer* container, Param value)
    {
        if (m_setter != nullptr)
            (container->*m_setter)(value);
        else
            Access::Store(GetValueAddress(container), value);
    }
    const T& GetDefault() const
    {
        return m_default;
    }
    void SetDefault(Param value)
    {
        m_default = value;
    }

    HRESULT Copy(XContainer* destination, XContainer* source) override
    {
        SetValue(destination, GetValue(source));
        return S_OK;
    }

    bool Equals(XContainer* a, XContainer* b) override
    {
        return std::memcmp(GetValueAddress(a), GetValueAddress(b), GetValueSize()) == 0;
    }

    HRESULT WriteText(XTextStream& text, XContainer* container) override;

    HRESULT Write(IXObjectOutputStream* stream, XContainer* container) override
    {
        return GetTypeInfo()->WriteValues(stream, GetValueAddress(container), GetName(), 1, GetItems());
    }

    HRESULT Read(IXObjectInputStream* stream, XContainer* container) override
    {
        void* value = container != nullptr ? GetValueAddress(container) : nullptr;
        return GetTypeInfo()->ReadValues(stream, value, GetName(), 1, GetItems());
    }

    HRESULT FromString(const char* text, XContainer* container) override
    {
        T parsed = GetValue(container);
        const HRESULT hr = GetTypeInfo()->FromString(&parsed, text, GetItems());
        if (FAILED(hr))
            return hr;
        SetValue(container, parsed);
        return hr;
    }

protected:
    GetterOf<XContainer> m_getter = nullptr;
    SetterOf<XContainer> m_setter = nullptr;
    T m_default;
};

// Writes "N/A (temporarily disabled)", the text every single-value field prints without a
// container (the enumeration prints its default instead).
void XWriteNoContainerText(XTextStream& text);

template <class T, class Access, class Self>
HRESULT XSFTypedDescriptor<T, Access, Self>::WriteText(XTextStream& text, XContainer* container)
{
    if (container == nullptr)
    {
        XWriteNoContainerText(text);
        return S_OK;
    }
    XWriteValueText(text, GetTypeInfo(), GetValueAddress(container), GetItems());
    return S_OK;
}
