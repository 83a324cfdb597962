// The module's classes as archives meet them: every container class with its own fields in
// stored order, made by class id with its defaults; the clip library made by class id behind
// its interface; every linked class listed; and the containers through a binary archive.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "HUX/src/XSAnim/AnimTestSupport.h"
#include "XBase/Huxmo.h"
#include "XBase/TypeInfo.h"
#include "XCtr/HuxContainerArray.h"
#include "XCtr/XContainerClass.h"
#include "XCtr/XFieldDescriptor.h"
#include "XCtr/XFieldRecord.h"
#include "XSAnim/XAnimChannel.h"
#include "XSAnim/XAnimClip.h"
#include "XSAnim/XAnimClipLibrary.h"
#include "XSAnim/XAnimClipLibraryData.h"
#include "XSAnim/XAnimInfo.h"
#include "XSAnim/XAttributeMap.h"
#include "XSAnim/XExpandedAnimInfo.h"
#include "XSAnim/XSAnimClasses.h"
#include "XSAnim/XSAnimModule.h"
#include "XSAnim/paperclip/XPaperClip.h"
#include "XSAnim/paperclip/XPaperClipLibrary.h"
#include "XSAnim/paperclip/XPaperNode.h"

namespace
{
// What one container class is expected to register. The field list holds only the fields the class
// adds itself, in stored order, because the test matches them by index; inherited ones are
// accounted for separately. The parent defaults to XContainer, so only a class derived from
// something else has to name it.
struct Row
{
    const CLSID* classId;
    const char* name;
    std::vector<std::pair<const char*, const char*>> fields; // name, type as stored
    const char* parent = "XContainer";
};

// The table is built on the first call and shared by reference. Two tests read it: one compares
// fields and parents, the other takes the names as part of the set of linked classes. A container
// class newly added to the link list therefore needs a row here, or the second test reports its
// name as unexpected.
const std::vector<Row>& Rows()
{
    static const std::vector<Row> rows = {
        {&CLSID_XAnimChannel,
         "XAnimChannel",
         {{"MustContribute", "Boolean"},
          {"IsWeighted", "Boolean"},
          {"IsStatic", "Boolean"},
          {"IsLinear", "Boolean"},
          {"PreInfinity", "Enum InfinityType"},
          {"PostInfinity", "Enum InfinityType"},
          {"KeyArray", "array of Float32"}}},
        {&CLSID_XAnimClip,
         "XAnimClip",
         {{"Name", "String"}, {"Duration", "Float32"}, {"AnimChannels", "array of Container XAnimChannel"}}},
        {&CLSID_XAttributeMap,
         "XAttributeMap",
         {{"NodePath", "array of String"},
          {"Field", "array of Uint8"},
          {"SubEntry", "array of Uint8"},
          {"Flags", "array of Uint16"}}},
        {&CLSID_XAnimClipLibraryData,
         "XAnimClipLibraryData",
         {{"Name", "String"},
          {"AttributeMap", "Container XAttributeMap"},
          {"AnimClips", "array of Container XAnimClip"}}},
        {&CLSID_XAnimInfo, "XAnimInfo", {{"HasAnimatedAlpha", "Boolean"}, {"HasAnimatedColor", "Boolean"}}},
        {&CLSID_XExpandedAnimInfo, "XExpandedAnimInfo", {{"Flags", "Uint32"}}},
        {&CLSID_XPaperNode,
         "XPaperNode",
         {{"Name", "String"},
          {"TextureFrameID", "Uint8"},
          {"Positions", "array of Vector3f"},
          {"UVs", "array of Coord2f"}}},
        {&CLSID_XPaperClip,
         "XPaperClip",
         {{"Name", "String"},
          {"NumFrames", "Uint16"},
          {"ActiveNodeElements", "array of Uint16"},
          {"NodeOffsets", "array of Uint16"},
          {"FrameNodeSize", "Uint16"},
          {"NodeOrder", "array of Uint8"},
          {"FrameData", "array of Int16"}}},
        // The library's own name follows the node's four fields.
        {&CLSID_XPaperClipLibrary,
         "XPaperClipLibrary",
         {{"Name", "String"},
          {"Shader", "Container XShader"},
          {"Axis", "Enum PaperAxis"},
          {"Status", "Enum PaperClipLibraryStatus"},
          {"NumNodes", "Uint32"},
          {"NumTexFrames", "Uint32"},
          {"NumPaperClips", "Uint32"},
          {"FrameTimeLength", "Float32"},
          {"FrameUVs", "array of Coord4f"},
          {"PaperNodes", "array of Container XPaperNode"},
          {"PaperClips", "array of Container XPaperClip"}},
         "XNode"},
    };
    return rows;
}

// Spells a field's type the way the table writes it, working from the inside out: the base name,
// then the sub type for containers and enums, then the array prefix. For AnimChannels that gives
// "Container", "Container XAnimChannel" and finally "array of Container XAnimChannel". A container
// or enum without a sub type keeps its bare name.
std::string TypeText(const XFieldRecord* record)
{
    std::string text = record->typeInfo->GetName();
    const uint16_t id = record->typeInfo->GetTypeId();
    if ((id == XBase::kTypeId_Container || id == XBase::kTypeId_Enum) && record->subType != nullptr)
        text = text + " " + record->subType->name;
    if ((record->flags & kXField_MultiValue) != 0)
        text = "array of " + text;
    return text;
}

// Creates an object by class id and returns it as T, or an empty pointer if creation fails, so
// callers assert on the result. The way down goes through IXSerializable and FromSerializable to
// reach the XContainer, and the last step is a static_cast: nothing checks that classId really
// names a T, so the two must be passed as a matching pair.
template <class T> HuxPtr<T> Make(const CLSID& classId)
{
    IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&classId);
    return HuxPtr<T>(made != nullptr
                         ? static_cast<T*>(XContainer::FromSerializable(static_cast<IXSerializable*>(made)))
                         : nullptr);
}

