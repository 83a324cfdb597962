// Loading datum text and JSON by virtual path through the default storage.
#include "DatumTestSupport.h"
#include "HUX/src/XBase/FakeStorage.h"
#include "XBase/XDefaultStorage.h"

using HuxScript::Datum;

namespace
{
// Puts a fake storage in place of the process-wide default for the length of a test, so that loads
// by virtual path read from its files map.
class DatumFileTest : public DatumTest
{
protected:
    void SetUp() override
    {
        DatumTest::SetUp();
        // The previous storage has to be fetched before it is replaced, since TearDown puts it
        // back for the tests that follow.
        m_previous = GetDefaultStorage();
        m_storage = new FakeStorage("files", &m_opens);
        SetDefaultStorage(m_storage);
    }
    void TearDown() override
    {
        SetDefaultStorage(m_previous);
        DatumTest::TearDown();
    }

    // The storage is given a pointer to this list. Members are destroyed in reverse order, so
    // declaring the list first keeps it alive until m_storage has let go.
    std::vector<StorageCall> m_opens;
    HuxPtr<FakeStorage> m_storage;
    HuxPtr<IXStorage> m_previous;
};
} // namespace

TEST_F(DatumFileTest, LoadsTextByVirtualPath)
{
    // The key is the whole virtual path, with its "scripts:" part, exactly as passed to Load.
    m_storage->files["scripts:/Scripts/Crates.txt"] = "Crates = { Chance = 0.25; }";
    HuxPtr<Datum> crates = Datum::Load("scripts:/Scripts/Crates.txt");
    ASSERT_TRUE(crates);
    EXPECT_STREQ(crates->Find("Chance")->GetValueText(), "0.25");
    EXPECT_STREQ(crates->GetFile().GetText(), "scripts:/Scripts/Crates.txt");
    ASSERT_EQ(m_opens.size(), 1u);
    EXPECT_EQ(m_opens[0].flags, kXStorage_Read);

    // A missing text file gives a null datum and an entry in the error record.
    EXPECT_FALSE(Datum::Load("scripts:/missing.txt"));
    EXPECT_EQ(Error(0), "HuxScript::Datum::Load : *** FAILURE ***\n\t...couldn't open file 'scripts:/missing.txt'\n");
}

TEST_F(DatumFileTest, LoadsJsonByVirtualPath)
{
    m_storage->files["bootScripts:/Scripts/Elo.jsn"] = "{ \"K\": 32 }";
    HuxPtr<Datum> root(Datum::Create());
    EXPECT_EQ(root->LoadJson("bootScripts:/Scripts/Elo.jsn"), S_OK);
    // The file's content goes under a new child named after the path, so the root can take several
    // files side by side.
    ASSERT_EQ(root->GetChildCount(), 1u);
    EXPECT_STREQ(root->GetChild(0)->GetNameText(), "bootScripts:/Scripts/Elo.jsn");
    EXPECT_STREQ(root->GetChild(0)->Find("K")->GetValueText(), "32");

    // Unlike the text loader, a missing JSON file records nothing; the HRESULT is the only sign of
    // the failure.
    EXPECT_EQ(root->LoadJson("bootScripts:/none.jsn"), E_STREAM_OPENFAILED);
    EXPECT_EQ(ErrorCount(), 0u);
}
