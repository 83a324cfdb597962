// The scene classes against their golden rows: names, parents, class ids, versions, kinds, and
// every own field's name, type, index, type-word top byte and attributes in declaration order;
// and every class the module links has a row.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "XBase/Huxmo.h"
#include "XBase/TypeInfo.h"
#include "XCtr/XContainerClass.h"
#include "XCtr/XFieldDescriptor.h"
#include "XS/core/XSClasses.h"
#include "XS/core/XSModule.h"
#include "HUX/src/XS/golden/XSGoldenClasses.h"

namespace
{
using namespace XSTest;

std::string ClassIdText(const CLSID& id)
{
    // The text has 32 digits and 4 dashes, so 37 characters with the closing zero. The widths pad
    // with zeros and the digits are upper case, as in the golden rows, because the two are
    // compared as strings.
    char text[40];
    std::snprintf(text, sizeof(text), "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", id.Data1, id.Data2,
                  id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5],
                  id.Data4[6], id.Data4[7]);
    return text;
}

// As the field tables write it: "Enum UpdateMode", "array of Container XNode".
std::string TypeText(const XFieldRecord* record)
{
    std::string text = record->typeInfo->GetName();
    const uint16_t id = record->typeInfo->GetTypeId();
    // Only containers and enums have a second name to show. Any other type is written by its own
    // name alone, even if it has a subtype.
    if ((id == XBase::kTypeId_Container || id == XBase::kTypeId_Enum) && record->subType != nullptr)
        text = text + " " + record->subType->name;
    // Comes last so that the prefix stands before the whole type: Container, then Container XNode,
    // then array of Container XNode.
    if ((record->flags & kXField_MultiValue) != 0)
        text = "array of " + text;
    return text;
}

std::string AttributeText(const XFieldRecord* record)
{
    std::string text;
    // The list ends at an entry without a name; a field without attributes has a null list and
    // gives an empty text.
    for (const XFieldAttribute* at = record->attributes; at != nullptr && at->name != nullptr; ++at)
    {
        if (!text.empty())
            text += "; ";
        const std::string name = at->name;
        // A description is written as its bare text and a domain as its two limits, such as Domain
        // 0..1. The rest are taken to carry a version number, such as Schema 3.
        if (name == "Description")
            text += at->settings[0].value;
        else if (name == "Domain")
            text += name + " " + at->settings[0].value + ".." + at->settings[1].value;
        else
            text += name + " " + std::to_string(XFieldFromVersion(at));
    }
    return text;
}

// Bits 24-31, 16-23 and 0-15 of the field's type word.
uint32_t TypeWord(const XFieldRecord* record)
{
    // Flags 0x08, index 9 and offset 0x30 give 0x08090030. The offset has to fit in 16 bits, or it
    // would run into the index.
    return uint32_t(record->flags) << 24 | uint32_t(record->fieldIndex) << 16 | record->offset;
}

XContainerClass* FindByName(const char* name)
{
    return XContainerClass::FromRecord(Huxmo::GetInstance()->ResolveClassByName(name));
}

