// The "Display Message" action on the round's commentary: the priority line (the queue left as
// it is) or the queue (emptied first when asked), the text translated when asked, and the
// argument keeping the text id it was given, so the written script still names the text.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../Match/Harness/MatchHarness.h"
#include "ScriptFunctionKit.h"
#include "../Gui/GuiTableWriter.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Render/CommentaryMan.h"

using namespace ScriptFunctionKit;

namespace
{
// The test's language table, loaded from a file as the game loads its own.
struct Tables : GuiTableWriter::LoadedTexts
{
    Tables() : LoadedTexts(GuiTableWriter::Texts{{"Mission.Hint", "Blow up the barrel"}}) {}
};

const char* Flag(bool on)
{
    return on ? "true" : "false";
}

TEST(ES_DisplayCommentaryMessageTest, TheTextGoesToThePriorityLineOrTheQueueAndTheArgumentKeepsItsId)
{
    struct Case
    {
        bool localise, priority, flush;
        std::vector<std::string> priorityLines;
        std::vector<std::string> queue;
    };
    const Case cases[] = {
        {false, false, false, {}, {"Earlier 2", "Mission.Hint 4.5"}},
        {true, false, false, {}, {"Earlier 2", "Blow up the barrel 4.5", "Blow up the barrel 4.5"}},
        {false, false, true, {}, {"Mission.Hint 4.5"}},
        {false, true, false, {"Mission.Hint, 0, 4.5"}, {"Earlier 2"}},
        {true, true, true, {"Blow up the barrel, 0, 4.5", "Blow up the barrel, 0, 4.5"}, {"Earlier 2"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("localise ") + Flag(c.localise) + " priority " + Flag(c.priority) + " flush " +
                     Flag(c.flush));
        MatchHarness::Harness harness;
        Tables tables;
        CommentaryMan* commentary = harness.commentary.Get();
        commentary->AddMessageWithTime("Earlier", false, 2.0f);
        MatchHarness::ClearLog();
        const std::vector<Arg> args = {{"Message", "XString", "\"Mission.Hint\""},
                                       {"Delay", "float32", "4.5"},
                                       {"LocaliseMessage", "bool", Flag(c.localise)},
                                       {"FlushQueue", "bool", Flag(c.flush)},
                                       {"IsAPrirorityMessage", "bool", Flag(c.priority)}};
        auto action = Make(ES_AvatarRegistrySystem::kType_Actor, 3, args);
        ASSERT_TRUE(action->Run());
        // A second run of a translated text translates the id again, not the translation.
        if (c.localise)
        {
            ASSERT_TRUE(action->Run());
        }
        std::vector<std::string> priority;
        for (const std::string& line : MatchHarness::LinesWith("CommentaryMan.SetPriorityMessage("))
            priority.push_back(line.substr(line.find('(') + 1, line.rfind(')') - line.find('(') - 1));
        EXPECT_EQ(priority, c.priorityLines);
        std::vector<std::string> queue;
        while (commentary->HasMessages())
        {
            const CommentaryMan::Message m = commentary->TakeMessage();
            queue.push_back(std::string(static_cast<const char*>(m.text)) + " " + Number(m.time));
        }
        EXPECT_EQ(queue, c.queue);
        // The written script names the text, not this language's translation of it.
        std::unique_ptr<ES_BaseFunction> reread = Make(ES_AvatarRegistrySystem::kType_Actor, 3);
        Read(*reread, Write(*action));
        EXPECT_EQ(Show(reread->GetArguments()[0]), "\"Mission.Hint\"");
    }
}
} // namespace
