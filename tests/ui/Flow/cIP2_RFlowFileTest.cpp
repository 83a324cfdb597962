// The flow file: which records become templates, the keys each class reads, and the messages of
// files that do not load.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "ui/Flow/FlowTestKit.h"
#include "ui/Flow/cIP2_RFlowException.h"
#include "ui/Flow/cIP2_RFlowQuestion.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Flow/cIP2_RFlowStart.h"
#include "ui/Items/cIP2_2DScene.h"

using namespace FlowTest;

namespace
{
// Builds small flow files as text, loads them through a Kit and checks the templates, the log and
// the items then shown. Loading makes one template per usable record; Navigate puts an item on the
// active list, and a frame asks a waiting question and moves on to where its answer leads.
// Questions find their function by way of a callback record, so tests create the record, then
// register the function under the record's global index, before any frame asks. The callbacks'
// answers come from file-level counters that each test sets first.
typedef std::vector<std::string> Texts;
}

TEST(cIP2_RFlowFileTest, AVersionAbove1IsRefusedAnd1Loads)
{
    Kit kit;
    EXPECT_TRUE(kit.Start({Item(Id(kScene, 1), "\"m_Name\": \"A\"")}, "1.0"));
    EXPECT_TRUE(kit.flow.IsInitialised());
    ASSERT_NE(kit.flow.FindFlowItem(Id(kScene, 1)), nullptr);

    // A new Kit has its own folder, log and flow system, so nothing from the file that loaded can
    // hide the refusal.
    Kit newer;
    EXPECT_FALSE(newer.Start({Item(Id(kScene, 1), "")}, "1.01"));
    EXPECT_FALSE(newer.flow.IsInitialised());
    // A refusal logs two lines in this order: the reason, then the general failure from
    // Initialise.
    EXPECT_EQ(newer.log.Lines(),
              (Texts{UiLogCapture::Warning("UISystem --> Scenefile is too new for this Game [" + newer.FlowPath() + "]"),
                     UiLogCapture::Warning("cIP2_RFlowSystem::Initialise --> Problem loading the Realtime Flow System")}));

    Kit missing;
    EXPECT_FALSE(missing.flow.Load(missing.FlowPath().c_str()));
    EXPECT_TRUE(missing.log.Has("UISystem --> Bad filename for loading a scene [" + missing.FlowPath() + "]"));
}

// The version is read as a float: a hair above 1.0 that a float cannot hold is 1.0.
TEST(cIP2_RFlowFileTest, TheVersionIsComparedAsAFloat)
{
    // Floats just above 1 are about 0.00000012 apart. 1.00000001 is nearer to 1 and rounds down to
    // it, while 1.0000001 rounds up to the next float and is too new. There is no lower limit, so
    // -3 loads.
    const struct
    {
        const char* version;
        bool loads;
    } cases[] = {{"1.00000001", true}, {"1.0000001", false}, {"1", true}, {"-3", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.version);
        Kit kit;
        EXPECT_EQ(kit.Start({}, c.version), c.loads);
    }
}