// A failed ASSERT leaves this function but not the test that calls it, so the remaining rows are
// still checked.
void CheckClass(const GoldenClass& row)
{
    SCOPED_TRACE(row.name);
    XContainerClass* record = FindByName(row.name);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(HuxClass::Initialise(record), S_OK);
    const HuxClassDescriptor* descriptor = record->GetDescriptor();
    EXPECT_EQ(ClassIdText(*descriptor->classId), row.classId);
    EXPECT_EQ(descriptor->version, row.version);
    EXPECT_EQ(descriptor->module, &g_XSModule);
    EXPECT_STREQ(record->GetParent()->GetDescriptor()->name, row.parent);
    EXPECT_EQ(record->GetKind(), row.kind);

    // Has to stop on a difference, because the loop uses the same index for the golden fields.
    ASSERT_EQ(record->GetOwnFieldCount(), row.fields.size());
    for (uint32_t i = 0; i < record->GetOwnFieldCount(); ++i)
    {
        const GoldenField& field = row.fields[i];
        const XFieldRecord* actual = record->GetOwnField(i)->GetRecord();
        SCOPED_TRACE(field.name);
        EXPECT_STREQ(actual->name, field.name);
        EXPECT_EQ(TypeText(actual), field.type);
        // Only the top byte and the index are compared with the row. The offset is no part of the
        // golden table and is looked at just for obsolete fields.
        EXPECT_EQ(TypeWord(actual) >> 24, uint32_t(field.topByte));
        EXPECT_EQ((TypeWord(actual) >> 16) & 0xFF, uint32_t(field.index));
        EXPECT_EQ(AttributeText(actual), field.attributes);
        // An obsolete field has no member and no accessors.
        if ((actual->flags & kXField_Obsolete) != 0)
        {
            EXPECT_EQ(TypeWord(actual) & 0xFFFF, 0u);
            EXPECT_EQ(actual->getter, nullptr);
            EXPECT_EQ(actual->setter, nullptr);
        }
    }

    // The full list: the parent's fields first, indices unique along the chain.
    XContainerClass* parent = record->GetContainerParent();
    // A class without a container parent inherits nothing. XExportAttributeInt, by contrast, has
    // its field 3 after the three fields 0 to 2 of XExportAttribute.
    const uint32_t inherited = parent != nullptr ? parent->GetAllFieldCount() : 0;
    ASSERT_EQ(record->GetAllFieldCount(), inherited + record->GetOwnFieldCount());
    std::set<uint8_t> indices;
    for (uint32_t i = 0; i < record->GetAllFieldCount(); ++i)
    {
        // The insertion reports false if the index is already there, which catches a child reusing
        // an index of its parent.
        EXPECT_TRUE(indices.insert(record->GetAllField(i)->GetFieldIndex()).second) << i;
        if (i >= inherited)
        {
            // Compares pointers: the full list must hold the very descriptors of the own list, in
            // the same order.
            EXPECT_EQ(record->GetAllField(i), record->GetOwnField(i - inherited));
        }
    }

    // Archives make objects by class id.
    IXUnknown* made = Huxmo::GetInstance()->CreateInstance(descriptor->classId);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<IXSerializable*>(made)->GetClass(), record);
    made->AddRef();
    made->Release();
}

TEST(XSClassTable, EveryClassMatchesItsGoldenRow)
{
    // With no rows listed the loop would check nothing and pass.
    ASSERT_FALSE(GoldenTable().empty());
    for (const GoldenClass* row : GoldenTable())
        CheckClass(*row);
}

TEST(XSClassTable, EveryLinkedClassHasAGoldenRow)
{
    // The first call, without a buffer, only gives the number of classes; the second fills a
    // vector of that size.
    std::vector<HuxClass*> linked(XSLinkClasses(nullptr, 0));
    XSLinkClasses(linked.data(), static_cast<uint32_t>(linked.size()));
    std::set<std::string> rows;
    // Collects the names for the look-up below and also catches a class listed twice.
    for (const GoldenClass* row : GoldenTable())
        EXPECT_TRUE(rows.insert(row->name).second) << "two rows for " << row->name;
    std::set<HuxClass*> seen;
    for (HuxClass* record : linked)
    {
        const char* name = record->GetDescriptor()->name;
        EXPECT_EQ(rows.count(name), 1u) << name << " has no golden row";
        EXPECT_TRUE(seen.insert(record).second) << name << " is linked twice";
        // Parents are linked first.
        HuxClass* parent = record->GetParent();
        // A parent from another module is not expected among the linked classes, so the order is
        // checked only within this one.
        if (parent->GetDescriptor()->module == &g_XSModule)
        {
            EXPECT_EQ(seen.count(parent), 1u) << name << " comes before its parent";
        }
    }
}
} // namespace