class XSAnimClassesTest : public ::testing::Test
{
protected:
    void SetUp() override { AnimTest::StartOnce(); }
};

TEST_F(XSAnimClassesTest, EveryContainerClassStoresItsFieldsInOrderAndIsMadeByClassId)
{
    // The assertions in this loop leave the whole test, so after a fatal failure the remaining
    // rows are not looked at; the trace names the row that failed.
    for (const Row& row : Rows())
    {
        SCOPED_TRACE(row.name);
        XContainerClass* record =
            XContainerClass::FromRecord(Huxmo::GetInstance()->ResolveClassByName(row.name));
        ASSERT_NE(record, nullptr);
        ASSERT_EQ(HuxClass::Initialise(record), S_OK);
        // Both sides are pointers to class ids, so they are dereferenced to compare the ids
        // themselves and not their addresses. The module on the next line is compared by address.
        EXPECT_EQ(*record->GetDescriptor()->classId, *row.classId);
        EXPECT_EQ(record->GetDescriptor()->module, &g_XSAnimModule);
        EXPECT_STREQ(record->GetParent()->GetDescriptor()->name, row.parent);
        // Must hold before the loop below, which uses the same index into the record's own fields
        // and into the row's.
        ASSERT_EQ(record->GetOwnFieldCount(), row.fields.size());
        // Field indices run on from the parent's. With four inherited fields, the first own field
        // has index 4 and the next 5; a class that inherits none starts at 0.
        const uint32_t inherited = record->GetAllFieldCount() - record->GetOwnFieldCount();
        for (uint32_t i = 0; i < record->GetOwnFieldCount(); ++i)
        {
            const XFieldRecord* field = record->GetOwnField(i)->GetRecord();
            EXPECT_STREQ(field->name, row.fields[i].first);
            EXPECT_EQ(TypeText(field), row.fields[i].second) << field->name;
            EXPECT_EQ(field->fieldIndex, inherited + i) << field->name;
        }
        HuxPtr<XContainer> made = Make<XContainer>(*row.classId);
        ASSERT_TRUE(made);
        // The instance has to report the very record that was resolved by name, not merely one
        // with equal contents.
        EXPECT_EQ(made->GetClass(), record);
    }
}

