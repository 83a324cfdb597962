/*
 * Loads and unloads small bank files from a scratch directory, comparing the manager's answers
 * with the kit's bank count and call log. BanksTest brings up the kit and writes Main.bank first,
 * so its tests only add further files before loading. Two tests use the plain AudioManagerTest
 * instead, because they call the manager before a kit system exists. Loads claim numbered slots,
 * and the tests follow a slot through counting, release and reuse.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AudioManagerFixture.h"

namespace
{
// The callback is a free function with no object to count in, so the tally is a global that SetUp
// zeroes for each test.
int g_bankLoadCalls = 0;
void CountBankLoad(AudioResult)
{
    ++g_bankLoadCalls;
}

// The game's list callback: names separated by commas.
void SplitCommas(const char* names, std::vector<XString>& list)
{
    // Split fills std::string parts, while the callback's list holds XString, so each part is
    // converted. Parts are appended, and names already in the list stay.
    std::vector<std::string> parts;
    XString(names).Split(',', &parts);
    for (const std::string& part : parts)
        list.emplace_back(part.c_str());
}

class BanksTest : public AudioManagerTest
{
protected:
    void SetUp() override
    {
        // The base must run first: StartKit uses the manager and the scratch directory it creates.
        AudioManagerTest::SetUp();
        StartKit();
        g_bankLoadCalls = 0;
    }
    int32_t KitBankCount()
    {
        // Starts at -1 so that a query that writes nothing cannot pass for a kit with no banks.
        int32_t count = -1;
        m_manager->GetStudioSystem().GetBankCount(&count);
        return count;
    }
};
} // namespace

TEST_F(BanksTest, BanksTakeTheHighestFreeSlotFirstAndAreCounted)
{
    WriteBank("Amb.bank", AudioBankContents());
    ASSERT_EQ(m_manager->LoadBanks("Main.bank"), S_OK);
    ASSERT_EQ(m_manager->LoadBanks("Amb.bank"), S_OK);
    // Slots are handed out from 63 downwards, so the second bank lands in 62.
    EXPECT_EQ(m_manager->FindBankSlot("Main.bank"), 63);
    EXPECT_EQ(m_manager->FindBankSlot("Amb.bank"), 62);
    EXPECT_TRUE(AudioCallLog::Contains("Studio.LoadBankFile(" + m_dir + "/Main.bank, 0) = 0"));

    // A second load only counts; the bank goes with the second unload.
    ASSERT_EQ(m_manager->LoadBanks("Main.bank"), S_OK);
    EXPECT_EQ(m_manager->GetBankCount("Main.bank"), 2u);
    // The search text stops before the result, so a failed second attempt would be counted as
    // well.
    EXPECT_EQ(AudioCallLog::Count("Studio.LoadBankFile(" + m_dir + "/Main.bank"), 1u);
    EXPECT_EQ(m_manager->UnloadBanks("Main.bank"), S_OK);
    EXPECT_TRUE(m_manager->AreBanksLoaded("Main.bank"));
    EXPECT_TRUE(m_manager->EventExists("UI/Click"));
    EXPECT_EQ(m_manager->UnloadBanks("Main.bank"), S_OK);
    EXPECT_FALSE(m_manager->AreBanksLoaded("Main.bank"));
    EXPECT_FALSE(m_manager->EventExists("UI/Click"));
    // Only Amb.bank is left in the kit. One more unload of Main.bank is an error, not a silent
    // success.
    EXPECT_EQ(KitBankCount(), 1);
    EXPECT_EQ(m_manager->UnloadBanks("Main.bank"), E_FAIL);

    // The freed top slot is taken again.
    ASSERT_EQ(m_manager->LoadBanks("Main.bank"), S_OK);
    EXPECT_EQ(m_manager->FindBankSlot("Main.bank"), 63);
}

TEST_F(BanksTest, AnUnloadedBanksNameIsCountedAndListedUntilItsSlotIsReused)
{
    WriteBank("Amb.bank", AudioBankContents());
    WriteBank("Mus.bank", AudioBankContents());
    ASSERT_EQ(m_manager->LoadBanks("Main.bank"), S_OK); // slot 63
    ASSERT_EQ(m_manager->LoadBanks("Amb.bank"), S_OK);  // slot 62
    ASSERT_EQ(m_manager->UnloadBanks("Main.bank"), S_OK);
    EXPECT_FALSE(m_manager->AreBanksLoaded("Main.bank"));

    EXPECT_EQ(m_manager->GetLoadedBankCount(), 2u);
    std::vector<XString> names;
    m_manager->GetLoadedBankNames(names);
    // Vector equality checks order too: Amb.bank in slot 62 comes before Main.bank in slot 63,
    // although Main.bank was loaded first.
    EXPECT_EQ(names, (std::vector<XString>{"Amb.bank", "Main.bank"}));

    // Another bank takes the freed slot, and with it the old name.
    ASSERT_EQ(m_manager->LoadBanks("Mus.bank"), S_OK);
    names.clear();
    m_manager->GetLoadedBankNames(names);
    EXPECT_EQ(names, (std::vector<XString>{"Amb.bank", "Mus.bank"}));
    EXPECT_EQ(m_manager->UnloadAllBanks(), S_OK);
    // This count follows the names the slots still hold, so it stays at two with everything
    // unloaded. AreBanksLoaded is the call that tells whether a bank is really in.
    EXPECT_EQ(m_manager->GetLoadedBankCount(), 2u);
}

TEST_F(BanksTest, ForceAndUnloadAllIgnoreTheCount)
{
    ASSERT_EQ(m_manager->LoadBanks("Main.bank"), S_OK);
    ASSERT_EQ(m_manager->LoadBanks("Main.bank"), S_OK);
    // Two loads would need two ordinary unloads; a single forced one is enough.
    EXPECT_EQ(m_manager->ForceUnloadBanks("Main.bank"), S_OK);
    EXPECT_FALSE(m_manager->AreBanksLoaded("Main.bank"));
    ASSERT_EQ(m_manager->LoadBanks("Main.bank"), S_OK);
    EXPECT_EQ(m_manager->UnloadAllBanks(), S_OK);
    EXPECT_EQ(KitBankCount(), 0);
    EXPECT_TRUE(AudioCallLog::Contains("Bank.UnloadSampleData"));
}

TEST_F(BanksTest, NameListsLoadInOrderAndStopAtTheFirstFailure)
{
    WriteBank("Amb_China.bank", AudioBankContents());
    WriteBank("Mus_China.bank", AudioBankContents());
    // Without this callback the manager has no rule from the test for cutting a comma list into
    // names.
    m_manager->SetNameListCallback(&SplitCommas);
    ASSERT_EQ(m_manager->LoadBanks("Amb_China.bank,Mus_China.bank"), S_OK);
    EXPECT_EQ(m_manager->FindBankSlot("Amb_China.bank"), 63);
    EXPECT_EQ(m_manager->FindBankSlot("Mus_China.bank"), 62);
    // One loaded name is enough for a true answer: Nothing.bank was never loaded.
    EXPECT_TRUE(m_manager->AreBanksLoaded("Nothing.bank,Mus_China.bank"));

    // Main.bank loads and is not rolled back when Missing.bank fails. Amb_China.bank comes after
    // the failure, so its count stays at 1 instead of rising to 2.
    EXPECT_EQ(m_manager->LoadBanks("Main.bank,Missing.bank,Amb_China.bank"), E_FAIL);
    EXPECT_TRUE(m_manager->AreBanksLoaded("Main.bank"));
    EXPECT_EQ(m_manager->GetBankCount("Amb_China.bank"), 1u);
    // Counts are summed over the list: Main.bank has 4 events and 9 snapshots, Amb_China.bank has
    // none, which gives 13.
    EXPECT_EQ(m_manager->GetEventCount("Main.bank,Amb_China.bank"), 13u);
}

TEST_F(BanksTest, ANameThatWouldLeaveTheBankDirectoryIsRefused)
{
    // Among these are climbing paths, an absolute path, a drive prefix, a backslash, a doubled
    // slash and a leading dot segment.
    const char* const names[] = {"../Main.bank",   "/etc/Main.bank", "Sub/../../Main.bank",
                                 "C:Main.bank",    "Sub\\Main.bank", "",
                                 "Sub//Main.bank", "./Main.bank"};
    for (const char* name : names)
    {
        EXPECT_EQ(m_manager->LoadBanks(name), E_INVALIDARG) << name;
        EXPECT_EQ(m_manager->GetLoadedBankCount(), 0u) << name;
    }
    // The refusal comes before the kit is asked to open a file, so the log holds no load at all.
    EXPECT_FALSE(AudioCallLog::Contains("Studio.LoadBankFile"));

    // A plain subfolder is still allowed, so a forward slash alone is no ground for refusal.
    std::filesystem::create_directory(m_dir + "/Sub");
    WriteBank("Sub/Amb.bank", AudioBankContents());
    EXPECT_EQ(m_manager->LoadBanks("Sub/Amb.bank"), S_OK);
}

TEST_F(BanksTest, SampleDataIsWaitedForAndAFailedLoadIsGivenBack)
{
    AudioBankContents slow;
    // With two polls set, the state is read three times before the load completes, and the
    // callback runs once for each read.
    slow.samplePolls = 2;
    WriteBank("Slow.bank", slow);
    m_manager->SetBankLoadCallback(&CountBankLoad);
    ASSERT_EQ(m_manager->LoadBanks("Slow.bank"), S_OK);
    EXPECT_EQ(g_bankLoadCalls, 3);
    EXPECT_EQ(AudioCallLog::Count("Bank.GetLoadingState"), 3u);

    AudioBankContents broken;
    broken.sampleLoadFails = true;
    WriteBank("Broken.bank", broken);
    EXPECT_EQ(m_manager->LoadBanks("Broken.bank"), E_FAIL);
    // A load that fails at its sample data must leave neither a slot nor a kit bank behind; the
    // one remaining bank is Slow.bank.
    EXPECT_EQ(m_manager->FindBankSlot("Broken.bank"), -1);
    EXPECT_EQ(KitBankCount(), 1);
}

TEST_F(BanksTest, SixtyFourSlotsAndNoMore)
{
    // The 65th file is written too, so the last load fails for want of a slot and not for want of
    // a file.
    for (int i = 0; i < 65; ++i)
        WriteBank("B" + std::to_string(i) + ".bank", AudioBankContents());
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(m_manager->LoadBanks(("B" + std::to_string(i) + ".bank").c_str()), S_OK) << i;
    // B0 takes slot 63 and each later bank one lower, so B63 ends in slot 0.
    EXPECT_EQ(m_manager->FindBankSlot("B63.bank"), 0);
    EXPECT_EQ(m_manager->LoadBanks("B64.bank"), E_FAIL);
    EXPECT_EQ(KitBankCount(), 64);
}

TEST_F(BanksTest, EventPathsAreListedPerBank)
{
    ASSERT_EQ(m_manager->LoadBanks("Main.bank"), S_OK);
    XString path;
    // Indices start at zero in the order the bank lists its events, so 1 is the wind loop.
    // Main.bank has 13 entries, which makes 12 the last valid index and 13 the first refused.
    EXPECT_EQ(m_manager->GetEventPath("Main.bank", 1, path), S_OK);
    EXPECT_EQ(path, "event:/Amb/Wind");
    EXPECT_EQ(m_manager->GetEventPath("Main.bank", 13, path), E_FAIL);
    EXPECT_EQ(m_manager->GetEventPath("Main.bank", -1, path), E_FAIL);
    EXPECT_EQ(m_manager->GetEventPath("Other.bank", 0, path), E_FAIL);
    // A failed lookup clears the output, so the path from the earlier success does not linger.
    EXPECT_EQ(path, "");
}

TEST_F(AudioManagerTest, TheMasterPairIsNamedFromTheDirectoryAndTheBase)
{
    // Without a kit system this answers S_FALSE, which SUCCEEDED accepts; callers must compare
    // with S_OK to know the pair was loaded.
    EXPECT_EQ(m_manager->LoadMasterBank("Skurls.fev"), S_FALSE);
    StartKit();
    WriteMasterBanks();
    EXPECT_FALSE(m_manager->IsMasterBankLoaded());
    ASSERT_EQ(m_manager->LoadMasterBank("Skurls.fev"), S_OK);
    EXPECT_TRUE(m_manager->IsMasterBankLoaded());
    const long bank = AudioCallLog::Find("Studio.LoadBankFile(" + m_dir + "/Skurls.bank, 0) = 0");
    const long strings = AudioCallLog::Find("Studio.LoadBankFile(" + m_dir + "/Skurls.strings.bank, 0) = 0");
    // The first position must be checked by itself: were the bank's line not found, a negative
    // position would still let the order check below pass.
    ASSERT_GE(bank, 0);
    EXPECT_GT(strings, bank);
}

TEST_F(AudioManagerTest, BanksNeedTheKitSystem)
{
    EXPECT_EQ(m_manager->LoadBanks("Main.bank"), E_FAIL);
    EXPECT_FALSE(m_manager->EventExists("UI/Click"));
    EXPECT_EQ(m_manager->GetLoadedBankCount(), 0u);
}

// A further event file comes from its own folder and stands beside the master pair under its
// bank name: the bank directory the group banks load from is left alone, a second load of the
// name loads nothing, and half a pair is not kept.
TEST_F(BanksTest, AFurtherEventFileIsKeptBesideTheMasterUnderItsBankName)
{
    WriteMasterBanks();
    ASSERT_EQ(m_manager->LoadMasterBank("Skurls.fev"), S_OK);
    const std::string pack = m_dir + "/pack/";
    std::filesystem::create_directories(pack);
    AudioBankContents extra;
    extra.events = {MakeEvent("event:/Extra/Horn", 300)};
    EXPECT_TRUE(WriteAudioTextFile(pack + "Extra.bank", FormatAudioBank(extra)));
    EXPECT_TRUE(WriteAudioTextFile(pack + "Extra.strings.bank", FormatAudioBank(AudioBankContents())));
    // Half.bank gets no strings file, so its load must fail partway.
    EXPECT_TRUE(WriteAudioTextFile(pack + "Half.bank", FormatAudioBank(AudioBankContents())));
    const int32_t before = KitBankCount();

    // Event files are looked up by base name, without the .fev ending, and the master counts as
    // one of them.
    EXPECT_TRUE(m_manager->IsEventFileLoaded("Skurls"));
    EXPECT_FALSE(m_manager->IsEventFileLoaded("Extra"));
    ASSERT_EQ(m_manager->LoadFurtherEventFile(pack.c_str(), "Extra.fev"), S_OK);
    EXPECT_TRUE(m_manager->IsEventFileLoaded("Extra"));
    EXPECT_TRUE(m_manager->EventExists("Extra/Horn"));
    EXPECT_TRUE(m_manager->IsMasterBankLoaded());
    EXPECT_EQ(std::string(static_cast<const char*>(m_manager->GetBankDirectory())), m_dir + "/");
    // A further event file adds two kit banks, the bank and its strings.
    EXPECT_EQ(KitBankCount(), before + 2);

    EXPECT_EQ(m_manager->LoadFurtherEventFile(pack.c_str(), "Extra.fev"), S_FALSE);
    EXPECT_EQ(m_manager->LoadFurtherEventFile(pack.c_str(), "Half.fev"), E_FAIL);
    EXPECT_EQ(m_manager->LoadFurtherEventFile(pack.c_str(), "../x.fev"), E_INVALIDARG);
    EXPECT_FALSE(m_manager->IsEventFileLoaded("Half"));
    // The repeated load, the half pair and the refused name all leave the kit's count as it was,
    // so Half.bank was not left open.
    EXPECT_EQ(KitBankCount(), before + 2);
    EXPECT_EQ(m_manager->GetFurtherEventFileCount(), 1u);

    m_manager->Shutdown();
    EXPECT_FALSE(m_manager->IsEventFileLoaded("Extra"));
    EXPECT_FALSE(m_manager->IsEventFileLoaded("Skurls"));
}
