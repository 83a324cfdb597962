// Reloading texture-map images from their sources: only when a time stamp is set and the file
// is newer by the storage's file times, along the three ways a source path is built, never for
// names that could leave their place, and through a shader's texture references.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HUX/src/Xrm/MemoryFileStorage.h"
#include "HUX/src/Xrm/XrmTestStartup.h"
#include "HUX/src/Xrm/images/TgaBuilder.h"
#include "XBase/Huxmo.h"
#include "XCtr/XFieldRecord.h"
#include "XS/core/XSNew.h"
#include "XS/images/XImage.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/textures/XOglTextureMap.h"
#include "Xrm/images/XResourceManager.h"
#include "Xrm/replace/XReplaceImageFromSourceAction.h"

namespace
{
// Applies an image-replacing action to a texture map whose sources live in an in-memory storage.
// SetUp gives the map an old image with a name, and the action builds a source path from that name
// and asks the storage for the file's time. Tests choose whether the storage keeps times, set a
// stamp and then call Apply. A changed image pointer on the map means a reload, while an empty
// query log means the action stopped before it looked at the source.
class ReplaceFromSource : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartXrmClasses();
        files = std::make_unique<DefaultMemoryStorage>();
        ASSERT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XReplaceImageFromSourceAction,
                                                         &IID_IXReplaceImageFromSourceAction,
                                                         action.ReceiveVoid()),
                  S_OK);
        map.Attach(XSNew<XOglTextureMap>());
        old.Attach(XSNew<XImage>());
        old->m_name = "/tex/a.tga";
        map->m_texture = static_cast<IXSerializable*>(old.Get());
        TgaFields spec;
        // The width of 2 is what later tells the loaded image from the old one.
        spec.width = 2;
        spec.pixels.assign(6, 1);
        tga = BuildTga(spec);
    }
    void TearDown() override
    {
        // The action goes first, since a reference it still held would keep the singleton in use;
        // the storage goes last, so it outlives both.
        action = nullptr;
        Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XResourceManager);
        files.reset();
    }

    MemoryFileStorage& Storage() { return *files->storage; }
    // A source file at path with a file time.
    void Source(const std::string& path, uint64_t time)
    {
        Storage().Put(path, tga);
        // The time is kept apart from the bytes, so a test can make a file newer by changing this
        // entry alone.
        Storage().times[path] = time;
    }
    XImage* MapImage() const { return static_cast<XImage*>(XContainer::FromSerializable(map->m_texture)); }

    std::unique_ptr<DefaultMemoryStorage> files;
    HuxPtr<IXReplaceImageFromSourceAction> action;
    HuxPtr<XOglTextureMap> map;
    HuxPtr<XImage> old;
    std::string tga;
};
} // namespace

TEST_F(ReplaceFromSource, ANewerSourceReplacesTheImageAnOlderOneDoesNot)
{
    Storage().keepsTimes = true;
    Source("images://tex/a.tga", 100);
    // Stamp and file time are both 100: equal is not newer, so the old image stays, although the
    // time was queried.
    ASSERT_EQ(action->SetTimeStamp(100), S_OK);
    EXPECT_EQ(action->Apply(map), S_OK);
    EXPECT_EQ(MapImage(), old.Get());
    EXPECT_EQ(Storage().timeQueries, (std::vector<std::string>{"images://tex/a.tga"}));

    // 101 is above the stamp of 100, the smallest step that counts as newer.
    Storage().times["images://tex/a.tga"] = 101;
    EXPECT_EQ(action->Apply(map), S_OK);
    ASSERT_NE(MapImage(), old.Get());
    EXPECT_EQ(MapImage()->m_width, 2);
    // The fixture's own pointer holds the one remaining reference, so the map has let go of the
    // old image.
    EXPECT_EQ(old->GetRefCount(), 1u);
}

TEST_F(ReplaceFromSource, NothingHappensWithoutAStampOrFileTimes)
{
    // 500 is well above the stamp of 100, so only the storage's lack of file times can prevent the
    // reload.
    Source("images://tex/a.tga", 500);
    ASSERT_EQ(action->SetTimeStamp(100), S_OK);
    // The phone's storages keep no file times: nothing is ever newer.
    EXPECT_EQ(action->Apply(map), S_OK);
    EXPECT_EQ(MapImage(), old.Get());
    EXPECT_TRUE(Storage().opens.empty());

    Storage().keepsTimes = true;
    // A stamp of 0 counts as not set. It is not compared as a time, or the file at 500 would be
    // newer; the storage is not even asked.
    ASSERT_EQ(action->SetTimeStamp(0), S_OK);
    EXPECT_EQ(action->Apply(map), S_OK);
    EXPECT_EQ(MapImage(), old.Get());
    EXPECT_TRUE(Storage().timeQueries.empty());
}

