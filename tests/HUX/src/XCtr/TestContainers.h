// Test helper: a container class tree with every field kind. TestBaseNode holds the scalar,
// reference and string fields (some through getters and setters that count their calls);
// TestDerivedNode adds structured values and arrays. TestVersionedNode (version 6) has a field
// added at version 4 and one made obsolete at 6; its V3 and V5 twins write the bodies those
// versions wrote.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"
#include "XCtr/XFieldRecord.h"
#include "XMath/XMathTypes.h"

namespace HuxTest
{
extern const char* const g_TestMode_Items[];
extern const XSubTypeRecord g_SubType_TestMode;

// Setter calls in order, by field name ("Count", "Label", ...).
std::vector<std::string>& SetterLog();
// Getter calls of Position.
int& PositionGetterCalls();

class TestBaseNode : public XContainer
{
public:
    static XContainerClass* GetStaticClass();
    static TestBaseNode* Create(); // with one reference, for the caller

    uint32_t GetCount() const { return m_count; }
    void SetCount(uint32_t value)
    {
        SetterLog().push_back("Count");
        m_count = value;
    }
    float GetRadius() const { return m_radius; }
    void SetRadius(float value)
    {
        SetterLog().push_back("Radius");
        m_radius = value;
    }
    const XString& GetLabel() const { return m_label; }
    void SetLabel(const XString& value)
    {
        SetterLog().push_back("Label");
        m_label = value;
    }

    bool m_flag = false;
    uint8_t m_small = 0;
    int8_t m_signed = 0;
    uint16_t m_medium = 0;
    uint32_t m_count = 0;
    uint32_t m_code = 0;
    int32_t m_offset = 0;
    uint64_t m_big = 0;
    float m_radius = 0.0f;
    uint32_t m_mode = 2;
    uint64_t m_bits = 0;
    void* m_cookie = nullptr;
    HuxPtr<IXSerializable> m_child;
    XString m_label;
    uint32_t m_scratch = 0; // not serialised

protected:
    template <class T> friend IXUnknown* ::XContainerFactory();
    TestBaseNode() = default;
};

class TestDerivedNode : public TestBaseNode
{
public:
    static XContainerClass* GetStaticClass();
    static TestDerivedNode* Create();

    const XVector3f& GetPosition() const
    {
        ++PositionGetterCalls();
        return m_position;
    }
    void SetPosition(const XVector3f& value)
    {
        SetterLog().push_back("Position");
        m_position = value;
    }

    XVector3f m_position = {};
    XColor4ub m_tint = {};
    XMatrix4f m_transform = {};
    XQuat m_spin = {};
    HuxArrayRef<HuxArray> m_weights;     // Float32
    HuxArrayRef<HuxArray> m_bytes;       // Uint8
    HuxArrayRef<HuxStringArray> m_names; // String
    HuxArrayRef<HuxContainerArray> m_children;
    HuxArrayRef<HuxArray> m_points; // Vector3f

private:
    template <class T> friend IXUnknown* ::XContainerFactory();
    TestDerivedNode() = default;
};

class TestVersionedNode : public XContainer
{
public:
    static XContainerClass* GetStaticClass();
    static TestVersionedNode* Create();

    uint32_t m_count = 0;
    float m_legacy = -1.0f; // obsolete from version 6
    uint16_t m_extra = 77;  // stored from version 4
    int32_t m_tail = 0;

private:
    template <class T> friend IXUnknown* ::XContainerFactory();
    TestVersionedNode() = default;
};

// The layouts versions 3 and 5 wrote: every field a plain one.
class TestVersionedNodeV3 : public XContainer
{
public:
    static XContainerClass* GetStaticClass();
    static TestVersionedNodeV3* Create();
    uint32_t m_count = 0;
    float m_legacy = 0.0f;
    int32_t m_tail = 0;

private:
    template <class T> friend IXUnknown* ::XContainerFactory();
    TestVersionedNodeV3() = default;
};

class TestVersionedNodeV5 : public XContainer
{
public:
    static XContainerClass* GetStaticClass();
    static TestVersionedNodeV5* Create();
    uint32_t m_count = 0;
    float m_legacy = 0.0f;
    uint16_t m_extra = 0;
    int32_t m_tail = 0;

private:
    template <class T> friend IXUnknown* ::XContainerFactory();
    TestVersionedNodeV5() = default;
};

// Takes over the count-0 object a class's CreateInstance made.
template <class T> T* TakeNew(HuxClass* record)
{
    IXUnknown* made = record->CreateInstance();
    if (made == nullptr)
        return nullptr;
    T* object = static_cast<T*>(XContainer::FromSerializable(static_cast<IXSerializable*>(made)));
    object->AddRef();
    return object;
}
} // namespace HuxTest
