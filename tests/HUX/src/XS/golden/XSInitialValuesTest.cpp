// Every field of a new object, made by class id as archives make it, against its golden initial
// value, and the record defaults the class tables state. Values compare as canonical text:
// floats in the fewest digits that give back the same bits, so a wrong rounding shows.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "XBase/Huxmo.h"
#include "XBase/TypeInfo.h"
#include "XCtr/XContainerClass.h"
#include "XCtr/XMFDescriptor.h"
#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XMath/XColor.h"
#include "HUX/src/XS/golden/XSGoldenInitialValues.h"

namespace
{
using namespace XSTest;

// The fewest digits that read back to the same float; plain notation while it is as short.
std::string FloatText(float value)
{
    char text[48];
    int digits = 1;
    // The loop ends at 9 without a trial, because nine significant digits are enough to bring back
    // any finite float.
    for (; digits < 9; ++digits)
    {
        std::snprintf(text, sizeof(text), "%.*g", digits, static_cast<double>(value));
        const float back = std::strtof(text, nullptr);
        // Comparing bits tells -0 from 0, which == would not, and lets a NaN run on to nine digits
        // instead of matching by chance.
        if (std::memcmp(&back, &value, sizeof(float)) == 0)
            break;
    }
    const double magnitude = value < 0 ? -double(value) : double(value);
    // One digit is enough for 100, but prints as "1e+02". Raising the precision to the three
    // integer digits gives "100". From 1e9 upwards the exponent form stays.
    if (magnitude >= 1.0 && magnitude < 1e9)
    {
        int integerDigits = 1;
        for (double at = 10.0; at <= magnitude; at *= 10.0)
            ++integerDigits;
        // The larger count wins, so fractions survive: 12.5 has two integer digits but needs three
        // digits in all.
        digits = std::max(digits, integerDigits);
    }
    std::snprintf(text, sizeof(text), "%.*g", digits, static_cast<double>(value));
    // "1e+05" and "1e-05" as the tables write them: "1e5", "1e-5".
    std::string out = text;
    const size_t e = out.find('e');
    if (e != std::string::npos)
    {
        std::string exponent = out.substr(e + 1);
        const bool negative = exponent[0] == '-';
        exponent = exponent.substr(exponent[0] == '-' || exponent[0] == '+' ? 1 : 0);
        // %g uses an exponent only below -4 or from the precision upwards, so it is never zero and
        // a digit is always left.
        exponent.erase(0, exponent.find_first_not_of('0'));
        out = out.substr(0, e + 1) + (negative ? "-" : "") + exponent;
    }
    return out;
}

std::string FloatsText(const float* values, size_t count)
{
    std::string out = "(";
    for (size_t i = 0; i < count; ++i)
        out += (i != 0 ? ", " : "") + FloatText(values[i]);
    return out + ")";
}

// Reads the values row by row. With 4 rows and 3 columns the last row has no diagonal element and
// must be all zero, so a translation there makes the matrix print in full.
bool IsIdentity(const float* values, int rows, int columns)
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (values[r * columns + c] != (r == c ? 1.0f : 0.0f))
                return false;
    return true;
}

// For integers only: std::to_string would give a float six fixed decimals, which is why floats go
// through FloatText.
template <class T> std::string Number(T value)
{
    return std::to_string(value);
}

