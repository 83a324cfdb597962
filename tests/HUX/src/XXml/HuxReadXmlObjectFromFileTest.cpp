#include <gtest/gtest.h>

#include "HUX/src/XBase/FakeStorage.h"
#include "XBase/XDefaultStorage.h"
#include "XXml/HuxReadXmlObjectFromFile.h"
#include "XmlTestSupport.h"
#include "XmlTestThing.h"

TEST(HuxReadXmlObjectFromFile, ReadsTheRootOfAFileAndPassesOpenFailuresOn)
{
    HuxPtr<XmlTestThing> written(XmlTestThing::Create());
    written->FillAll(5);
    std::vector<StorageCall> calls;
    HuxPtr<FakeStorage> storage(new FakeStorage("fake", &calls));
    storage->files["particles:/Smoke.xml"] = WriteXml(written);
    SetDefaultStorage(storage);

    IXSerializable* root = nullptr;
    EXPECT_EQ(HuxReadXmlObjectFromFile("particles:/Smoke.xml", &root), S_OK);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(static_cast<XmlTestThing*>(root)->SameValues(*written));
    root->Release();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].flags, 1u);

    IXSerializable* none = nullptr;
    EXPECT_EQ(HuxReadXmlObjectFromFile("particles:/Missing.xml", &none), E_STREAM_OPENFAILED);
    EXPECT_EQ(none, nullptr);
    SetDefaultStorage(nullptr);
}
