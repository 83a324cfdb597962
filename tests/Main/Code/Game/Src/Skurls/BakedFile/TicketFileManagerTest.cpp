/*
 * Checks a ticket object whose constructor reads and parses a JSON file in the working folder and
 * whose destructor writes it back, both tied to the DesignerMode variable. The tests therefore
 * keep each object in an inner block: the file and the log show the save once that block has
 * closed. Timing is checked by putting a fake engine clock in place before construction. The log,
 * the game variables, the clock and the working folder are shared by the whole process, so the
 * fixture and the tests reset them.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../GameTestKit.h"
#include "Skurls/BakedFile/TicketFileManager.h"
#include "Skurls/App/GameVars.h"
#include "XApp/Hux3dAppBase.h"

using GameTestKit::Logged;
using GameTestKit::ScratchFolder;

namespace
{
// The ticket lives in the working folder: each test works in a scratch folder of its own.
class TicketFileManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameTestKit::Log().text.clear();
        // Kept before the folder changes, so that TearDown can return to it.
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.path);
        ASSERT_EQ(GameVars::Create(), S_OK);
    }
    void TearDown() override
    {
        GameVars::Destroy();
        // The process leaves the scratch folder here, before the fixture's members, folder among
        // them, are destroyed.
        std::filesystem::current_path(m_previous);
    }

    // A failed ASSERT returns from this helper, not from the test that called it.
    void Designer(bool on) { ASSERT_EQ(GameVars::SetBool("DesignerMode", on), S_OK); }
    void WriteTicket(const std::string& text) { folder.Write(TicketFileManager::kTicketPath, text); }
    bool TicketExists() const { return std::filesystem::exists(folder.path + "/GameTicket.txt"); }
    // Read in binary, so comparisons are byte for byte. A missing file also gives an empty text;
    // TicketExists tells the two apart.
    std::string Ticket() const
    {
        std::ifstream in(folder.path + "/GameTicket.txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    ScratchFolder folder;

private:
    std::filesystem::path m_previous;
};

// A leading comment, a string, a number and a nested object: one member for each way GetString can
// answer.
const char* const kTicket =
    "// the designer's next run\n{ \"LoadMission\": \"Pier3\", \"Lives\": 3, \"Extra\": { \"a\": 1 } }\n";

double s_clock = 0.0;
double SlowClock()
{
    s_clock += 0.25;
    return s_clock;
}

// The parse's start and end, read in turn.
double s_parseTimes[2] = {0.0, 0.0};
uint32_t s_clockReads = 0;
double ParseClock()
{
    // Even reads give the start and odd ones the end. The count must be back at 0 before a ticket
    // is made, or the pair comes out swapped.
    return s_parseTimes[s_clockReads++ % 2];
}
} // namespace

TEST_F(TicketFileManagerTest, OutsideDesignerModeNothingIsReadSavedOrDeleted)
{
    WriteTicket(kTicket);
    // The first pass leaves DesignerMode unset, the second sets it to false; both must act alike.
    for (bool set : {false, true})
    {
        if (set)
            Designer(false);
        TicketFileManager ticket;
        EXPECT_FALSE(ticket.IsDesignerMode());
        EXPECT_FALSE(ticket.IsLoaded());
        EXPECT_EQ(ticket.GetString("LoadMission"), "");
        EXPECT_FALSE(ticket.Exists());
        EXPECT_FALSE(ticket.Delete());
    }
    EXPECT_EQ(Ticket(), kTicket) << "neither deleted nor written back";
}

TEST_F(TicketFileManagerTest, InDesignerModeTheTicketIsReadAndWrittenBack)
{
    Designer(true);
    WriteTicket(kTicket);
    {
        TicketFileManager ticket;
        EXPECT_TRUE(ticket.IsLoaded());
        EXPECT_TRUE(ticket.Exists());
        EXPECT_EQ(ticket.GetString("LoadMission"), "Pier3");
        // The number 3 comes back as text.
        EXPECT_EQ(ticket.GetString("Lives"), "3");
        EXPECT_EQ(ticket.GetString("Extra"), "") << "a block is no text";
        EXPECT_EQ(ticket.GetString("Missing"), "");
    }
    // Written back in the styled form, the same members and the designer's comment.
    const std::string saved = Ticket();
    EXPECT_EQ(saved.find("// the designer's next run"), 0u) << saved;
    // The space before the colon is not in kTicket, so finding it proves the file was written
    // anew.
    EXPECT_NE(saved.find("\"LoadMission\" : \"Pier3\""), std::string::npos) << saved;
    TicketFileManager again;
    EXPECT_EQ(again.GetString("LoadMission"), "Pier3");
}

TEST_F(TicketFileManagerTest, AMalformedTicketSurvivesIntactAndEveryKeyIsEmpty)
{
    Designer(true);
    // Cut off after a colon, a key without quotes, and no text at all.
    for (const char* text : {"{ \"LoadMission\": ", "{ LoadMission: \"Pier3\" }", ""})
    {
        WriteTicket(text);
        {
            TicketFileManager ticket;
            EXPECT_EQ(ticket.GetString("LoadMission"), "") << text;
        }
        EXPECT_EQ(Ticket(), text) << "not replaced by the value that did not parse";
    }
    EXPECT_TRUE(Logged("Couldn't open Game ticket file")) << GameTestKit::Log().text;
    // A ticket that is JSON but no object has no keys.
    WriteTicket("[ \"LoadMission\", \"Pier3\" ]");
    {
        TicketFileManager ticket;
        EXPECT_TRUE(ticket.IsLoaded());
        EXPECT_EQ(ticket.GetString("LoadMission"), "");
    }
    // Nested past the parser's limit: refused, not thrown.
    const std::string deep = std::string(10000, '[') + std::string(10000, ']');
    WriteTicket(deep);
    {
        TicketFileManager ticket;
        EXPECT_FALSE(ticket.IsLoaded());
    }
    EXPECT_EQ(Ticket(), deep);
}

TEST_F(TicketFileManagerTest, ADeletedTicketStaysDeleted)
{
    Designer(true);
    WriteTicket(kTicket);
    {
        TicketFileManager ticket;
        EXPECT_TRUE(ticket.Delete());
        EXPECT_FALSE(ticket.Exists());
        EXPECT_FALSE(ticket.Delete()) << "nothing left to delete";
        // Delete removes the file but leaves the parsed values in memory, and the destructor must
        // not write them out again.
        EXPECT_EQ(ticket.GetString("LoadMission"), "Pier3") << "the keys read stay";
    }
    EXPECT_FALSE(TicketExists());
    {
        TicketFileManager none;
        EXPECT_FALSE(none.IsLoaded());
    }
    EXPECT_FALSE(TicketExists()) << "no ticket is made where there was none";
}

TEST_F(TicketFileManagerTest, ASlowParseAndAFailedSaveAreReported)
{
    Designer(true);
    WriteTicket(kTicket);
    s_clock = 0.0f;
    HuxHelp::SetEngineClock(&SlowClock);
    {
        TicketFileManager ticket;
        // The parse is over once the constructor returns, so the fake clock is needed no longer.
        HuxHelp::SetEngineClock(nullptr);
        EXPECT_TRUE(ticket.IsLoaded());
        // The ticket's name cannot be written: a folder stands there now.
        std::filesystem::remove(folder.path + "/GameTicket.txt");
        // The parse succeeded, so the destructor does try to save, and fails on the folder.
        std::filesystem::create_directory(folder.path + "/GameTicket.txt");
    }
    HuxHelp::SetEngineClock(nullptr);
    // The two reads are 0.25 s apart, reported as 250 ms.
    EXPECT_TRUE(Logged("Slow parse of [GameTicket.txt] 250.000000ms in ")) << GameTestKit::Log().text;
    EXPECT_TRUE(Logged("TicketFileManager.cpp"));
    EXPECT_TRUE(Logged("TicketFileManager::Destructor : Unable to save GameTicket.txt"));
}

TEST_F(TicketFileManagerTest, AFailedSaveLeavesTheTicketAsItWas)
{
    Designer(true);
    WriteTicket(kTicket);
    {
        TicketFileManager ticket;
        EXPECT_TRUE(ticket.IsLoaded());
        // Nothing can be written beside the ticket: a folder stands where the save is staged.
        std::filesystem::create_directory(folder.path + "/GameTicket.txt.tmp");
    }
    EXPECT_TRUE(Logged("TicketFileManager::Destructor : Unable to save GameTicket.txt"));
    // Still the unstyled text, so the failed save did not touch the ticket.
    EXPECT_EQ(Ticket(), kTicket);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path + "/GameTicket.txt.tmp"));
}

// The engine clock counts seconds since start-up; after 97 days a float holds whole seconds only.
TEST_F(TicketFileManagerTest, AParseIsTimedRightAfterDaysOfUptime)
{
    Designer(true);
    WriteTicket(kTicket);
    struct Case
    {
        double start;
        double end;
        bool reported;
    };
    // 8388608 is 2 to the 23rd, where neighbouring floats are 1 apart. In float the first pair
    // would round to 8388608 and 8388609, a false second; the second pair would both round to
    // 8388608 and the slow parse would go unseen.
    const Case cases[] = {
        {8388608.4995, 8388608.5005, false}, // 1 ms
        {8388608.1, 8388608.25, true},       // 150 ms
    };
    for (const Case& c : cases)
    {
        GameTestKit::Log().text.clear();
        s_parseTimes[0] = c.start;
        s_parseTimes[1] = c.end;
        s_clockReads = 0;
        HuxHelp::SetEngineClock(&ParseClock);
        {
            TicketFileManager ticket;
            HuxHelp::SetEngineClock(nullptr);
            EXPECT_TRUE(ticket.IsLoaded());
        }
        HuxHelp::SetEngineClock(nullptr);
        EXPECT_EQ(Logged("Slow parse of"), c.reported) << c.start << "\n" << GameTestKit::Log().text;
        if (c.reported)
        {
            // Only the leading digits are compared: at this size a double is good to about a
            // millionth of a millisecond, which can show in the last printed digit.
            EXPECT_TRUE(Logged("Slow parse of [GameTicket.txt] 150.0")) << GameTestKit::Log().text;
        }
    }
}
