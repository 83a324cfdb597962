/*
 * Implements a test object that writes and reads a field of each kind the object streams offer.
 * Write and Read name the same fields in the same order, and each array is preceded by its count
 * so that Read can size the vector before filling it. FillAll supplies values that differ from the
 * defaults, and SameValues compares two objects after a round trip. Objects come from the class
 * record's factory, and the record's address also serves to recognise the class when references
 * are read.
 */
#include "XmlTestThing.h"

#include <cstring>
#include <new>

#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"

namespace
{
const CLSID kThingId = {0x6A1E2B3C, 0x4D5E, 0x4F60, {0x81, 0x92, 0xA3, 0xB4, 0xC5, 0xD6, 0xE7, 0xF8}};
constexpr HuxClassDescriptor kThingDescriptor = {
    "XmlTestThing", 0, sizeof(XmlTestThing), &kThingId, nullptr, 0, 0, 3, nullptr};
} // namespace

IXUnknown* XmlTestThingFactory();

namespace
{
HuxClass g_thingRecord(&kThingDescriptor, &g_thingRecord, &XmlTestThingFactory);
const HuxClassRegistrar g_thingRegistrar(&g_thingRecord);
} // namespace

// The streams get this table without a length, so the null entry must stay last. Valid shapes are
// 0 to 2, and FillAll uses 2.
const char* const XmlTestThing::kShapes[] = {"kShapeRound", "kShapeSquare", "kShapeStar", nullptr};

IXUnknown* XmlTestThingFactory()
{
    XmlTestThing* thing = new (std::nothrow) XmlTestThing();
    if (thing == nullptr)
        return nullptr;
    HuxClass::AddInstance(&g_thingRecord, thing);
    return static_cast<IXSerializable*>(thing);
}

namespace
{
// A reference the document gives may be to any class: only things are kept, others dropped.
XmlTestThing* AsThing(IXSerializable* object)
{
    // Takes over the caller's reference: it is either handed on in the result or released here.
    // Comparing class records is what makes the downcast below valid; null passes straight
    // through.
    if (object != nullptr && object->GetClass() != &g_thingRecord)
    {
        object->Release();
        return nullptr;
    }
    return static_cast<XmlTestThing*>(object);
}
} // namespace

XmlTestThing* XmlTestThing::Create()
{
    return static_cast<XmlTestThing*>(static_cast<IXSerializable*>(g_thingRecord.CreateInstance()));
}

HuxClass* XmlTestThing::GetStaticClass()
{
    return &g_thingRecord;
}

HuxClass* XmlTestThing::GetClass()
{
    return &g_thingRecord;
}

// The last argument of the single-value calls tells the stream that the field holds its default,
// which a writer set to skip defaults may use. Results of the single calls are not looked at, so a
// failure has to be kept by the stream itself.
HRESULT XmlTestThing::Write(IXObjectOutputStream* s)
{
    s->WriteBool(flag, "Flag", !flag);
    s->WriteInt8(i8, "I8", i8 == 0);
    s->WriteUint8(u8, "U8", u8 == 0);
    s->WriteInt16(i16, "I16", i16 == 0);
    s->WriteUint16(u16, "U16", u16 == 0);
    s->WriteInt32(i32, "I32", i32 == 0);
    s->WriteUint32(u32, "U32", u32 == 0);
    s->WriteInt64(i64, "I64", i64 == 0);
    s->WriteUint64(u64, "U64", u64 == 0);
    // Negative zero equals zero here, so it is flagged as a default too.
    s->WriteFloat32(f32, "F32", f32 == 0.0f);
    s->WriteFloat64(f64, "F64", f64 == 0.0);
    s->WriteString(text, "Text", text.IsEmpty());
    const GUID none{};
    s->WriteGuid(guid, "Guid", guid == none);
    s->WriteEnum(shape, kShapes, "Shape", shape == 0);
    s->BeginElement("Position");
    // Group members pass 0, so a coordinate of zero is not flagged as a default.
    s->WriteFloat32(position[0], "x", 0);
    s->WriteFloat32(position[1], "y", 0);
    s->WriteFloat32(position[2], "z", 0);
    s->EndElement();
    s->WriteCount(static_cast<uint32_t>(data.size()), "Data");
    s->WriteData(data.data(), static_cast<uint32_t>(data.size()), "Data");
    s->WriteCount(static_cast<uint32_t>(numbers.size()), "Numbers");
    s->WriteInt32s(numbers.data(), static_cast<uint32_t>(numbers.size()), "Numbers");
    s->WriteCount(static_cast<uint32_t>(names.size()), "Names");
    s->WriteStrings(names.data(), static_cast<uint32_t>(names.size()), "Names");
    s->WriteObject(next.Get(), "Next");
    s->WriteCount(static_cast<uint32_t>(children.size()), "Children");
    for (const auto& child : children)
        s->WriteObject(child.Get(), "Children");
    return S_OK;
}

