// The request handler: converted image archives first (quietly), TGA files after, names with
// no or another extension, long stems, graph-set archives.
#include <gtest/gtest.h>

#include <string>

#include "HUX/src/Xrm/ArchiveBytes.h"
#include "HUX/src/Xrm/MemoryFileStorage.h"
#include "HUX/src/Xrm/XrmTestStartup.h"
#include "TgaBuilder.h"
#include "XS/actions/filters/XGraphSet.h"
#include "XS/core/XSNew.h"
#include "XS/images/XImage.h"
#include "XS/images/XPalette.h"
#include "Xrm/images/XResourceRequestHandler.h"

namespace
{
// Fixture with an in-memory storage installed as the default, a handler, and three ready byte
// strings: a TGA file, an archive of an image and an archive of a palette. A test puts some of
// these under chosen names, asks the handler to load one, and reads the storage's record of opens
// to see which paths were tried and in what order.
class RequestHandler : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartXrmClasses();
        files = std::make_unique<DefaultMemoryStorage>();
        ASSERT_EQ(Huxmo::GetInstance()->CreateInstanceAs(
                      &CLSID_XResourceRequestHandler, &IID_IXResourceRequestHandler, handler.ReceiveVoid()),
                  S_OK);
        TgaFields spec;
        // Three bytes make one 24-bit pixel. With the other fields at their defaults, this decodes
        // to an R8G8B8 image one pixel wide.
        spec.pixels = {1, 2, 3};
        tga = BuildTga(spec);
        HuxPtr<XImage> converted;
        converted.Attach(XSNew<XImage>());
        // The name is the mark that tells an image read from the archive from one decoded out of
        // the TGA bytes.
        converted->m_name = "converted";
        convertedBytes = ArchiveBytes(converted);
        HuxPtr<XPalette> palette;
        palette.Attach(XSNew<XPalette>());
        // A well-formed archive whose object is of another class, so a refusal must come from the
        // type of the object and not from damaged data.
        notAnImage = ArchiveBytes(palette);
    }
    void TearDown() override
    {
        // The handler is let go while its storage is still installed.
        handler = nullptr;
        files.reset();
    }

    MemoryFileStorage& Storage() { return *files->storage; }
    // Lists the paths in the order they were tried. Failed opens are in it too: a missing archive
    // still shows up as the first entry.
    std::vector<std::string> Opened() const
    {
        std::vector<std::string> paths;
        for (const auto& open : files->storage->opens)
            paths.push_back(open.first);
        return paths;
    }

    std::unique_ptr<DefaultMemoryStorage> files;
    HuxPtr<IXResourceRequestHandler> handler;
    std::string tga;
    std::string convertedBytes;
    std::string notAnImage;
};
} // namespace

TEST_F(RequestHandler, AConvertedImageIsTakenQuietlyBeforeTheFile)
{
    Storage().Put("Textures/Sky.tga", tga);
    Storage().Put("Textures/Sky.xPhux", convertedBytes);
    XImage* image = nullptr;
    ASSERT_EQ(handler->LoadImage("Textures/Sky.tga", &image), S_OK);
    HuxPtr<XImage> hold;
    // Attach takes over the reference that LoadImage handed out and adds none, so the count of 1
    // below means that nothing else kept the image.
    hold.Attach(image);
    EXPECT_STREQ(image->m_name, "converted");
    EXPECT_EQ(image->GetRefCount(), 1u);
    // A single open shows that the TGA was not touched, although it exists beside the archive.
    EXPECT_EQ(Opened(), (std::vector<std::string>{"Textures/Sky.xPhux"}));
    EXPECT_EQ(Storage().opens[0].second, kXStorage_Read | kXStorage_Silent);
}

TEST_F(RequestHandler, ATgaIsDecodedWhenNoConvertedImageServes)
{
    Storage().Put("Sky.tga", tga);
    for (const char* converted : {"", "not an image"})
    {
        // A round either has no archive at all or has one that holds a palette. Both must fall
        // through to the TGA.
        if (*converted != '\0')
            Storage().Put("Sky.xPhux", notAnImage);
        // The record grows across rounds, so it is emptied before the call under test.
        Storage().opens.clear();
        XImage* image = nullptr;
        ASSERT_EQ(handler->LoadImage("Sky.tga", &image), S_OK);
        HuxPtr<XImage> hold;
        hold.Attach(image);
        EXPECT_EQ(image->m_format, static_cast<uint32_t>(kImageFormat_R8G8B8));
        EXPECT_EQ(image->m_width, 1);
        EXPECT_EQ(Opened(), (std::vector<std::string>{"Sky.xPhux", "Sky.tga"}));
        // The TGA is opened without the silent flag that the archive try carries.
        EXPECT_EQ(Storage().opens[1].second, kXStorage_Read);
    }
    // The extension is matched in any case.
    Storage().Put("Big.TGA", tga);
    XImage* image = nullptr;
    EXPECT_EQ(handler->LoadImage("Big.TGA", &image), S_OK);
    HuxPtr<XImage> hold;
    hold.Attach(image);
}

