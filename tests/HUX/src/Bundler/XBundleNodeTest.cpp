#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Bundler/GetGraphicalResourceManager.h"
#include "Bundler/XBundleBitmapResource.h"
#include "Bundler/XBundleCustomResource.h"
#include "Bundler/XBundleGeometrySetResource.h"
#include "Bundler/XBundleMeshResource.h"
#include "Bundler/XBundleNullResource.h"
#include "Bundler/XBundleProcessInfo.h"
#include "Bundler/XBundleProcessInfos.h"
#include "Bundler/XBundleShaderLibResource.h"
#include "Bundler/XBundleStringTables.h"
#include "Bundler/XBundleTextResource.h"
#include "Bundler/XBundlerProjectSettings.h"
#include "HUX/src/XXml/XmlTestSupport.h"
#include "XBase/Huxmo.h"

namespace
{
// A new object of the class with one reference, as the container it is.
template <class T> HuxPtr<T> Make()
{
    // The created object is taken as its IXSerializable base first; FromSerializable then finds
    // the container, and only from there does the downcast to T hold. The steps cannot be merged
    // into one cast.
    IXSerializable* made = static_cast<IXSerializable*>(T::GetStaticClass()->CreateInstance());
    return HuxPtr<T>(static_cast<T*>(XContainer::FromSerializable(made)));
}

// The downcast is unchecked, so the caller must already know the object's class, either from
// GetClass or from the place the object was put in the tree.
template <class T> T* As(IXSerializable* object)
{
    return static_cast<T*>(XContainer::FromSerializable(object));
}

// Replaces the field's contents with the given strings; the array ends up exactly as long as the
// list.
void SetStrings(HuxArrayRef<HuxStringArray>& field, std::initializer_list<const char*> values)
{
    // Resize works in raw elements, so the element size has to be that of XString for the pointer
    // steps below to land on the slots.
    auto* slots = static_cast<XString*>(
        HuxArray::Resize(field.GetField(), static_cast<uint32_t>(values.size()), sizeof(XString), 0));
    for (const char* value : values)
        *slots++ = value;
}
} // namespace

// Each row pins one class record. Versions belong to the class itself and are not inherited: the
// bitmap resource has 2 although its parent XBundleNode has 5.
TEST(XBundleNode, TheClassTreeCarriesItsParentsVersionsAndKinds)
{
    struct Row
    {
        HuxClass* record;
        HuxClass* parent;
        uint8_t version;
        int type; // the constructor's Type, -1 for classes without one
    } rows[] = {
        {XBundlerProjectSettings::GetStaticClass(), XInteriorNode::GetStaticClass(), 7, -1},
        {XBundleProcessInfos::GetStaticClass(), XInteriorNode::GetStaticClass(), 0, -1},
        {XBundleProcessInfo::GetStaticClass(), XContainer::GetStaticClass(), 2, -1},
        {XBundleNode::GetStaticClass(), XInteriorNode::GetStaticClass(), 5, kNode},
        {XBundleBitmapResource::GetStaticClass(), XBundleNode::GetStaticClass(), 2, kBitmapRes},
        {XBundleMeshResource::GetStaticClass(), XBundleNode::GetStaticClass(), 0, kMeshRes},
        {XBundleCustomResource::GetStaticClass(), XBundleNode::GetStaticClass(), 2, kCustomRes},
        {XBundleTextResource::GetStaticClass(), XBundleNode::GetStaticClass(), 0, kTextRes},
        {XBundleNullResource::GetStaticClass(), XBundleNode::GetStaticClass(), 0, kNullRes},
        {XBundleGeometrySetResource::GetStaticClass(), XBundleNode::GetStaticClass(), 0, kGeoSetRes},
        {XBundleShaderLibResource::GetStaticClass(), XBundleNode::GetStaticClass(), 0, kShaderLibRes},
        {XBundleStringTables::GetStaticClass(), XInteriorNode::GetStaticClass(), 0, -1},
        {XInteriorNode::GetStaticClass(), XNode::GetStaticClass(), 0, -1},
        {XNode::GetStaticClass(), XContainer::GetStaticClass(), 3, -1},
    };
    for (const Row& row : rows)
    {
        const char* name = row.record->GetDescriptor()->name;
        EXPECT_EQ(row.record->GetParent(), row.parent) << name;
        EXPECT_EQ(row.record->GetDescriptor()->version, row.version) << name;
        // Looking the class up by name must give the very same record, not an equal one; archives
        // name classes by element, so reading depends on this.
        EXPECT_EQ(Huxmo::GetInstance()->ResolveClassByName(name), row.record) << name;
        HuxPtr<IXSerializable> made(static_cast<IXSerializable*>(row.record->CreateInstance()));
        // Asserted rather than expected, because the type check below dereferences the object.
        ASSERT_NE(made.Get(), nullptr) << name;
        // Rows with -1 do not derive from XBundleNode, so casting them to it would read a field
        // they do not have.
        if (row.type >= 0)
        {
            EXPECT_EQ(As<XBundleNode>(made)->m_type, static_cast<uint32_t>(row.type)) << name;
        }
    }
}

