// What every resource does: its name, its asset through the table's callbacks, preparing,
// loading its file and its domain.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "ResourceFixture.h"
#include "WorldSystem/Resources/WSRM_Manager.h"
#include "WorldSystem/Resources/WSRM_Prefab.h"

namespace
{
// Exercises the behaviour common to resources, mostly through land prefabs made in the system's
// kind tables. Asset handling goes through plain function pointers set per kind, so the counters
// and the failure switch are static members that tests set and read. Acquire calls the create
// callback when no asset is there and keeps the answer, Release gives the asset back, and Touch
// needs an asset that already exists. File data, asset and flags are separate states of a
// resource, and one can be present without the others.
struct Callbacks
{
    // The resource serves as its own asset, so a test can compare what Acquire returns with the
    // prefab. The count goes up before the failure check, so failed attempts are counted too.
    static void* Create(WSRM_Resource* resource)
    {
        ++created;
        return fail ? nullptr : resource;
    }
    static void Release(WSRM_Resource*) { ++released; }
    static void* Touch(WSRM_Resource*)
    {
        ++touched;
        // An address other than the resource's shows that this callback answered and not the
        // default touch, which returns the asset.
        return &touched;
    }
    static void Reset()
    {
        created = released = touched = 0;
        fail = false;
    }
    inline static int created = 0;
    inline static int released = 0;
    inline static int touched = 0;
    inline static bool fail = false;
};

class WSRM_ResourceTest : public ResourceTest
{
protected:
    void SetUp() override
    {
        ResourceTest::SetUp();
        Callbacks::Reset();
        UseTestFolder();
        m_system->CreateKindTables();
    }
    WSRM_Resource* Make(XID id, const std::string& relative)
    {
        WSRM_Resource* resource = m_system->CreateResource(id);
        EXPECT_NE(resource, nullptr);
        if (resource != nullptr && !relative.empty())
            resource->SetFileName((RootPrefix() + relative).c_str());
        return resource;
    }
};

TEST_F(WSRM_ResourceTest, NamesComeFromTheNameThePathOrTheKind)
{
    WSRM_Resource* named = Make(XID(3003, 1), "land/hill.lnd");
    named->SetName("hill");
    WSRM_Resource* unnamed = Make(XID(3003, 2), "land/flat.lnd");
    WSRM_Resource* bare = Make(XID(3003, 3), "");
    WSRM_Resource* texture = Make(XID(3002, 4), "t/soil.tga");
    texture->SetName("ignored");
    EXPECT_STREQ(named->GetName(), "hill");
    EXPECT_EQ(std::string(unnamed->GetName()), RootPrefix() + "land/flat.lnd");
    // With no name and no path, the kind's description is the last resort. A texture, checked
    // next, ignores the name it was given and answers with its path.
    EXPECT_STREQ(bare->GetName(), "Land");
    EXPECT_EQ(std::string(texture->GetName()), RootPrefix() + "t/soil.tga");
    EXPECT_STREQ(bare->GetKindDescription(), "Land");
    EXPECT_EQ(named->Clone(), nullptr);
    EXPECT_FALSE(named->NameDiffers("hill"));
    EXPECT_TRUE(named->NameDiffers("Hill"));
    EXPECT_TRUE(named->NameDiffers(nullptr));
    // Having no name equals null, while an empty text counts as different from it.
    EXPECT_TRUE(unnamed->NameDiffers(""));
    EXPECT_FALSE(unnamed->NameDiffers(nullptr));
}

TEST_F(WSRM_ResourceTest, ANameComposedOnOneThreadSurvivesANameComposedOnAnother)
{
    WSRM_Resource* mine = Make(XID(3003, 1), "mine.lnd");
    WSRM_Resource* theirs = Make(XID(3003, 2), "theirs.lnd");
    // The pointer refers to a composed text that must still be intact after the other thread has
    // composed its own; with one buffer shared by all threads it would read theirs.lnd. The join
    // puts the write to the other string before its reading.
    const char* name = mine->GetName();
    std::string other;
    std::thread generator([&] { other = theirs->GetName(); });
    generator.join();
    EXPECT_EQ(std::string(name), RootPrefix() + "mine.lnd");
    EXPECT_EQ(other, RootPrefix() + "theirs.lnd");
}

TEST_F(WSRM_ResourceTest, ALongPathIsCutToTheNameBuffer)
{
    WSRM_Resource* resource = Make(XID(3003, 1), std::string(3000, 'p') + ".lnd");
    EXPECT_EQ(std::strlen(resource->GetName()), WSRM_Resource::kNameBufferBytes - 1);
}

TEST_F(WSRM_ResourceTest, AcquireMakesTheAssetOnceAndReportsAFailure)
{
    WSRM_Resource* prefab = Make(XID(3003, 1), "a.lnd");
    EXPECT_EQ(prefab->Acquire(), nullptr); // no create callback
    m_system->SetAssetCallbacks(3003, &Callbacks::Create, &Callbacks::Release, nullptr, 0);
    Callbacks::fail = true;
    DiagnosticLog log;
    EXPECT_EQ(prefab->Acquire(), nullptr);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Cannot Prepare Asset [" + RootPrefix() + "a.lnd]"});
    // The flag is set although no asset was made, so it tells that preparing was tried, not that
    // it succeeded.
    EXPECT_EQ(prefab->GetFlags() & WSRM_Resource::kFlag_Prepared, 1);
    Callbacks::fail = false;
    EXPECT_EQ(prefab->Acquire(), prefab); // the next acquire tries again
    EXPECT_EQ(prefab->Acquire(), prefab);
    // One attempt failed and one worked; the Acquire after that returned the stored asset without
    // calling Create.
    EXPECT_EQ(Callbacks::created, 2);
    EXPECT_EQ(prefab->Touch(), prefab); // the default touch acquires
    EXPECT_TRUE(prefab->Release());
    EXPECT_EQ(Callbacks::released, 1);
    EXPECT_EQ(prefab->GetAsset(), nullptr);
    EXPECT_EQ(prefab->Touch(), nullptr); // no asset, no touch

    m_system->SetAssetCallbacks(3003, &Callbacks::Create, &Callbacks::Release, &Callbacks::Touch, 0);
    prefab->Acquire();
    EXPECT_EQ(prefab->Touch(), &Callbacks::touched);
}

TEST_F(WSRM_ResourceTest, PreparingReadsTheFileFirstOnlyInModeTwo)
{
    PutDataFile("p/hill.lnd", "prefab bytes");
    WSRM_Resource* prefab = Make(XID(3003, 1), "p/hill.lnd");
    // Even with this switch of the table on, mode 0 leaves the file unread; the data appears only
    // after the call with mode 2.
    m_system->GetManager(3003)->SetLoadFileFirst(1);
    EXPECT_TRUE(prefab->Prepare(0));
    EXPECT_EQ(prefab->GetFileData(), nullptr);
    EXPECT_TRUE(prefab->Prepare(2));
    ASSERT_NE(prefab->GetFileData(), nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(prefab->GetFileData()), prefab->GetFileSize()),
              "prefab bytes");
    EXPECT_EQ(prefab->GetAsset(), nullptr);
    // Reading the file alone neither makes an asset nor sets the prepared flag.
    EXPECT_EQ(prefab->GetFlags() & WSRM_Resource::kFlag_Prepared, 0);