// A file cut short or empty does not load and says why; an empty object loads no items.
TEST(cIP2_RFlowFileTest, ATruncatedOrEmptyFileIsRefused)
{
    const std::string whole = FlowFile({Item(Id(kStart, 1), "", {Link(1, 0, Id(kScene, 2))})});
    const struct
    {
        const char* what;
        std::string text;
        bool loads;
    } cases[] = {
        {"cut in half", whole.substr(0, whole.size() / 2), false},
        {"empty", "", false},
        {"an empty object", "{}", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Kit kit;
        kit.folder.Write("system/ui_system_mobile.flw", c.text);
        EXPECT_EQ(kit.flow.Load(kit.FlowPath().c_str()), c.loads);
        EXPECT_EQ(kit.flow.IsInitialised(), c.loads);
        // The general warning must appear exactly when the load fails, so the expectation is the
        // opposite of the answer.
        EXPECT_EQ(kit.log.Has("cIP2_RFlowSystem::Initialise --> Problem loading the Realtime Flow System"), !c.loads);
        EXPECT_TRUE(kit.flow.GetNavigation().GetActive().empty());
        // A frame must also run with nothing loaded and nothing active; the test passes if it
        // returns.
        kit.Frame();
    }
}

TEST(cIP2_RFlowFileTest, RecordsThatMakeNoItemAreSkippedAndTheRestKeepTheirIndex)
{
    Kit kit;
    // Five of the seven records make no item, but only two warnings are logged, so a skipped
    // record is not always reported. Index 4096 is one past the last usable one.
    ASSERT_TRUE(kit.Start({Item(Id(kScene, 1), ""), "{}", Item(Id(kLink, 3), ""), Item(Id(kPlug, 4), ""),
                           Item(Id(kScene, 4096), ""), Item(Id(kScene, 1), "\"m_Name\": \"again\""),
                           Item(Id(kQuestion, 4095), "")}));
    EXPECT_NE(kit.flow.FindFlowItem(Id(kScene, 1)), nullptr);
    EXPECT_EQ(kit.flow.FindFlowItem(Id(kScene, 1))->GetName(), "") << "a taken index makes no second item";
    EXPECT_EQ(kit.flow.FindFlowItem(Id(kLink, 3)), nullptr);
    EXPECT_EQ(kit.flow.FindFlowItem(Id(kPlug, 4)), nullptr);
    EXPECT_NE(kit.flow.FindFlowItem(Id(kQuestion, 4095)), nullptr) << "the last usable index";
    EXPECT_EQ(kit.log.Lines(), (Texts{UiLogCapture::Warning("Cannot Create Flow Item --> Unkown Type"),
                                      UiLogCapture::Warning("Cannot Create Flow Item --> Unkown Type")}));
    // Checks the scene indices between the two kept items, to show that no record was moved to
    // another free index.
    for (uint32_t index = 2; index < 4095; ++index)
        EXPECT_EQ(kit.flow.FindFlowItem(Id(kScene, index)), nullptr) << index;
}

// A number past 32 bits is none, not its low bits: 2^32 plus an item's id creates no item, and
// a link so numbered leads nowhere through no plug of that number.
TEST(cIP2_RFlowFileTest, NumbersPast32BitsAreNotTheirLowBits)
{
    // Widened before the shift, because shifting a 32-bit number by 32 is undefined. Adding it
    // leaves the low 32 bits as they were, so a reader that cuts numbers short would see a valid
    // id.
    const uint64_t wrap = uint64_t(1) << 32;
    Kit kit;
    const std::string link = "{\"m_id\": " + std::to_string(Id(kLink, 1)) + ", \"m_LinkIndex\": " +
                             std::to_string(wrap + 1) + ", \"m_Plug\": {\"m_ConnectedToID\": " +
                             std::to_string(wrap + Id(kScene, 3)) + "}}";
    ASSERT_TRUE(kit.Start({
        "{\"m_id\": " + std::to_string(wrap + Id(kScene, 2)) + "}",
        Item(Id(kScene, 3), "\"m_BGSceneID\": " + std::to_string(wrap + Id(kScene, 3)) + ", \"m_GlobalCallbackID\": -1",
             {link}),
    }));
    EXPECT_EQ(kit.flow.FindFlowItem(Id(kScene, 2)), nullptr);
    const auto* scene = static_cast<const cIP2_RFlowScene*>(kit.flow.FindFlowItem(Id(kScene, 3)));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->m_BGSceneID, 0u);
    EXPECT_EQ(scene->m_GlobalCallbackID, 0u) << "a negative number is none too";
    // The link itself is kept. Only its numbers are lost, so it cannot be found by index 1 and its
    // target is 0.
    ASSERT_EQ(scene->GetLinks().size(), 1u);
    EXPECT_EQ(scene->FindLinkByIndex(1), nullptr);
    EXPECT_EQ(scene->GetLinks()[0]->m_ConnectedToID, 0u);
}

TEST(cIP2_RFlowFileTest, KeysReadWithTheFilesDefaultsNotTheResetOnes)
{
    Kit kit;
    ASSERT_TRUE(kit.Start({
        Item(Id(kScene, 1), "\"m_Name\": \"Plain\", \"m_bIsDialog\": true, \"m_bDeletable\": 1"),
        Item(Id(kException, 2), ""),
        Item(Id(kException, 3), "\"m_DialogIndex\": null"),
        Item(Id(kException, 4), "\"m_DialogIndex\": \"x\""),
        Item(Id(kException, 5), "\"m_DialogIndex\": 2"),
        Item(Id(kStart, 6), "", {Link(1, 0, Id(kScene, 1))}),
    }));
    const cIP2_RFlowBase* plain = kit.flow.FindFlowItem(Id(kScene, 1));
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->IsReturnable()) << "missing reads false, though Reset makes it true";
    EXPECT_FALSE(plain->IsAllowReentry());
    EXPECT_TRUE(plain->IsDialog());
    EXPECT_FALSE(plain->IsDeletable()) << "only the literal true";
    // In order: missing, null, a text and a number. Missing and null both give the default of -1,
    // while a text gives 0, which is a different value from "none given".
    const int32_t expected[] = {-1, -1, 0, 2};
    for (uint32_t i = 0; i < 4; ++i)
    {
        const auto* exception = static_cast<const cIP2_RFlowException*>(kit.flow.FindFlowItem(Id(kException, 2 + i)));
        ASSERT_NE(exception, nullptr);
        EXPECT_EQ(exception->m_DialogIndex, expected[i]) << i;
    }
    ASSERT_NE(kit.flow.GetStartItem(), nullptr);
    EXPECT_EQ(kit.flow.GetStartItem()->GetID(), Id(kStart, 6));
}