TEST_F(RequestHandler, OtherNamesFailAfterTheConvertedTry)
{
    // The bytes are a good TGA under both names, so the failure shows that the name decides and
    // not the content.
    Storage().Put("Sky.png", tga);
    Storage().Put("Sky", tga);
    Storage().Put("Bad.tga", "not a tga file, but longer than twenty-eight bytes");
    const struct
    {
        const char* name;
        HRESULT status;
        std::vector<std::string> opened;
    } cases[] = {
        {"Sky.png", E_FAIL, {"Sky.xPhux", "Sky.png"}},
        {"Sky", E_FAIL, {"Sky.xPhux", "Sky"}},
        {"Bad.tga", E_FAIL, {"Bad.xPhux", "Bad.tga"}},
        {"Missing.tga", E_STREAM_OPENFAILED, {"Missing.xPhux", "Missing.tga"}},
    };
    for (const auto& c : cases)
    {
        Storage().opens.clear();
        // Starts as a non-null pointer that is never followed, so the null check below proves that
        // the handler clears the result on failure.
        XImage* image = reinterpret_cast<XImage*>(&Storage());
        EXPECT_EQ(handler->LoadImage(c.name, &image), c.status) << c.name;
        EXPECT_EQ(image, nullptr) << c.name;
        EXPECT_EQ(Opened(), c.opened) << c.name;
    }
}

TEST_F(RequestHandler, OnlyStemsOfAtMost248CharactersHaveAConvertedFile)
{
    // These are the two sides of the limit: a stem of 248 gives two opens, the archive and then
    // the TGA, while 249 skips the archive and gives one. Both names still load.
    for (size_t stem : {size_t(248), size_t(249)})
    {
        const std::string name = std::string(stem, 'a') + ".tga";
        Storage().Put(name, tga);
        Storage().opens.clear();
        XImage* image = nullptr;
        ASSERT_EQ(handler->LoadImage(name.c_str(), &image), S_OK) << stem;
        HuxPtr<XImage> hold;
        hold.Attach(image);
        EXPECT_EQ(Storage().opens.size(), stem <= 248 ? 2u : 1u) << stem;
        EXPECT_EQ(Storage().opens.back().first, name);
    }
}

TEST_F(RequestHandler, GraphSetsComeFromObjectArchives)
{
    HuxPtr<XGraphSet> set;
    set.Attach(
        static_cast<XGraphSet*>(static_cast<IXGraphSet*>(XGraphSet::GetStaticClass()->CreateInstance())));
    // Attach adds no reference, so the one that the pointer will later release is added by hand.
    set->AddRef();
    HuxPtr<XImage> graph;
    graph.Attach(XSNew<XImage>());
    const GUID type = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    ASSERT_EQ(set->AddGraph(type, graph, "sky"), S_OK);
    Storage().Put("Scene.rtg", ArchiveBytes(set));
    // An archive that reads well but holds an image, used below to show that LoadGraphSet checks
    // what it got.
    Storage().Put("Image.hux", convertedBytes);

    IXGraphSet* loaded = nullptr;
    ASSERT_EQ(handler->LoadGraphSet("Scene.rtg", &loaded), S_OK);
    HuxPtr<IXGraphSet> hold;
    hold.Attach(loaded);
    EXPECT_EQ(loaded->GetGraphCount(), 1u);
    EXPECT_EQ(loaded->AddRef(), 1u);
    loaded->Release();

    IXGraphSet* other = nullptr;
    EXPECT_EQ(handler->LoadGraphSet("Image.hux", &other), E_FAIL);
    EXPECT_EQ(other, nullptr);
    EXPECT_TRUE(FAILED(handler->LoadGraphSet("Missing.rtg", &other)));

    // Seeded with a live object to show that the refused call still clears its result. The raw
    // pointer owns no reference, so nothing is lost when it is overwritten.
    IXUnknown* anything = handler;
    EXPECT_EQ(handler->LoadOther("Scene.rtg", &anything), E_NOTIMPL);
    EXPECT_EQ(anything, nullptr);
}

// An application started after another installs a default storage of its own: the handler, made
// once with the manager, reads through the one in use each time, and holds none between calls
// (a storage kept past its application would keep that application's mounts and archives).
TEST_F(RequestHandler, ImagesAreReadThroughTheDefaultStorageInUse)
{
    Storage().Put("Fonts/Debug.tga", tga);
    // The first round also installs a second storage, which goes away at the end of the loop body.
    // The next round then checks that the first one serves again, and stops there.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round == 0 ? "the first storage" : "the first storage again");
        XImage* image = nullptr;
        ASSERT_EQ(handler->LoadImage("Fonts/Debug.tga", &image), S_OK);
        HuxPtr<XImage> hold;
        hold.Attach(image);
        if (round == 1)
            break;
        // Becomes the default storage for as long as it lives, hiding the fixture's one.
        DefaultMemoryStorage second;
        second.storage->Put("Fonts/Second.tga", tga);
        image = nullptr;
        EXPECT_EQ(handler->LoadImage("Fonts/Second.tga", &image), S_OK) << "the second storage holds it";
        // Must take the image before the variable is set to null below, or its reference would be
        // lost.
        HuxPtr<XImage> second_image;
        second_image.Attach(image);
        EXPECT_NE(image, nullptr);
        image = nullptr;
        EXPECT_TRUE(FAILED(handler->LoadImage("Fonts/Debug.tga", &image))) << "only the first storage holds it";
        EXPECT_EQ(image, nullptr);
        // A handler that kept the storage after a load would make this 3.
        EXPECT_EQ(second.storage->GetRefCount(), 2u) << "the test's and the default storage's, none the handler's";
    }
}
