// A test container with a field of every kind the field descriptors carry (scalars of each
// width, enumeration, bit set, pointer, reference, string, structured values, and arrays of
// numbers, bytes, strings, vectors and references), derived from XInteriorNode so the scene
// node fields and children come along. It has a class id, so binary archives store it too.
#pragma once

#include "XS/nodes/XInteriorNode.h"
#include "XBase/HuxPtr.h"
#include "XMath/XMathTypes.h"

class AllFieldsNode : public XInteriorNode
{
public:
    static XContainerClass* GetStaticClass();
    // A new node with one reference for the caller.
    static AllFieldsNode* Create();
    // Every field set to something other than its initial value.
    void Fill(int seed, IXSerializable* reference);

    bool m_flag = false;
    uint8_t m_u8 = 0;
    int8_t m_i8 = 0;
    uint16_t m_u16 = 0;
    uint32_t m_u32 = 0;
    uint32_t m_code = 0;
    int32_t m_i32 = 0;
    uint64_t m_u64 = 0;
    float m_f32 = 0.0f;
    uint32_t m_mode = 0;
    uint64_t m_bits = 0;
    void* m_cookie = nullptr;
    HuxPtr<IXSerializable> m_ref;
    XString m_text;
    XVector3f m_position = {};
    XColor4ub m_tint = {};
    XMatrix4f m_transform = {};
    XQuat m_spin = {};
    HuxArrayRef<HuxArray> m_weights; // Float32
    HuxArrayRef<HuxArray> m_bytes;   // Uint8
    HuxArrayRef<HuxArray> m_counts;  // Int32
    HuxArrayRef<HuxStringArray> m_names;
    HuxArrayRef<HuxArray> m_points; // Vector3f
    HuxArrayRef<HuxContainerArray> m_others;

private:
    template <class T> friend IXUnknown* XContainerFactory();
    AllFieldsNode() = default;
};