    WSRM_Resource* missing = Make(XID(3003, 2), "p/missing.lnd");
    EXPECT_TRUE(missing->Prepare(2)); // a file that cannot be read is no failure...
    EXPECT_EQ(missing->GetFileData(), nullptr);
    WSRM_Resource* pathless = Make(XID(3003, 3), "");
    EXPECT_FALSE(pathless->Prepare(2)); // ... a resource without a path is
}

TEST_F(WSRM_ResourceTest, ResetClearsThePathsButKeepsTheAssetAndTheOwner)
{
    PutDataFile("p/hill.lnd", "bytes");
    m_system->SetAssetCallbacks(3003, &Callbacks::Create, nullptr, nullptr, 0);
    WSRM_Resource* prefab = Make(XID(3003, 1), "p/hill.lnd");
    prefab->SetName("hill");
    prefab->SetThemeID(XID(2007, 1));
    prefab->SetDomain(1);
    ASSERT_TRUE(prefab->Load());
    prefab->Acquire();
    prefab->Reset();
    EXPECT_STREQ(prefab->GetFileName(), "");
    EXPECT_STREQ(prefab->GetRelativeFileName(), "");
    EXPECT_EQ(prefab->GetRelativePathHash(), 0);
    EXPECT_EQ(prefab->GetThemeID(), XID());
    EXPECT_EQ(prefab->GetDomain(), 0);
    EXPECT_EQ(prefab->GetFileData(), nullptr);
    // The flags are cleared while the asset stays, so cleared flags do not mean that there is no
    // asset.
    EXPECT_EQ(prefab->GetFlags(), 0);
    EXPECT_EQ(prefab->GetAsset(), prefab);
    EXPECT_EQ(prefab->GetOwner(), m_system->GetManager(3003));
    EXPECT_FALSE(prefab->Load());
}

TEST_F(WSRM_ResourceTest, DomainsByNameAndOnlyTwoValues)
{
    const std::pair<const char*, int32_t> names[] = {
        {"DEV_Private", 0}, {"dev_private", 0}, {"UGC_Public", 1}, {"ugc_PUBLIC", 1}, {"public", 0}, {"", 0},
    };
    for (const auto& c : names)
        EXPECT_EQ(WSRM_Resource::DomainFromName(c.first), c.second) << c.first;
    EXPECT_EQ(WSRM_Resource::DomainFromName(nullptr), 0);
    WSRM_Prefab prefab;
    prefab.SetDomain(1);
    prefab.SetDomain(5);
    prefab.SetDomain(-1);
    // Values other than 0 and 1 are ignored, not clamped: 5 and -1 both leave the domain at 1.
    EXPECT_EQ(prefab.GetDomain(), 1);
    prefab.SetDomain(0);
    EXPECT_EQ(prefab.GetDomain(), 0);
}
} // namespace
