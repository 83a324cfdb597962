// A serialisable test object that uses every operation of the object streams: single values of
// each kind (with isDefault when they equal their defaults), a three-member group, a data block,
// a counted array, a string array, a single reference and a reference array. Its class record
// "XmlTestThing" registers through the start-up chain, so the object manager resolves it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/IXObjectInputStream.h"
#include "XBase/IXObjectOutputStream.h"
#include "XBase/XString.h"

class XmlTestThing final : public HuxObject<IXSerializable, HUX::OnHeap>
{
public:
    static XmlTestThing* Create();
    static HuxClass* GetStaticClass();

    HUX_BEGIN_INTERFACE_TABLE(XmlTestThing)
    HUX_INTERFACE_ENTRY_AS(IID_IXUnknown, IXSerializable)
    HUX_INTERFACE_ENTRY(IXTypedObject)
    HUX_INTERFACE_ENTRY(IXSerializable)
    HUX_END_INTERFACE_TABLE()

    HuxClass* GetClass() override;
    HRESULT Write(IXObjectOutputStream* stream) override;
    HRESULT Read(IXObjectInputStream* stream) override;

    // Fills every value with something other than its default.
    void FillAll(int seed);
    // Field-by-field comparison, references compared by their own values one level down.
    bool SameValues(const XmlTestThing& other) const;

    static const char* const kShapes[];

    bool flag = false;
    int8_t i8 = 0;
    uint8_t u8 = 0;
    int16_t i16 = 0;
    uint16_t u16 = 0;
    int32_t i32 = 0;
    uint32_t u32 = 0;
    int64_t i64 = 0;
    uint64_t u64 = 0;
    float f32 = 0.0f;
    double f64 = 0.0;
    XString text;
    GUID guid{};
    uint32_t shape = 0;
    float position[3] = {0.0f, 0.0f, 0.0f};
    std::vector<uint8_t> data;
    std::vector<int32_t> numbers;
    std::vector<XString> names;
    HuxPtr<XmlTestThing> next;
    std::vector<HuxPtr<XmlTestThing>> children;

private:
    friend IXUnknown* XmlTestThingFactory();
    XmlTestThing() = default;
    ~XmlTestThing() override = default;
};
