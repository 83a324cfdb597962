// The container conventions on the scene classes: body order, runtime and obsolete fields kept
// out of archives, the shared empty arrays each kind of array field starts from, container
// names, enumeration text, and the empty-bounds bit patterns.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "XBase/HuxClass.h"
#include "HUX/src/XBase/TextSink.h"
#include "HUX/src/XCtr/TestStreams.h"
#include "XBase/Huxmo.h"
#include "XBase/XTextStream.h"
#include "XCtr/XMFDescriptor.h"
#include "XS/nodes/XConstantBuffer.h"
#include "XS/nodes/XCore.h"
#include "XS/nodes/XDataFloat.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XNamedAttribute.h"
#include "XS/nodes/XParameterChunk.h"
#include "XS/nodes/XRenderCanvas.h"
#include "XS/nodes/XShape.h"
#include "XS/nodes/XSkeletonRoot.h"
#include "XS/transforms/XTransform.h"
#include "HUX/src/XS/golden/XSGoldenClasses.h"
#include "HUX/src/XS/XSTestSupport.h"

namespace
{
using namespace XSTest;

// The field names of a recording's top-level calls, each once, in order ("WriteUint8(Visible)"
// gives "Visible"); the components written inside a value's element are not fields.
std::vector<std::string> NamesWritten(const HuxTest::RecordingObjectOutputStream& stream)
{
    // Walks the recorded calls with a nesting depth and takes names at depth 0. A value written as
    // an element gives its own name once; the calls between its BeginElement and EndElement are
    // passed over.
    std::vector<std::string> names;
    int depth = 0;
    for (const std::string& call : stream.calls)
    {
        const size_t open = call.find('(');
        // The name ends at the first comma or closing bracket after the opening one, so further
        // arguments in the recorded call are left out.
        const size_t end = call.find_first_of(",)", open);
        const std::string op = call.substr(0, open);
        const std::string name = call.substr(open + 1, end - open - 1);
        // Handled before the name check, so the closing call lowers the depth without adding a
        // name.
        if (op == "EndElement")
        {
            --depth;
            continue;
        }
        // Only repeats in a row are folded, as when several calls write one field. A name that
        // came back later would be listed again and upset a comparison of the order.
        if (depth == 0 && !name.empty() && (names.empty() || names.back() != name))
            names.push_back(name);
        // Raised after the name check, so the element's own name is still taken at the outer depth
        // and just its contents are skipped.
        if (op == "BeginElement")
            ++depth;
    }
    return names;
}

HuxPtr<IXSerializable> MakeByName(const char* name)
{
    HuxPtr<IXSerializable> object;
    HuxClass* record = Huxmo::GetInstance()->ResolveClassByName(name);
    // An unknown name leaves the pointer null, and the caller has to check for that before using
    // the object.
    if (record != nullptr)
        object = static_cast<IXSerializable*>(record->CreateInstance());
    return object;
}

TEST(XSConventions, ADeepClassWritesItsOwnFieldsFirstThenEachParentsUpTheChain)
{
    HuxPtr<XSkeletonRoot> root = Make<XSkeletonRoot>();
    HuxTest::RecordingObjectOutputStream out;
    ASSERT_EQ(root->Write(&out), S_OK);
    // The first four names are the header, Core is the class's own field, and the rest belong to
    // its ancestors, ending with Name.
    const std::vector<std::string> expected = {"Tag",      "InternalFlags", "UserFlags", "DxFieldCount",
                                               "Core",     "Visible",       "Children",  "Bounds",
                                               "BoundBox", "BoundMode",     "Name"};
    EXPECT_EQ(NamesWritten(out), expected);

    // And reads them back in that order.
    HuxTest::ArchiveInputStream in(out);
    HuxPtr<XSkeletonRoot> copy = Make<XSkeletonRoot>();
    EXPECT_EQ(copy->Read(&in), S_OK);
    // Reading has to use up every byte; a field left out or read at the wrong size would leave the
    // position short of the end or fail the read.
    EXPECT_EQ(in.position, in.bytes.size());
}

TEST(XSConventions, AClassWithoutFieldsWritesTheFullBody)
{
    for (const char* name : {"XCore", "XParameterChunk"})
    {
        HuxPtr<IXSerializable> object = MakeByName(name);
        ASSERT_NE(object.Get(), nullptr) << name;
        HuxTest::RecordingObjectOutputStream out;
        ASSERT_EQ(object->Write(&out), S_OK);
        const std::vector<std::string> header = {"Tag", "InternalFlags", "UserFlags", "DxFieldCount"};
        // Compared as a whole list, so a missing header value fails and so does any named value
        // after the header.
        EXPECT_EQ(NamesWritten(out), header);
    }
}

// Every class: runtime and obsolete fields never appear in a body, every stored field does.
TEST(XSConventions, BodiesHoldExactlyTheStoredFields)
{
    for (const GoldenClass* row : GoldenTable())
    {
        SCOPED_TRACE(row->name);
        HuxPtr<IXSerializable> object = MakeByName(row->name);
        ASSERT_NE(object.Get(), nullptr);
        HuxTest::RecordingObjectOutputStream out;
        ASSERT_EQ(object->Write(&out), S_OK);
        const std::vector<std::string> names = NamesWritten(out);
        XContainerClass* record = XContainerClass::FromRecord(object->GetClass());
        for (uint32_t i = 0; i < record->GetAllFieldCount(); ++i)
        {
            const XFieldRecord* field = record->GetAllField(i)->GetRecord();
            // A field is stored when neither flag is set; one of them is enough to keep it out.
            const bool stored = (field->flags & (kXField_NotSerialised | kXField_Obsolete)) == 0;
            const bool written = std::find(names.begin(), names.end(), field->name) != names.end();
            // Comparing the two booleans checks both directions: a runtime field that turns up in
            // the body fails, and so does a stored field that is absent.
            EXPECT_EQ(written, stored) << field->name;
        }
    }
}

// Bulk fields start from the second set of shared empties (array flag 2), the others from the
// first; both are the shared empty of the element's kind.
TEST(XSConventions, ArrayFieldsStartFromTheSharedEmptyOfTheirSet)
{
    for (const GoldenClass* row : GoldenTable())
    {
        HuxPtr<IXSerializable> object = MakeByName(row->name);
        XContainerClass* record = XContainerClass::FromRecord(object->GetClass());
        XContainer* container = XContainer::FromSerializable(object);
        for (uint32_t i = 0; i < record->GetAllFieldCount(); ++i)
        {
            XFieldDescriptor* descriptor = record->GetAllField(i);
            // Obsolete fields have no member.
            if ((descriptor->GetFlags() & (kXField_MultiValue | kXField_Obsolete)) != kXField_MultiValue)
                continue;
            SCOPED_TRACE(std::string(row->name) + "." + descriptor->GetName());
            HuxArray* array = static_cast<XMFDescriptor*>(descriptor)->GetArray(container);
            HuxArrayManager& kind = static_cast<XMFDescriptor*>(descriptor)->GetKindManager();
            const bool bulk = (descriptor->GetFlags() & kXField_RawBytes) != 0;
            // Compares addresses, not contents. A separate array with no elements would fail,
            // because a new object is meant to point at the shared one.
            EXPECT_EQ(array, bulk ? kind.GetSecondEmpty() : kind.GetEmpty());
            // The array's own flag has to tell the same story as its address, set for bulk fields
            // and clear for the others.
            EXPECT_EQ((array->GetArrayFlags() & HuxArray::kFlag_SecondEmpty) != 0, bulk);
        }
    }
}

TEST(XSConventions, TheContainerNameIsTheNameFieldOnlyWhereTheClassSaysSo)
{
    HuxPtr<XGroup> group = Make<XGroup>();
    HuxPtr<XShape> shape = Make<XShape>();
    HuxPtr<XDataFloat> data = Make<XDataFloat>();
    HuxPtr<XNamedAttribute> attribute = Make<XNamedAttribute>();
    HuxPtr<XRenderCanvas> canvas = Make<XRenderCanvas>();
    HuxPtr<XConstantBuffer> buffer = Make<XConstantBuffer>();
    group->m_name = "group";
    shape->m_name = "shape";
    data->m_name = "data";
    attribute->m_name = "attribute";
    canvas->m_name = "canvas";
    buffer->m_name = "buffer";

    struct Case
    {
        XContainer* container;
        // All six objects have a name member set, but the canvas and the buffer are expected to
        // give an empty container name.
        const char* name;
    } cases[] = {{group, "group"},         {shape, "shape"}, {data, "data"},
                 {attribute, "attribute"}, {canvas, ""},     {buffer, ""}};
    for (const Case& c : cases)
        EXPECT_STREQ(static_cast<const char*>(c.container->GetName()), c.name);
    // GetName returns a reference, so the address can be checked: it is the shared empty string
    // itself, not an empty string held by the canvas.
    EXPECT_EQ(&canvas->GetName(), &HuxEmptyString);
}

std::string FieldText(XContainer* container, const char* field)
{
    // Looked up from the object's actual class, not from the static type of the pointer, so one
    // helper serves every container.
    XFieldDescriptor* descriptor = FindField(container->GetClass(), field);
    // Declared before the stream that points to it, so it is destroyed after it.
    HuxTest::TextSink sink;
    XTextStream text(&sink);
    descriptor->WriteText(text, container);
    return sink.text;
}

TEST(XSConventions, EnumerationsPrintWithoutTheirPrefixOrAsInvalid)
{
    HuxPtr<XTransform> transform = Make<XTransform>();
    HuxPtr<XShape> shape = Make<XShape>();
    EXPECT_EQ(FieldText(transform, "RotateOrder"), "XYZ");
    EXPECT_EQ(FieldText(shape, "BoundMode"), "Dynamic");
    // No enumerator has the value 9. The setter takes it unchanged, and the text shows the number
    // in brackets.
    transform->SetRotateOrder(9);
    EXPECT_EQ(FieldText(transform, "RotateOrder"), "Invalid (9)");

    // An archive keeps the number as it is.
    HuxPtr<XTransform> read = RoundTrip<XTransform>(transform);
    ASSERT_NE(read.Get(), nullptr);
    EXPECT_EQ(read->GetRotateOrder(), 9u);
}

uint32_t Bits(float value)
{
    // Compares the exact pattern, which float equality would not do: 0.0 and -0.0 are equal as
    // floats but differ in their bits.
    return std::bit_cast<uint32_t>(value);
}

TEST(XSConventions, ANewNodeHasEmptyBoundsThatArchivesKeepBitForBit)
{
    HuxPtr<XShape> shape = Make<XShape>();
    // Runs the same checks on the new node and on a copy read from its archive.
    for (HuxPtr<XShape> node : {shape, RoundTrip<XShape>(shape)})
    {
        ASSERT_NE(node.Get(), nullptr);
        EXPECT_EQ(node->m_bounds.radius, -1.0f);
        // Reads six floats in a row from min.x, so it relies on the box being laid out as three
        // min components followed directly by three max components.
        const float* box = &node->m_boundBox.min.x;
        for (int i = 0; i < 3; ++i)
        {
            // 0x7F7FFFFF is the largest finite float and 0x00800000 the smallest positive normal
            // one, so on each axis min lies above max and the box holds no point.
            EXPECT_EQ(Bits(box[i]), 0x7F7FFFFFu) << i;
            EXPECT_EQ(Bits(box[3 + i]), 0x00800000u) << i;
        }
    }
}

TEST(XSConventions, ABodyWithoutItsTagFailsAndLeavesTheObjectAsItWas)
{
    HuxPtr<XGroup> group = Make<XGroup>();
    group->m_visible = 0;
    group->m_name = "kept";
    HuxTest::RecordingObjectOutputStream out;
    // Four bytes stand where the tag belongs, but with the wrong contents, so the read fails on a
    // mismatch and not on missing data.
    out.WriteTag("NOPE", 4, "Tag");
    out.WriteUint8(0, "InternalFlags", 1);
    HuxTest::ArchiveInputStream in(out);
    EXPECT_EQ(group->Read(&in), E_FAIL);
    // The values set before the read are still there, so the tag is checked before any field is
    // touched.
    EXPECT_EQ(group->m_visible, 0);
    EXPECT_STREQ(static_cast<const char*>(group->m_name), "kept");
}

TEST(XSConventions, CloneCopiesRuntimeFieldsButArchivesDoNot)
{
    HuxPtr<XNamedAttribute> attribute = Make<XNamedAttribute>();
    attribute->m_apiHandle = 17;
    HuxPtr<XNamedAttribute> clone(static_cast<XNamedAttribute*>(attribute->Clone()));
    ASSERT_NE(clone.Get(), nullptr);
    EXPECT_EQ(clone->m_apiHandle, 17u);
    HuxPtr<XNamedAttribute> read = RoundTrip<XNamedAttribute>(attribute);
    ASSERT_NE(read.Get(), nullptr);
    // The field is not in the body, so the object read back keeps the value it was made with, and
    // 17 does not reach it.
    EXPECT_EQ(read->m_apiHandle, XNamedAttribute::kNoApiHandle);
}
} // namespace