// Archive fields that are left out of a test's setup keep these values, and the archive test below
// relies on that for PreInfinity.
TEST_F(XSAnimClassesTest, NewContainersHoldTheirDefaults)
{
    HuxPtr<XAnimChannel> channel = Make<XAnimChannel>(CLSID_XAnimChannel);
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->m_preInfinity, uint32_t(kInfinityInvalid));
    EXPECT_EQ(channel->m_postInfinity, uint32_t(kInfinityInvalid));
    EXPECT_FALSE(channel->m_mustContribute || channel->m_isWeighted || channel->m_isStatic ||
                 channel->m_isLinear);
    EXPECT_EQ(channel->m_keyArray.GetCount(), 0u);

    HuxPtr<XAnimClipLibraryData> data = Make<XAnimClipLibraryData>(CLSID_XAnimClipLibraryData);
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->m_attributeMap);
    EXPECT_EQ(data->m_animClips.GetCount(), 0u);
    EXPECT_TRUE(data->m_name.IsEmpty());
}

TEST_F(XSAnimClassesTest, TheClipLibraryIsMadeByClassIdBehindItsInterface)
{
    IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_XAnimClipLibrary);
    ASSERT_NE(made, nullptr);
    HuxPtr<IXUnknown> hold(made);
    HuxPtr<IXAnimClipLibrary> library;
    ASSERT_EQ(made->QueryInterface(&IID_IXAnimClipLibrary, library.ReceiveVoid()), S_OK);
    HuxPtr<IXSerializable> serializable;
    EXPECT_EQ(made->QueryInterface(&IID_IXSerializable, serializable.ReceiveVoid()), S_OK);
    EXPECT_EQ(library->GetClass(), XAnimClipLibrary::GetStaticClass());
    EXPECT_EQ(library->GetClass()->GetDescriptor()->module, &g_XSAnimModule);
    // The count must be exactly one, so a library still counted from an earlier test fails this
    // just as a second one made here would.
    EXPECT_EQ(AnimTest::LiveLibraries(), 1u);
}

TEST_F(XSAnimClassesTest, EveryLinkedClassIsCreatableByItsId)
{
    // The first call passes no buffer and only asks for the number of classes, which sizes the
    // vector; the second fills it.
    std::vector<HuxClass*> linked(XSAnimLinkClasses(nullptr, 0));
    XSAnimLinkClasses(linked.data(), static_cast<uint32_t>(linked.size()));
    std::set<std::string> names;
    for (const Row& row : Rows())
        names.insert(row.name);
    // These classes have no row in the table because they are not checked as containers. With the
    // nine rows they make fifteen expected names.
    for (const char* name : {"XAnimClipLibrary", "XAnimInstance", "XAnimScheduler", "XPaperClipInstance",
                             "XConvertSkeletonAction", "XToPalettedSkinningAction"})
        names.insert(name);
    std::set<std::string> seen;
    for (HuxClass* record : linked)
    {
        const char* name = record->GetDescriptor()->name;
        // The insert reports false for a name already seen, which is how a duplicate shows up; the
        // set comparison after the loop could not reveal it.
        EXPECT_TRUE(seen.insert(name).second) << name << " is linked twice";
        EXPECT_EQ(names.count(name), 1u) << name;
        EXPECT_EQ(Huxmo::GetInstance()->ResolveClassByName(name), record) << name;
    }
    // The loop catches linked classes that are not expected; this also catches expected ones that
    // were never linked.
    EXPECT_EQ(seen, names);
}