// A plain node has a name but answers empty strings for source and output; the resource kinds
// override these from their own path fields.
TEST(XBundleNode, NamesSourcesAndOutputsFollowTheResourceKind)
{
    auto node = Make<XBundleNode>();
    node->m_name = "root";
    EXPECT_STREQ(node->GetName(), "root");
    EXPECT_STREQ(node->GetSourcePath(), "");
    EXPECT_STREQ(node->GetOutputName(), "");
    EXPECT_EQ(Make<XBundleNullResource>()->GetRenderFlags(), 0u);
    EXPECT_STREQ(Make<XBundleProcessInfo>()->GetName(), "");

    // A bitmap's output is the part after the last slash or backslash plus ".hux". A mesh keeps
    // that part as it is and adds ".hux" only when the path has no separator:
    // "Art/Textures/Grass.tga" gives "Grass.tga", "Plain.tga" gives "Plain.tga.hux". A path ending
    // in a separator leaves an empty part, hence ".hux" for the bitmap and "" for the mesh.
    struct Case
    {
        const char* path;
        const char* bitmapOutput;
        const char* meshOutput;
    } cases[] = {
        {"Art/Textures/Grass.tga", "Grass.tga.hux", "Grass.tga"},
        {"Art\\Meshes\\Tree.xgs", "Tree.xgs.hux", "Tree.xgs"},
        {"Plain.tga", "Plain.tga.hux", "Plain.tga.hux"},
        {"Art/", ".hux", ""},
    };
    for (const Case& c : cases)
    {
        auto bitmap = Make<XBundleBitmapResource>();
        bitmap->m_imagePath = c.path;
        bitmap->m_bitmapRenderingFlags = 0x11;
        EXPECT_STREQ(bitmap->GetSourcePath(), c.path);
        EXPECT_STREQ(bitmap->GetOutputName(), c.bitmapOutput) << c.path;
        EXPECT_EQ(bitmap->GetRenderFlags(), 0x11u);

        // A mesh reads its source and its output name from two different fields, so both are set,
        // to different values, to catch a mix-up.
        auto mesh = Make<XBundleMeshResource>();
        mesh->m_graphSetPath = "source.ma";
        mesh->m_outputGraphSetPath = c.path;
        mesh->m_meshRenderingFlags = 0x22;
        EXPECT_STREQ(mesh->GetSourcePath(), "source.ma");
        EXPECT_STREQ(mesh->GetOutputName(), c.meshOutput) << c.path;
        EXPECT_EQ(mesh->GetRenderFlags(), 0x22u);

        // Text follows the mesh rule for its output name, applied to the font path, and has no
        // render flags of its own.
        auto text = Make<XBundleTextResource>();
        text->m_fontPath = c.path;
        EXPECT_STREQ(text->GetOutputName(), c.meshOutput) << c.path;
        EXPECT_EQ(text->GetRenderFlags(), 0u);
    }

    // A custom resource is named by its resource name, not by a path, so it has an output name but
    // no source here.
    auto custom = Make<XBundleCustomResource>();
    custom->m_resourceName = "Weapons";
    EXPECT_STREQ(custom->GetOutputName(), "Weapons.hux");
    EXPECT_STREQ(custom->GetSourcePath(), "");

    // Geometry sets and shader libraries keep the whole path as output name: the directory is not
    // cut off and no suffix is added.
    auto geometry = Make<XBundleGeometrySetResource>();
    geometry->m_graphSetPath = "Sets/Land.xgs";
    EXPECT_STREQ(geometry->GetSourcePath(), "Sets/Land.xgs");
    EXPECT_STREQ(geometry->GetOutputName(), "Sets/Land.xgs");
    auto shaders = Make<XBundleShaderLibResource>();
    shaders->m_shaderLibPath = "Shaders/All.slib";
    EXPECT_STREQ(shaders->GetOutputName(), "Shaders/All.slib");
}

