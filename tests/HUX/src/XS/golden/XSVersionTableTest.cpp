// Every class whose golden row gates fields by version, stored by each of its older versions and
// read by today's class: a field its "Schema" version had not added yet keeps its initial value,
// every other stored field (its own, after dropped ones, and its ancestors') comes back. The
// expectations come from the golden rows, the archives from the one older-archive writer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "XBase/Huxmo.h"
#include "XBase/TypeInfo.h"
#include "XCtr/XContainerClass.h"
#include "XCtr/XMFDescriptor.h"
#include "XCtr/XSFStringDescriptor.h"
#include "HUX/src/XS/XSOlderArchive.h"
#include "HUX/src/XS/golden/XSGoldenClasses.h"

namespace
{
using namespace XSTest;

// The version a "Schema" or "Obsolete" attribute names, or -1.
int VersionIn(const char* attributes, const char* name)
{
    const char* at = std::strstr(attributes, name);
    return at != nullptr ? std::atoi(at + std::strlen(name) + 1) : -1;
}

bool IsGated(const GoldenClass& row)
{
    for (const GoldenField& field : row.fields)
        if (VersionIn(field.attributes, "Schema") >= 0 || VersionIn(field.attributes, "Obsolete") >= 0)
            return true;
    return false;
}

bool IsRuntimeOrObsolete(uint8_t topByte)
{
    return topByte == kRuntime || topByte == kRuntimeArray || topByte == kObsolete ||
           topByte == kObsoleteArray || topByte == kObsoleteRuntime;
}

// Gives every stored value field of the object a value unlike its initial one; references and
// text arrays stay empty, as their elements would be new objects after reading.
void FillStoredFields(XContainerClass* record, XContainer* object)
{
    float values[32];
    for (uint32_t i = 0; i < record->GetAllFieldCount(); ++i)
    {
        XFieldDescriptor* field = record->GetAllField(i);
        if ((field->GetFlags() & (kXField_NotSerialised | kXField_Obsolete)) != 0)
            continue;
        const uint16_t type = field->GetTypeInfo()->GetTypeId();
        if (type == XBase::kTypeId_Container || type == XBase::kTypeId_Interface ||
            type == XBase::kTypeId_Pointer)
            continue;
        const float base = type == XBase::kTypeId_Boolean || type == XBase::kTypeId_Enum ? 1.0f : 3.0f + i;
        for (int k = 0; k < 32; ++k)
            values[k] = base + (type == XBase::kTypeId_Float32 ? 0.25f * k : 0.0f);
        if ((field->GetFlags() & kXField_MultiValue) != 0)
        {
            if (type == XBase::kTypeId_String)
                continue;
            auto* array = static_cast<XMFDescriptor*>(field);
            const uint32_t count = 3;
            auto* bytes = static_cast<uint8_t*>(array->PrepareElements(object, count, 0, nullptr));
            ASSERT_NE(bytes, nullptr) << field->GetName();
            for (uint32_t b = 0; b < count * field->GetValueSize(); ++b)
                bytes[b] = type == XBase::kTypeId_Boolean ? 1 : static_cast<uint8_t>(b * 37 + 11);
        }
        else if (type == XBase::kTypeId_String)
        {
            static_cast<XSFStringDescriptor*>(field)->SetValue(object, XString(field->GetName()));
        }
        else
        {
            ASSERT_EQ(field->SetFromFloats(object, 0xFFFFFFFFu, values), S_OK) << field->GetName();
        }
    }
}

// As archives make objects: by class id through the object manager (a new object, no reference).
HuxPtr<IXSerializable> MakeByClassId(XContainerClass* record)
{
    return HuxPtr<IXSerializable>(
        static_cast<IXSerializable*>(Huxmo::GetInstance()->CreateInstance(record->GetClassId())));
}

void CheckOlderVersion(const GoldenClass& row, XContainerClass* record, uint8_t version)
{
    SCOPED_TRACE(std::string(row.name) + " stored as version " + std::to_string(version));
    HuxPtr<IXSerializable> source = MakeByClassId(record);
    HuxPtr<IXSerializable> fresh = MakeByClassId(record);
    ASSERT_TRUE(source != nullptr && fresh != nullptr);
    XContainer* original = XContainer::FromSerializable(source.Get());
    FillStoredFields(record, original);

    HuxPtr<IXSerializable> read;
    ASSERT_EQ(ReadArchive(OlderArchive(original).At(record, version).Bytes(), read), S_OK);
    ASSERT_NE(read.Get(), nullptr);
    ASSERT_EQ(read->GetClass(), record);
    XContainer* back = XContainer::FromSerializable(read.Get());

    // The row's own fields, by what its version stored.
    const uint32_t inherited = record->GetAllFieldCount() - record->GetOwnFieldCount();
    for (uint32_t i = 0; i < record->GetOwnFieldCount(); ++i)
    {
        const GoldenField& golden = row.fields[i];
        if (IsRuntimeOrObsolete(golden.topByte))
            continue;
        XFieldDescriptor* field = record->GetOwnField(i);
        const int schema = VersionIn(golden.attributes, "Schema");
        XContainer* expected = schema > version ? XContainer::FromSerializable(fresh.Get()) : original;
        EXPECT_TRUE(field->Equals(back, expected))
            << golden.name << (schema > version ? " (not yet stored)" : "");
    }
    // The ancestors' part, written after the class's own fields, still lines up.
    for (uint32_t i = 0; i < inherited; ++i)
    {
        XFieldDescriptor* field = record->GetAllField(i);
        if ((field->GetFlags() & (kXField_NotSerialised | kXField_Obsolete)) == 0)
        {
            EXPECT_TRUE(field->Equals(back, original)) << field->GetName();
        }
    }
}

TEST(XSVersionTable, EveryOlderVersionOfEveryGatedClassReadsAsItsRowSays)
{
    uint32_t checked = 0;
    for (const GoldenClass* row : GoldenTable())
    {
        if (!IsGated(*row))
            continue;
        XContainerClass* record =
            XContainerClass::FromRecord(Huxmo::GetInstance()->ResolveClassByName(row->name));
        ASSERT_NE(record, nullptr) << row->name;
        ASSERT_EQ(HuxClass::Initialise(record), S_OK);
        ASSERT_EQ(record->GetOwnFieldCount(), row->fields.size()) << row->name;
        for (uint8_t version = 0; version < row->version; ++version)
        {
            CheckOlderVersion(*row, record, version);
            ++checked;
        }
    }
    // Nodes, lights, level data, geometry, sprites, effects, programs, shader instances, programmable
    // geometry, the shader library, uniforms, images, shaders and texture stages.
    EXPECT_GE(checked, 128u);
}
} // namespace