HRESULT XmlTestThing::Read(IXObjectInputStream* s)
{
    s->ReadBool(&flag, "Flag");
    s->ReadInt8(&i8, "I8");
    s->ReadUint8(&u8, "U8");
    s->ReadInt16(&i16, "I16");
    s->ReadUint16(&u16, "U16");
    s->ReadInt32(&i32, "I32");
    s->ReadUint32(&u32, "U32");
    s->ReadInt64(&i64, "I64");
    s->ReadUint64(&u64, "U64");
    s->ReadFloat32(&f32, "F32");
    s->ReadFloat64(&f64, "F64");
    s->ReadString(&text, "Text");
    s->ReadGuid(&guid, "Guid");
    s->ReadEnum(&shape, kShapes, "Shape");
    s->BeginElement("Position");
    s->ReadFloat32(&position[0], "x");
    s->ReadFloat32(&position[1], "y");
    s->ReadFloat32(&position[2], "z");
    s->EndElement("Position");
    uint32_t count = 0;
    s->ReadCount(&count, "Data");
    // Sized before the read, because ReadData gets only a raw pointer and must find room for count
    // bytes.
    data.assign(count, 0);
    s->ReadData(data.data(), count, "Data");
    // Cleared before each count, so that a count the stream leaves untouched gives an empty array.
    // Otherwise the 100 bytes of FillAll(0) would also size Numbers to 100.
    count = 0;
    s->ReadCount(&count, "Numbers");
    numbers.assign(count, 0);
    s->ReadInt32s(numbers.data(), count, "Numbers");
    count = 0;
    s->ReadCount(&count, "Names");
    names.assign(count, XString());
    s->ReadStrings(names.data(), count, "Names");
    IXSerializable* read = nullptr;
    s->ReadObject(&read, "Next");
    // Attach pairs with AsThing: the reference that ReadObject gave passes to next without another
    // being added.
    next.Attach(AsThing(read));
    count = 0;
    s->ReadCount(&count, "Children");
    children.clear();
    for (uint32_t i = 0; i < count; ++i)
    {
        IXSerializable* child = nullptr;
        s->ReadObject(&child, "Children");
        HuxPtr<XmlTestThing> held;
        held.Attach(AsThing(child));
        // A child of another class still takes its place as a null entry, so the vector's size
        // matches the count and later children keep their positions.
        children.push_back(held);
    }
    return S_OK;
}

// Seeds from 0 to 55 keep every number in range. The tightest is u8: 200 + 55 is 255, while seed
// 56 wraps it to 0, its default. The references next and children are left as they are.
void XmlTestThing::FillAll(int seed)
{
    flag = true;
    i8 = static_cast<int8_t>(-100 + seed);
    u8 = static_cast<uint8_t>(200 + seed);
    i16 = static_cast<int16_t>(-30000 + seed);
    u16 = static_cast<uint16_t>(60000 + seed);
    i32 = -2000000000 + seed;
    u32 = 4000000000u + static_cast<uint32_t>(seed);
    i64 = -9000000000000000000LL + seed;
    u64 = 18000000000000000000ULL + static_cast<uint64_t>(seed);
    f32 = 0.5f + static_cast<float>(seed);
    f64 = -2.25 + seed;
    // Holds the characters that have a meaning in XML markup, so the writer has to escape them.
    text.Format("a & b < c > d \"q\" 'p' %d", seed);
    guid = {0xDEADBEEFu + static_cast<uint32_t>(seed),
            0xABCD,
            0x0123,
            {0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23}};
    shape = 2;
    position[0] = 1.5f;
    position[1] = -2.0f;
    position[2] = 3.25f + static_cast<float>(seed);
    data.clear();
    // The seed changes the length as well as the content. The cast keeps the low eight bits: with
    // seed 0, entry 37 is 259 and is stored as 3.
    for (int i = 0; i < 100 + seed; ++i)
        data.push_back(static_cast<uint8_t>(i * 7 + seed));
    numbers = {1, -2, 3 + seed};
    names = {XString("first"), XString("second")};
}

bool XmlTestThing::SameValues(const XmlTestThing& o) const
{
    // References are matched only by whether next is set and by the number of children; their
    // contents are not compared.
    const bool referencesMatch =
        (next.Get() == nullptr) == (o.next.Get() == nullptr) && children.size() == o.children.size();
    return referencesMatch && flag == o.flag && i8 == o.i8 && u8 == o.u8 && i16 == o.i16 && u16 == o.u16 &&
           i32 == o.i32 && u32 == o.u32 && i64 == o.i64 && u64 == o.u64 && f32 == o.f32 && f64 == o.f64 &&
           std::strcmp(text, o.text) == 0 && guid == o.guid && shape == o.shape &&
           std::memcmp(position, o.position, sizeof(position)) == 0 && data == o.data &&
           numbers == o.numbers && names.size() == o.names.size() &&
           [&]
    {
        // Runs only after the sizes compared equal, so the index is valid in both vectors.
        for (size_t i = 0; i < names.size(); ++i)
            if (std::strcmp(names[i], o.names[i]) != 0)
                return false;
        return true;
    }();
}