// Values that differ from the defaults are mixed with fields left alone, so the reading side shows
// both that set values survive and that untouched ones come back as their defaults.
TEST(XBundleNode, AProjectTreeReadsBackFromItsDocument)
{
    auto root = Make<XBundleNode>();
    root->m_name = "Project";
    auto settings = Make<XBundlerProjectSettings>();
    SetStrings(settings->m_skuNames, {"iPhone", "iPad"});
    settings->m_lodHigh = 400;
    settings->m_stripMethod = kStripTGStripper;
    auto tables = Make<XBundleStringTables>();
    SetStrings(tables->m_bundleNames, {"Startup", "Core"});
    SetStrings(tables->m_callbackFunctions, {"InitWeapons"});
    auto bitmap = Make<XBundleBitmapResource>();
    bitmap->m_imagePath = "Art/Logo.tga";
    bitmap->m_frameWidth = 64;
    bitmap->m_bundleIndex = 1;
    // The flags are single bytes, hence the element size of 1. Both are assigned, one of them
    // zero.
    auto* active = static_cast<uint8_t*>(HuxArray::Resize(bitmap->m_activeFlag.GetField(), 2, 1, 0));
    active[0] = 1;
    active[1] = 0;
    auto custom = Make<XBundleCustomResource>();
    custom->m_initCallbackFunctionIndex = 0;
    custom->m_inheritBundleIndex = true;
    auto infos = Make<XBundleProcessInfos>();
    infos->m_bundlerVersionNumber = 2.5f;
    auto info = Make<XBundleProcessInfo>();
    info->m_resourceName = "Logo";
    info->m_dxtLevel = 3;
    // The field is named by its offset within the class, so the offset must come from the same
    // class as the object passed in.
    XContainer::AppendToArrayField(infos, XFieldOffsetOf(&XBundleProcessInfos::m_processInfos),
                                   static_cast<IXSerializable*>(info));
    bitmap->m_processInfo = static_cast<IXSerializable*>(info); // never carried
    // The order of this list fixes the child positions 0 to 4 that the checks below use.
    for (XContainer* child : std::initializer_list<XContainer*>{settings, tables, bitmap, custom, infos})
        root->AddChild(child);

    const std::string text = WriteXml(root);
    // Ids count objects in the order they are written: root 0, settings 1, tables 2, bitmap 3. The
    // six-space indent is that of a top-level object's fields, so children stand beside the root
    // in the document instead of nesting in it.
    EXPECT_NE(text.find("<XBundleBitmapResource id='id-3'>\n      <ImagePath>Art/Logo.tga</ImagePath>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("      <Type>2</Type>\n"), std::string::npos);
    // The trailing space keeps the search from matching longer element names that begin the same
    // way.
    EXPECT_EQ(text.find("<ProcessInfo "), std::string::npos); // the reference is never carried

    HuxPtr<IXSerializable> read;
    ASSERT_EQ(ReadXml(text, read), S_OK);
    auto* project = As<XBundleNode>(read);
    // Confirms the class that the unchecked cast above assumed, before more of the object is used.
    ASSERT_EQ(project->GetClass(), XBundleNode::GetStaticClass());
    EXPECT_STREQ(project->GetName(), "Project");
    ASSERT_EQ(project->GetChildCount(), 5u);

    auto* s = As<XBundlerProjectSettings>(project->GetChild(0));
    ASSERT_EQ(s->GetClass(), XBundlerProjectSettings::GetStaticClass());
    ASSERT_EQ(s->m_skuNames.GetCount(), 2u);
    EXPECT_STREQ(s->m_skuNames.GetElementsAs<XString>()[1], "iPad");
    EXPECT_EQ(s->m_lodHigh, 400u);
    // Never set above, so this is the default, next to the changed high distance of 400.
    EXPECT_EQ(s->m_lodLow, 2000u);
    EXPECT_EQ(s->m_stripMethod, static_cast<uint32_t>(kStripTGStripper));

    auto* t = As<XBundleStringTables>(project->GetChild(1));
    ASSERT_EQ(t->m_bundleNames.GetCount(), 2u);
    EXPECT_STREQ(t->m_bundleNames.GetElementsAs<XString>()[0], "Startup");
    // An array that was never filled reads back as empty.
    EXPECT_EQ(t->m_sceneNames.GetCount(), 0u);

    auto* b = As<XBundleBitmapResource>(project->GetChild(2));
    EXPECT_EQ(b->m_type, static_cast<uint32_t>(kBitmapRes));
    EXPECT_EQ(b->m_frameWidth, 64);
    EXPECT_EQ(b->m_bundleIndex, 1);
    EXPECT_EQ(b->m_sceneIndex, -1);
    ASSERT_EQ(b->m_activeFlag.GetCount(), 2u);
    EXPECT_EQ(b->m_activeFlag.GetElementsAs<uint8_t>()[0], 1);
    // Null although it was set before writing: a reader must not expect the link from a resource
    // to its process info to survive.
    EXPECT_EQ(b->m_processInfo.Get(), nullptr);

    auto* c = As<XBundleCustomResource>(project->GetChild(3));
    // Index 0 is a real index and must stay distinct from -1, the value of the index left unset.
    EXPECT_EQ(c->m_initCallbackFunctionIndex, 0);
    EXPECT_EQ(c->m_customDataIndex, -1);
    EXPECT_TRUE(c->m_inheritBundleIndex);

    auto* p = As<XBundleProcessInfos>(project->GetChild(4));
    EXPECT_EQ(p->m_bundlerVersionNumber, 2.5f);
    // The same info object does survive here, because the array carries its entries while the
    // bitmap's reference is dropped.
    ASSERT_EQ(p->m_processInfos.GetCount(), 1u);
    auto* i = As<XBundleProcessInfo>(p->m_processInfos.GetElementsAs<IXSerializable*>()[0]);
    EXPECT_STREQ(i->m_resourceName, "Logo");
    EXPECT_EQ(i->m_dxtLevel, 3u);
}

// Old documents stay readable: an element with no matching field does not fail the read, but is
// handed to the hook as name=value.
TEST(XBundleNode, AnObsoleteElementIsReadWithoutErrorAndReportedUnread)
{
    RecordingHook hook;
    HuxPtr<IXSerializable> read;
    ASSERT_EQ(ReadXml("<huxArchive><huxObjects><XBundleBitmapResource id='a'>"
                      "<ImagePath>new.tga</ImagePath><OutputImagePath>old.tga</OutputImagePath>"
                      "</XBundleBitmapResource></huxObjects></huxArchive>",
                      read, &hook),
              S_OK);
    EXPECT_STREQ(As<XBundleBitmapResource>(read)->m_imagePath, "new.tga");
    EXPECT_NE(std::find(hook.unread.begin(), hook.unread.end(), "OutputImagePath=old.tga"),
              hook.unread.end());
}

TEST(GetGraphicalResourceManager, AnswersTheSingletonRegisteredUnderItsId)
{
    // Must come before the registration below, since the lookup answers null only while nothing is
    // registered under the id.
    EXPECT_EQ(GetGraphicalResourceManager(), nullptr); // no such class in this program
    const CLSID id = {0xD22C035C, 0xEE5A, 0x42E1, {0xB2, 0xBF, 0x33, 0x62, 0x94, 0x3D, 0xBE, 0x5B}};
    // The manager is given the id's address, so the id has static storage and outlives this
    // function.
    static const CLSID kId = id;
    auto stand = Make<XBundleNullResource>();
    ASSERT_EQ(Huxmo::GetInstance()->RegisterSingleton(&kId, static_cast<IXSerializable*>(stand)), S_OK);
    // Both sides are compared as IXUnknown, reached through the IXSerializable base that was
    // registered, so that the addresses belong to the same base.
    EXPECT_EQ(GetGraphicalResourceManager(), static_cast<IXUnknown*>(static_cast<IXSerializable*>(stand)));
    EXPECT_EQ(Huxmo::GetInstance()->UnregisterSingleton(&kId, static_cast<IXSerializable*>(stand)), S_OK);
}
