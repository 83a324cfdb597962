/*
 * Writes an XmlTestThing as XML text, places it in a storage set as the default, and reads it back
 * by path to compare the values. One test uses a fake storage and also covers a missing file; the
 * other goes through a mounted zip archive. The default storage is shared state, so it is set
 * before a read and cleared afterwards.
 */
#include <gtest/gtest.h>

#include "HUX/src/XBase/FakeStorage.h"
#include "HUX/src/XZip/ZipBuilder.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XMultiStorage.h"
#include "XZip/XZipArchive.h"
#include "XXml/HuxReadXmlObjectFromFile.h"
#include "XmlTestSupport.h"
#include "XmlTestThing.h"

TEST(HuxReadXmlObjectFromFile, ReadsTheRootOfAFileAndPassesOpenFailuresOn)
{
    HuxPtr<XmlTestThing> written(XmlTestThing::Create());
    written->FillAll(5);
    std::vector<StorageCall> calls;
    HuxPtr<FakeStorage> storage(new FakeStorage("fake", &calls));
    // The fake storage is keyed by the full path including "particles:", since no mount table
    // stands in front of it here.
    storage->files["particles:/Smoke.xml"] = WriteXml(written);
    SetDefaultStorage(storage);

    IXSerializable* root = nullptr;
    EXPECT_EQ(HuxReadXmlObjectFromFile("particles:/Smoke.xml", &root), S_OK);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(static_cast<XmlTestThing*>(root)->SameValues(*written));
    // The root comes back with a reference that belongs to the caller, and a raw pointer won't
    // drop it by itself.
    root->Release();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].flags, 1u);

    IXSerializable* none = nullptr;
    EXPECT_EQ(HuxReadXmlObjectFromFile("particles:/Missing.xml", &none), E_STREAM_OPENFAILED);
    EXPECT_EQ(none, nullptr);
    SetDefaultStorage(nullptr);
}

// Zip entries are read front to back only, and the reader parses a document twice from its
// start: a document larger than one buffered block still reads whole from a mounted archive.
TEST(HuxReadXmlObjectFromFile, ADocumentInAZipEntryReadsWholeThoughTheEntryCannotSeekBack)
{
    HuxPtr<XmlTestThing> written(XmlTestThing::Create());
    written->FillAll(5);
    for (int i = 0; i < 5000; ++i)
        written->numbers.push_back(i * 7);
    const std::string document = WriteXml(written);
    // More than two blocks of 65536 bytes, so going back to the start can't be served from one
    // buffered block; a smaller document would pass without testing that.
    ASSERT_GT(document.size(), 2u * 65536u);
    for (bool deflate : {false, true})
    {
        SCOPED_TRACE(deflate ? "deflated" : "stored");
        const ZipBuilder::Built zip = ZipBuilder::Build({{"Smoke.xml", document, deflate}});
        HuxPtr<FakeStorage> files(new FakeStorage("files", nullptr));
        files->files["pack.zip"] = std::string(zip.bytes.begin(), zip.bytes.end());
        HuxPtr<IXStream> file;
        ASSERT_EQ(files->OpenStream("pack.zip", kXStorage_Read, file.Receive()), S_OK);
        HuxPtr<XZipArchive> archive(XZipArchive::Create());
        ASSERT_EQ(archive->Load(file), S_OK);
        HuxPtr<XMultiStorage> vfs = XMultiStorage::Create();
        vfs->AddStorage(files);
        vfs->AddStorageFirst(archive);
        // Mounts the archive's root as "particles", so "particles:/Smoke.xml" finds the entry
        // named "Smoke.xml".
        vfs->SetMount("particles", "\\", archive);
        SetDefaultStorage(vfs);

        IXSerializable* root = nullptr;
        EXPECT_EQ(HuxReadXmlObjectFromFile("particles:/Smoke.xml", &root), S_OK);
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(static_cast<XmlTestThing*>(root)->SameValues(*written));
        root->Release();
        // Each pass builds its own archive and file system, so the default is cleared before they
        // go out of scope.
        SetDefaultStorage(nullptr);
    }
}