TEST_F(ReplaceFromSource, TheSourcePathFollowsTheLastModeSet)
{
    Storage().keepsTimes = true;
    const struct
    {
        // Three parent steps are put between the root and the name, so the first row resolves to
        // src:/art/tex/a.tga.
        const char* root;      // SetSourceRoot, when not null
        // Joined directly with the name. In the third row it is set after the root and replaces
        // it.
        const char* directory; // SetImageDirectory, when not null
        const char* path;
    } cases[] = {
        {"src:/art/a/b/c/", nullptr, "src:/art/a/b/c/../../../tex/a.tga"},
        {nullptr, "art:/flat", "art:/flat/tex/a.tga"},
        {"src:/x/", "art:/flat", "art:/flat/tex/a.tga"},
        // Names begin with a separator, which the mount's own slash does not swallow.
        {nullptr, nullptr, "images://tex/a.tga"},
    };
    for (const auto& c : cases)
    {
        Storage().timeQueries.clear();
        // Has to come before the two setters, because it also returns the path to the images
        // mount. The last row relies on this: the row before it left art:/flat set on the same
        // action, yet the path starts with images: again.
        ASSERT_EQ(action->SetTimeStamp(7), S_OK);
        if (c.root != nullptr)
            action->SetSourceRoot(c.root);
        if (c.directory != nullptr)
            action->SetImageDirectory(c.directory);
        // No file is stored in this test; the path is seen only through the time query.
        action->Apply(map);
        EXPECT_EQ(Storage().timeQueries, (std::vector<std::string>{c.path}));
    }
}

TEST_F(ReplaceFromSource, NamesThatCouldLeaveTheirPlaceAreNotFollowed)
{
    Storage().keepsTimes = true;
    ASSERT_EQ(action->SetTimeStamp(1), S_OK);
    for (const char* name :
         {"../secret.tga", "/tex/../../secret.tga", "/tex/..", "a\\..\\b.tga", "root:/x.tga", "c:\\x.tga"})
    {
        old->m_name = name;
        Storage().timeQueries.clear();
        // A refused name is no error to the caller. Apply still returns S_OK, and only the empty
        // query log shows the refusal.
        EXPECT_EQ(action->Apply(map), S_OK) << name;
        EXPECT_TRUE(Storage().timeQueries.empty()) << name;
    }
    // Dots that are no parent segment are names like any other.
    for (const char* name : {"/tex/..a.tga", "/tex/a..tga", "/.hidden/a.tga"})
    {
        old->m_name = name;
        Storage().timeQueries.clear();
        action->Apply(map);
        // One query means the name was accepted. These names hold dots next to other characters,
        // so a plain search for two dots would wrongly refuse the first two.
        EXPECT_EQ(Storage().timeQueries.size(), 1u) << name;
    }
}

TEST_F(ReplaceFromSource, ShaderTextureReferencesLeadToTheirMaps)
{
    Storage().keepsTimes = true;
    Source("images://tex/a.tga", 9);
    HuxPtr<XPsTextureReference> reference;
    reference.Attach(XSNew<XPsTextureReference>());
    reference->SetTextureMap(map);
    HuxPtr<XPsShaderInstance> shader;
    shader.Attach(XSNew<XPsShaderInstance>());
    // Apply is given only the shader, so it has to go through this array to the reference, and
    // from there to the map whose image is checked.
    ASSERT_EQ(XContainer::AppendToArrayField(shader, XFieldOffsetOf(&XPsShaderInstance::m_textures),
                                             static_cast<IXSerializable*>(reference.Get())),
              S_OK);
    // Below the file's time of 9, so the source counts as newer once the map is reached.
    ASSERT_EQ(action->SetTimeStamp(5), S_OK);
    EXPECT_EQ(action->Apply(shader), S_OK);
    EXPECT_NE(MapImage(), old.Get());
    HuxPtr<IXAction> asAction;
    EXPECT_EQ(action->QueryInterface(&IID_IXAction, asAction.ReceiveVoid()), S_OK);
    HuxPtr<IXTypedObject> typed;
    EXPECT_EQ(action->QueryInterface(&IID_IXTypedObject, typed.ReceiveVoid()), S_OK);
    // Asked through another interface, the object still reports its concrete class.
    EXPECT_EQ(typed->GetClass(), XReplaceImageFromSourceAction::GetStaticClass());
}