// A single value of the field's type in canonical text.
std::string ValueText(const XFieldDescriptor* field, const void* value)
{
    XBase::TypeInfo* type = field->GetTypeInfo();
    const auto* bytes = static_cast<const uint8_t*>(value);
    switch (type->GetTypeId())
    {
    case XBase::kTypeId_Boolean:
        return *static_cast<const bool*>(value) ? "1" : "0";
    case XBase::kTypeId_Uint8:
        return Number(unsigned(bytes[0]));
    case XBase::kTypeId_Int8:
        return Number(int(*static_cast<const int8_t*>(value)));
    case XBase::kTypeId_Uint16:
        return Number(unsigned(*static_cast<const uint16_t*>(value)));
    case XBase::kTypeId_Int16:
        return Number(int(*static_cast<const int16_t*>(value)));
    case XBase::kTypeId_Uint32:
    // These kinds are all read as 32 bits; an enumeration comes out as its number, which SameText
    // can turn into an item name.
    case XBase::kTypeId_XFourCC:
    case XBase::kTypeId_Enum:
        return Number(*static_cast<const uint32_t*>(value));
    case XBase::kTypeId_Int32:
        return Number(*static_cast<const int32_t*>(value));
    case XBase::kTypeId_Uint64:
    case XBase::kTypeId_Bitfield64:
        return Number(*static_cast<const uint64_t*>(value));
    case XBase::kTypeId_Float32:
        return FloatText(*static_cast<const float*>(value));
    case XBase::kTypeId_String:
    {
        const XString& text = *static_cast<const XString*>(value);
        return text.IsEmpty() ? "empty" : std::string(static_cast<const char*>(text));
    }
    case XBase::kTypeId_Container:
    case XBase::kTypeId_Interface:
    case XBase::kTypeId_Pointer:
        // An address changes from run to run, so only whether the reference is set can be
        // compared.
        return *static_cast<void* const*>(value) == nullptr ? "null" : "set";
    default:
        break;
    }
    // The remaining types are told apart by name, and each is read as floats unless a branch says
    // otherwise.
    const std::string name = type->GetName();
    const auto* floats = static_cast<const float*>(value);
    if (name == "Matrix4f")
        return IsIdentity(floats, 4, 4) ? "identity" : FloatsText(floats, 16);
    if (name == "Matrix43f")
        return IsIdentity(floats, 4, 3) ? "identity" : FloatsText(floats, 12);
    if (name == "Matrix3f")
        return IsIdentity(floats, 3, 3) ? "identity" : FloatsText(floats, 9);
    if (name == "Color4ub")
    {
        char word[16];
        // Puts the last byte first: 11 22 33 44 in memory prints as 0x44332211, whatever the
        // machine's byte order.
        std::snprintf(word, sizeof(word), "0x%02X%02X%02X%02X", bytes[3], bytes[2], bytes[1], bytes[0]);
        return word;
    }
    if (name == "BoundSphere")
        return "centre " + FloatsText(floats, 3) + ", radius " + FloatText(floats[3]);
    if (name == "BoundBox")
        return "min " + FloatsText(floats, 3) + ", max " + FloatsText(floats + 3, 3);
    // The size gives the count: 12 bytes make three floats. A type not built of floats needs a
    // branch of its own above, or its bytes would print as meaningless numbers.
    return FloatsText(floats, field->GetValueSize() / sizeof(float));
}

std::string FieldText(XFieldDescriptor* field, XContainer* object)
{
    // Arrays are compared by length alone: three elements give "[3]", whatever they hold. The flag
    // is also what justifies the unchecked cast to XMFDescriptor.
    if ((field->GetFlags() & kXField_MultiValue) != 0)
    {
        uint32_t count = 0;
        static_cast<XMFDescriptor*>(field)->GetElements(object, &count);
        return count == 0 ? "empty" : "[" + std::to_string(count) + "]";
    }
    return ValueText(field, field->GetValueAddress(object));
}

// Yields null when the descriptor is not a D, so a caller can try one kind after another. The
// result points into the descriptor, not to a copy.
template <class D> const void* DefaultIf(XFieldDescriptor* field)
{
    auto* typed = dynamic_cast<D*>(field);
    return typed != nullptr ? static_cast<const void*>(&typed->GetDefault()) : nullptr;
}

// The descriptor's default value, or null for a kind that keeps none.
const void* DefaultOf(XFieldDescriptor* field)
{
    // A descriptor kind missing from this list gives null, and the test then fails for a row that
    // states a default. A new kind with a default has to be added here.
    for (const void* at :
         {DefaultIf<XSFBoolDescriptor>(field),      DefaultIf<XSFUint8Descriptor>(field),
          DefaultIf<XSFInt8Descriptor>(field),      DefaultIf<XSFUint16Descriptor>(field),
          DefaultIf<XSFUint32Descriptor>(field),    DefaultIf<XSFFourCCDescriptor>(field),
          DefaultIf<XSFInt32Descriptor>(field),     DefaultIf<XSFUint64Descriptor>(field),
          DefaultIf<XSFFloat32Descriptor>(field),   DefaultIf<XSFBitfield64Descriptor>(field),
          DefaultIf<XSFEnumDescriptor>(field),      DefaultIf<XSFStringDescriptor>(field),
          DefaultIf<XSFCtrDescriptor>(field),       DefaultIf<XSFVector2fDescriptor>(field),
          DefaultIf<XSFVector3fDescriptor>(field),  DefaultIf<XSFVector4fDescriptor>(field),
          DefaultIf<XSFCoord3fDescriptor>(field),   DefaultIf<XSFColor3fDescriptor>(field),
          DefaultIf<XSFColor4fDescriptor>(field),   DefaultIf<XSFMatrix4fDescriptor>(field),
          DefaultIf<XSFMatrix43fDescriptor>(field), DefaultIf<XSFQuatDescriptor>(field),
          DefaultIf<XSFColor4ubDescriptor>(field),  DefaultIf<XSFBoundSphereDescriptor>(field),
          DefaultIf<XSFBoundBoxDescriptor>(field)})
        if (at != nullptr)
            return at;
    return nullptr;
}