TEST(cIP2_RFlowFileTest, CountsWalkOnlyTheMembersPresent)
{
    Kit kit;
    // The only item is named "7" and its only link "3", each under a count of four thousand
    // million. A loop from 0 to the count would take far too long, and one that stopped at the
    // first gap would find nothing.
    const std::string list = "{\"system\": {\"version\": 1.0, \"loopMax\": 4000000000}, \"list\": {\"7\": " +
                             Item(Id(kScene, 1), "\"linkLoopMax\": 4000000000, \"links\": {\"3\": " +
                                                     Link(2, 0, Id(kScene, 1)) + "}") +
                             "}}";
    kit.folder.Write("system/ui_system_mobile.flw", list);
    ASSERT_TRUE(kit.flow.Load(kit.FlowPath().c_str()));
    const cIP2_RFlowBase* item = kit.flow.FindFlowItem(Id(kScene, 1));
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->GetLinks().size(), 1u);
    EXPECT_EQ(item->GetLinks()[0]->m_ConnectedToID, Id(kScene, 1));
}

namespace
{
// What the question callback below answers. A plain answer picks the link with that index;
// kStep_Wait keeps the question open instead.
uint32_t s_answer = 0;
uint32_t Answers(int32_t*, cIP2_RFlowBase*)
{
    return s_answer;
}
} // namespace

TEST(cIP2_RFlowFileTest, AQuestionAnsweringAResultWithoutALinkFollowsLinkZero)
{
    Kit kit;
    cIP2_CallbackRegistry& registry = kit.ui.GetCallbackRegistry();
    // Kind 1, local index 3, global index 30. Kind 1 belongs to type 11001, so the flow file names
    // this record as Id(11001, 3), while the function is registered under 30.
    ASSERT_NE(registry.CreateRecord(1, 3, 30), nullptr);
    ASSERT_TRUE(kit.ui.GetCallbacks().RegisterCallback(30u, reinterpret_cast<cIP2_CallbackFunc>(&Answers)));
    kit.Scene("zero.json");
    kit.Scene("one.json");
    ASSERT_TRUE(kit.Start({
        Item(Id(kQuestion, 1), "\"m_QuestionID\": " + std::to_string(Id(11001, 3)),
             {Link(1, 0, Id(kScene, 2)), Link(2, 1, Id(kScene, 3))}),
        Item(Id(kScene, 2), SceneKeys("zero.json", "\"m_Name\": \"Zero\"")),
        Item(Id(kScene, 3), SceneKeys("one.json", "\"m_Name\": \"One\"")),
    }));
    cIP2_RFlowBase* question = kit.flow.FindFlowItem(Id(kQuestion, 1));
    // The links answer to 0 and 1, so 5 matches neither and the question falls back to link 0.
    s_answer = 5;
    kit.flow.Navigate(question, nullptr, 0);
    // Navigate only shows the question; it is asked, and its target shown, during the frame.
    kit.Frame();
    EXPECT_TRUE(kit.flow.GetNavigation().IsSceneShown("Zero"));
    EXPECT_FALSE(kit.flow.GetNavigation().IsSceneShown("One"));
    for (const auto& entry : kit.flow.GetNavigation().GetActive())
        EXPECT_FALSE(entry->IsQuestion()) << "a question is deleted once it answered";

    s_answer = 1;
    int32_t code = 0;
    // Asks the template directly, without navigation. The return value is the item to go to, and
    // the code says what happens to the question itself: delete it now.
    EXPECT_EQ(static_cast<cIP2_RFlowQuestion*>(question)->Evaluate(&code), kit.flow.FindFlowItem(Id(kScene, 3)));
    EXPECT_EQ(code, cIP2_RFlowBase::kStep_DeleteNow);
    s_answer = cIP2_RFlowBase::kStep_Wait;
    // While it waits, the question returns itself, so the caller stays where it is.
    EXPECT_EQ(static_cast<cIP2_RFlowQuestion*>(question)->Evaluate(&code), question);
    EXPECT_EQ(code, cIP2_RFlowBase::kStep_Wait);
}