// Builds a small tree in memory, a library holding an attribute map and one clip with one channel,
// writes it to bytes, reads it back and walks the copy from the root down.
TEST_F(XSAnimClassesTest, ContainersTravelThroughABinaryArchive)
{
    HuxPtr<XAnimClipLibraryData> data = Make<XAnimClipLibraryData>(CLSID_XAnimClipLibraryData);
    HuxPtr<XAttributeMap> map = Make<XAttributeMap>(CLSID_XAttributeMap);
    HuxPtr<XAnimClip> clip = Make<XAnimClip>(CLSID_XAnimClip);
    HuxPtr<XAnimChannel> channel = Make<XAnimChannel>(CLSID_XAnimChannel);
    data->m_name = "Creature";
    data->m_attributeMap = static_cast<IXSerializable*>(map.Get());
    // Resize returns the start of the resized element storage, which is why the result can be
    // written through directly. The element size passed in has to match the type it is cast to.
    XString* paths =
        static_cast<XString*>(HuxArray::Resize(map->m_nodePath.GetField(), 1, sizeof(XString), 0));
    paths[0] = "Body|Arm";
    *static_cast<uint16_t*>(HuxArray::Resize(map->m_flags.GetField(), 1, sizeof(uint16_t), 0)) = 0x21;
    clip->m_name = "Walk";
    clip->m_duration = 1.5f;
    // Both values differ from the defaults of a new channel, so a reader that skipped these fields
    // would be noticed. PreInfinity is left alone and must come back as invalid.
    channel->m_mustContribute = true;
    channel->m_postInfinity = kInfinityCycle;
    float* keys = static_cast<float*>(HuxArray::Resize(channel->m_keyArray.GetField(), 3, sizeof(float), 0));
    keys[0] = 0.0f;
    keys[1] = 1.0f;
    keys[2] = 2.0f;
    // The array field is addressed by its offset within the owner, and the element is handed over
    // as an IXSerializable pointer, the form in which it is read back further down.
    ASSERT_EQ(XContainer::AppendToArrayField(clip, XFieldOffsetOf(&XAnimClip::m_animChannels),
                                             static_cast<IXSerializable*>(channel.Get())),
              S_OK);
    ASSERT_EQ(XContainer::AppendToArrayField(data, XFieldOffsetOf(&XAnimClipLibraryData::m_animClips),
                                             static_cast<IXSerializable*>(clip.Get())),
              S_OK);

    std::vector<uint8_t> bytes;
    ASSERT_EQ(AnimTest::WriteArchive(static_cast<IXSerializable*>(data.Get()), bytes), S_OK);
    HuxPtr<IXSerializable> root;
    ASSERT_EQ(AnimTest::ReadArchive(bytes, root), S_OK);
    // The static_cast on the next line is valid only if the root has this class, so a mismatch
    // ends the test here.
    ASSERT_EQ(root->GetClass(), XAnimClipLibraryData::GetStaticClass());
    auto* read = static_cast<XAnimClipLibraryData*>(XContainer::FromSerializable(root));
    EXPECT_STREQ(read->m_name, "Creature");
    ASSERT_TRUE(read->m_attributeMap);
    auto* readMap = static_cast<XAttributeMap*>(XContainer::FromSerializable(read->m_attributeMap));
    ASSERT_EQ(readMap->m_nodePath.GetCount(), 1u);
    EXPECT_STREQ(readMap->m_nodePath.GetElementsAs<XString>()[0], "Body|Arm");
    EXPECT_EQ(readMap->m_flags.GetElementsAs<uint16_t>()[0], 0x21);
    ASSERT_EQ(read->m_animClips.GetCount(), 1u);
    // Array elements are stored as IXSerializable pointers, so each has to go through
    // FromSerializable before the cast to its own class. The count is asserted first because
    // element 0 is read without a check.
    auto* readClip = static_cast<XAnimClip*>(
        XContainer::FromSerializable(read->m_animClips.GetElementsAs<IXSerializable*>()[0]));
    EXPECT_STREQ(readClip->m_name, "Walk");
    EXPECT_EQ(readClip->m_duration, 1.5f);
    ASSERT_EQ(readClip->m_animChannels.GetCount(), 1u);
    auto* readChannel = static_cast<XAnimChannel*>(
        XContainer::FromSerializable(readClip->m_animChannels.GetElementsAs<IXSerializable*>()[0]));
    EXPECT_TRUE(readChannel->m_mustContribute);
    EXPECT_EQ(readChannel->m_postInfinity, uint32_t(kInfinityCycle));
    EXPECT_EQ(readChannel->m_preInfinity, uint32_t(kInfinityInvalid));
    EXPECT_EQ(readChannel->m_keyArray.GetCount(), 3u);
}
} // namespace