// An enumeration may be given by its item name instead of its value.
bool SameText(XFieldDescriptor* field, const std::string& actual, const char* expected)
{
    if (actual == expected)
        return true;
    const char* const* items = field->GetItems();
    if (field->GetTypeInfo()->GetTypeId() != XBase::kTypeId_Enum || items == nullptr)
        return false;
    const unsigned long value = std::strtoul(actual.c_str(), nullptr, 10);
    // Items are numbered from 0 by position. Walking up to the value, rather than indexing with
    // it, means a number beyond the list meets the closing null and counts as a mismatch.
    for (unsigned long i = 0; items[i] != nullptr; ++i)
        if (i == value)
            return std::strcmp(items[i], expected) == 0;
    return false;
}

// The class's own field of that name first (a class may redeclare an inherited name).
XFieldDescriptor* FindField(XContainerClass* record, const char* name)
{
    // XImage3D shows why this comes first: it has its own Depth besides the one of XImage, and the
    // full list starts with the inherited fields, so searching that alone would find the wrong
    // one.
    for (uint32_t i = 0; i < record->GetOwnFieldCount(); ++i)
        if (std::strcmp(record->GetOwnField(i)->GetName(), name) == 0)
            return record->GetOwnField(i);
    for (uint32_t i = 0; i < record->GetAllFieldCount(); ++i)
        if (std::strcmp(record->GetAllField(i)->GetName(), name) == 0)
            return record->GetAllField(i);
    return nullptr;
}

TEST(XSInitialValues, EveryFieldOfANewObjectHoldsItsGoldenValue)
{
    size_t count = 0;
    const GoldenInitialValue* rows = GoldenInitialValues(&count);
    // Keeps the test from passing on an empty or cut table, where the loop would check little or
    // nothing.
    ASSERT_GE(count, 700u);
    for (size_t i = 0; i < count; ++i)
    {
        const GoldenInitialValue& row = rows[i];
        SCOPED_TRACE(std::string(row.className) + "." + row.field);
        XContainerClass* record =
            XContainerClass::FromRecord(Huxmo::GetInstance()->ResolveClassByName(row.className));
        ASSERT_NE(record, nullptr);
        // Comes before the field lookup, which depends on the record's field lists.
        ASSERT_EQ(HuxClass::Initialise(record), S_OK);
        XFieldDescriptor* field = FindField(record, row.field);
        ASSERT_NE(field, nullptr);
        // Each row gets an object of its own, so no earlier row can have touched the value.
        HuxPtr<IXSerializable> made(
            static_cast<IXSerializable*>(Huxmo::GetInstance()->CreateInstance(record->GetClassId())));
        ASSERT_NE(made.Get(), nullptr);
        const std::string actual = FieldText(field, XContainer::FromSerializable(made.Get()));
        // EXPECT records a wrong value and goes on to the next row, whereas the ASSERT lines end
        // the whole test, since a missing class, field or object leaves nothing to compare. The
        // trace names the row in either case.
        EXPECT_TRUE(SameText(field, actual, row.initial)) << actual << " for " << row.initial;

        // The object and the record are checked against separate columns, as a constructor may set
        // a value other than the record's default.
        if (row.recordDefault != nullptr)
        {
            const void* stated = DefaultOf(field);
            ASSERT_NE(stated, nullptr);
            const std::string text = ValueText(field, stated);
            EXPECT_TRUE(SameText(field, text, row.recordDefault)) << text << " for " << row.recordDefault;
        }
    }
}
} // namespace