TEST(cIP2_RFlowFileTest, ASceneFileNameThatLeavesTheMenuFolderIsRefused)
{
    Kit kit;
    // A file really exists under this name, so the refusal of the first row does not rest on the
    // file being absent.
    kit.folder.Write("x", "{\"scene\": {}}");
    kit.Scene("ok.json");
    ASSERT_TRUE(kit.Start({}));
    // Names that end in nothing or in dots are refused. Spaces around a name are dropped, and
    // "../" in front of a plain file name does no harm to the load.
    const struct
    {
        const char* name;
        bool loads;
    } rows[] = {
        {"../../x/", false}, {"..", false}, {"menus/.", false}, {"a\\..", false}, {"", false},
        {" ok.json ", true},   {"../ok.json", true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        cIP2_RFlowScene scene;
        scene.m_MenuFilename = row.name;
        kit.log.Clear();
        EXPECT_EQ(scene.Load(), row.loads);
        EXPECT_EQ(kit.log.Has("UISystem --> Bad filename for loading a scene [" + std::string(row.name) + "]"),
                  !row.loads);
    }
}

namespace
{
// The test zeroes it before each frame, so it holds the calls of one frame, not of the whole run.
int s_asked = 0;

// Answers link 0; past 50 calls in a row it waits, so a flow that would ask for ever stops.
uint32_t CountsAndFollowsZero(int32_t*, cIP2_RFlowBase*)
{
    return ++s_asked > 50 ? static_cast<uint32_t>(cIP2_RFlowBase::kStep_Wait) : 0u;
}
} // namespace

// Two questions that lead to each other: each frame asks once, the frame ends.
TEST(cIP2_RFlowFileTest, ACycleOfQuestionsAsksOnceAFrame)
{
    Kit kit;
    ASSERT_NE(kit.ui.GetCallbackRegistry().CreateRecord(1, 4, 31), nullptr);
    ASSERT_TRUE(kit.ui.GetCallbacks().RegisterCallback(31u, reinterpret_cast<cIP2_CallbackFunc>(&CountsAndFollowsZero)));
    // Both questions name the same callback record, so the one counter covers them together.
    const std::string asks = "\"m_QuestionID\": " + std::to_string(Id(11001, 4));
    ASSERT_TRUE(kit.Start({
        Item(Id(kQuestion, 1), asks, {Link(1, 0, Id(kQuestion, 2))}),
        Item(Id(kQuestion, 2), asks, {Link(1, 0, Id(kQuestion, 1))}),
    }));
    kit.flow.Navigate(kit.flow.FindFlowItem(Id(kQuestion, 1)), nullptr, 0);
    for (int frame = 1; frame <= 3; ++frame)
    {
        s_asked = 0;
        kit.Frame();
        EXPECT_EQ(s_asked, 1) << frame;
        // The question that answered is removed in the same frame that adds the next one, so the
        // list stays at one entry.
        ASSERT_EQ(kit.flow.GetNavigation().GetActive().size(), 1u);
        // The flow starts at question 1, so frame 1 ends on question 2, frame 2 on question 1 and
        // frame 3 on 2 again: frame % 2 + 1.
        EXPECT_EQ(kit.flow.GetNavigation().GetActive()[0]->GetID(), Id(kQuestion, frame % 2 + 1));
    }
}

// The data a question was shown with goes on to the item it leads to.
TEST(cIP2_RFlowFileTest, AQuestionHandsItsFlowDataToWhereItLeads)
{
    Kit kit;
    ASSERT_NE(kit.ui.GetCallbackRegistry().CreateRecord(1, 4, 31), nullptr);
    ASSERT_TRUE(kit.ui.GetCallbacks().RegisterCallback(31u, reinterpret_cast<cIP2_CallbackFunc>(&CountsAndFollowsZero)));
    kit.Scene("next.json");
    ASSERT_TRUE(kit.Start({
        Item(Id(kQuestion, 1), "\"m_QuestionID\": " + std::to_string(Id(11001, 4)), {Link(1, 0, Id(kScene, 2))}),
        Item(Id(kScene, 2), SceneKeys("next.json", "\"m_Name\": \"Next\"")),
    }));
    // Any id that is not zero would do: the test checks only that the same number arrives as the
    // next item's context.
    const uint32_t data = Id(12001, 7);
    kit.flow.Navigate(kit.flow.FindFlowItem(Id(kQuestion, 1)), nullptr, data);
    s_asked = 0;
    kit.Frame();
    ASSERT_EQ(kit.flow.GetNavigation().GetActive().size(), 1u);
    const cIP2_RFlowBase* next = kit.flow.GetNavigation().GetActive()[0].get();
    EXPECT_EQ(next->GetName(), "Next");
    EXPECT_EQ(next->GetContextID(), data);
}

namespace
{
int s_waits = 0;

// Waits while s_waits lasts, then answers link 0.
uint32_t WaitsThenFollowsZero(int32_t*, cIP2_RFlowBase*)
{
    // The value is compared before it is lowered. From 2, the first two calls wait, and the third
    // finds 0 and answers.
    return s_waits-- > 0 ? static_cast<uint32_t>(cIP2_RFlowBase::kStep_Wait) : 0u;
}
} // namespace

// A question left waiting outlives the screen whose item sent it there: when it answers, it
// no longer reads that item (ASan: a use after free).
TEST(cIP2_RFlowFileTest, AWaitingQuestionOutlivesTheScreenThatTriggeredIt)
{
    Kit kit;
    ASSERT_NE(kit.ui.GetCallbackRegistry().CreateRecord(1, 4, 31), nullptr);
    ASSERT_TRUE(kit.ui.GetCallbacks().RegisterCallback(31u, reinterpret_cast<cIP2_CallbackFunc>(&WaitsThenFollowsZero)));
    kit.Scene("a.json");
    kit.Scene("next.json");
    ASSERT_TRUE(kit.Start({
        Item(Id(kScene, 1), "\"m_MenuFilename\": \"a.json\", \"m_Name\": \"A\""),
        Item(Id(kQuestion, 2), "\"m_QuestionID\": " + std::to_string(Id(11001, 4)), {Link(1, 0, Id(kScene, 3))}),
        Item(Id(kScene, 3), SceneKeys("next.json", "\"m_Name\": \"Next\", \"m_bIsDialog\": true")),
    }));
    // The returned item belongs to the active list. Once the frames below have removed it the
    // pointer is dangling, so it is not used after the loop.
    cIP2_RFlowBase* a = kit.flow.Navigate(kit.flow.FindFlowItem(Id(kScene, 1)), nullptr, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->GetScene(), nullptr);
    // What an exit of A's item to the question does: A is to go, the question has the item.
    a->SetDeletable(true);
    s_waits = 2;
    // The item that triggers the question is part of A's scene and goes when A goes, while the
    // question is still waiting.
    kit.flow.Navigate(kit.flow.FindFlowItem(Id(kQuestion, 2)), a->GetScene()->GetRoot(), 0);
    // Two frames wait and the third answers; the fourth lets one more frame run after the change.
    for (int frame = 0; frame < 4; ++frame)
        kit.Frame();
    EXPECT_TRUE(kit.flow.GetNavigation().IsSceneShown("Next"));
    for (const auto& entry : kit.flow.GetNavigation().GetActive())
        EXPECT_FALSE(entry->IsQuestion());
}

// A shown scene is a copy of its template: its links keep the ids the file gives them, whatever
// their place in the list, so that an exit naming one still finds it.
TEST(cIP2_RFlowFileTest, ACopiedSceneKeepsItsLinksIds)
{
    cIP2_RFlowScene scene;
    // The second link has id index 11 but stands in place 2, so a copy that numbered links by
    // place would give it a different id.
    const struct
    {
        uint32_t index;
        uint32_t id;
        uint32_t to;
    } links[] = {{1, 10004u << 16 | 1u, 111u}, {11, 10004u << 16 | 11u, 222u}};
    for (const auto& link : links)
        scene.AddLink("link", link.index, link.to)->SetID(link.id);
    // Clone hands over a new object that the caller must delete.
    std::unique_ptr<cIP2_RFlowBase> copy(scene.Clone());
    ASSERT_NE(copy, nullptr);
    for (const auto& link : links)
    {
        uint32_t to = 0;
        EXPECT_TRUE(copy->FindLinkByXID(link.id, &to)) << link.id;
        EXPECT_EQ(to, link.to) << link.id;
    }
    EXPECT_FALSE(copy->FindLinkByXID(10004u << 16 | 2u, nullptr)) << "no link is numbered by its place";
    // Links added to the copy afterwards never take a kept id.
    std::set<uint32_t> ids;
    for (const auto& link : links)
        ids.insert(link.id);
    // Twelve links are enough for a simple count up from 1 to run into both kept numbers, 1 and
    // 11. The set refuses an id it already holds, which shows up as false in the insert's second
    // value.
    for (uint32_t i = 0; i < 12; ++i)
    {
        cIP2_RFlowLink* added = copy->AddLink("added", 0, 0);
        ASSERT_NE(added, nullptr);
        EXPECT_TRUE(ids.insert(added->GetID()).second) << "id " << (added->GetID() & 0xFFFFu) << " given twice";
    }
}
