// The implementation templates of the dynamic-field descriptors. XDxDescriptorImpl keeps what
// every descriptor holds (name, id, offset, type info, manager) and answers the common part;
// XDxSetGetDescriptorImpl adds the typed value operations over the object's block. The manager
// makes every descriptor and detaches them when it goes, after which they read as unset and
// refuse writes.
#pragma once

#include <cstring>
#include <type_traits>

#include "XBase/IXDxFieldDescriptor.h"
#include "XBase/TypeInfo.h"
#include "XBase/XString.h"

class XDxFieldManager;

// The state of a descriptor, reachable by the manager whatever the value kind.
class XDxDescriptorCore
{
public:
    void Setup(const char* name, uint16_t id, uint16_t offset, XBase::TypeInfo* type,
               XDxFieldManager* manager)
    {
        m_name = name;
        m_id = id;
        m_offset = offset;
        m_pTypeInfo = type;
        m_pManager = manager;
    }
    void Detach() { m_pManager = nullptr; }
    // Where the value sits in every object's block, for the manager, which holds the common
    // interface only.
    uint16_t BlockOffset() const { return m_offset; }

protected:
    // The object's block when it reaches offset + size, else null (never creates one).
    const uint8_t* FindValue(Hux_IdObjectRootBase* object, uint32_t size) const;
    // The object's block grown to offset + size, or null when it cannot be.
    uint8_t* MakeValue(Hux_IdObjectRootBase* object, uint32_t size) const;

    XString m_name;
    uint16_t m_id = 0;
    uint16_t m_offset = 0;
    XBase::TypeInfo* m_pTypeInfo = nullptr;
    XDxFieldManager* m_pManager = nullptr;
};

template <class Interface, class Value> class XDxDescriptorImpl : public Interface, public XDxDescriptorCore
{
public:
    const char* GetName() override { return m_name; }
    uint16_t GetId() override { return m_id; }
    XBase::TypeInfo* GetTypeInfo() override { return m_pTypeInfo; }
    uint32_t GetSize() override { return sizeof(Value); }
    uint16_t GetOffset() override { return m_offset; }
    bool IsUnset(Hux_IdObjectRootBase* object) override
    {
        return FindValue(object, sizeof(Value)) == nullptr;
    }
};

template <class Interface, class Value>
class XDxSetGetDescriptorImpl : public XDxDescriptorImpl<Interface, Value>
{
public:
    HRESULT SetValue(Hux_IdObjectRootBase* object, Value value) override
    {
        uint8_t* at = this->MakeValue(object, sizeof(Value));
        if (at == nullptr)
            return E_OUTOFMEMORY;
        if constexpr (std::is_pointer_v<Value>)
        {
            if (value != nullptr)
                value->AddRef();
            Value old;
            std::memcpy(&old, at, sizeof(Value));
            std::memcpy(at, &value, sizeof(Value));
            // Last: the old object's destruction may reach this object's block again.
            if (old != nullptr)
                old->Release();
        }
        else
        {
            std::memcpy(at, &value, sizeof(Value));
        }
        return S_OK;
    }

    Value GetValue(Hux_IdObjectRootBase* object) override
    {
        Value value{};
        if (const uint8_t* at = this->FindValue(object, sizeof(Value)))
            std::memcpy(&value, at, sizeof(Value));
        return value;
    }

    HRESULT CopyValue(Hux_IdObjectRootBase* destination, Hux_IdObjectRootBase* source) override
    {
        return SetValue(destination, GetValue(source));
    }

    bool ValuesEqual(Hux_IdObjectRootBase* a, Hux_IdObjectRootBase* b) override
    {
        return GetValue(a) == GetValue(b);
    }
};
