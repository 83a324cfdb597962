/*
 * Exercises the display manager's table of numbered displays and the single current display it
 * keeps. The tests share one manager instance, which the fixture resets before and after each of
 * them. Displays are created on the heap and handed to the manager, which answers with an id, or 0
 * when it did not register them. Get, Select, Release and MakeCurrent then move the current
 * display, and what each may do depends on which one is current, so the order of calls within a
 * test matters. Failures are checked twice: by the returned value and by the exact text in the
 * captured error log.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HUX/src/XRender/scenescript/SceneScriptTestKit.h"
#include "XRender/display/XDisplayLogical.h"
#include "XRender/display/XDisplayManager.h"
#include "XRender/display/XMetalDisplay.h"
#include "XRender/scenescript/SceneDisplays.h"

using SceneScriptTest::RenderLogCapture;

namespace
{
// A physical display whose initialisation answers what the test says.
class TestDisplay final : public XDisplayBase
{
public:
    // An answer of 0 means the initialisation succeeded; another value, such as the 5 used below,
    // makes the manager's Create fail.
    explicit TestDisplay(int32_t answer = 0) : m_answer(answer) {}
    int32_t Initialise(uint32_t, void*, uint32_t) override { return m_answer; }
    bool OwnsDevice() const override { return true; }
    // Answers itself, so a search for the device that starts at a logical display ends here.
    XDisplayBase* GetDeviceDisplay() override { return this; }
    XDisplayContext* GetContext() override { return &m_context; }
    // Counts the frames, which shows whether a logical display passed its BeginFrame on.
    void BeginFrame() override { ++frames; }
    int frames = 0;

private:
    int32_t m_answer;
    XMetalDisplayContext m_context;
};

// Reset runs on both sides of a test because the manager outlives it: displays left behind would
// shift the ids that the next test expects to start at 1.
class XDisplayManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { manager->Reset(); }
    void TearDown() override { manager->Reset(); }

    // Registers a Metal display and returns its id, or 0 on failure. Names need not be unique: the
    // test of the full table registers 99 displays under the default name.
    uint32_t AddPhysical(const char* name = "HuxManualDisplay")
    {
        XMetalDisplay* display = new XMetalDisplay;
        display->Reset();
        return manager->Create(display, name, nullptr);
    }

    // Registers a logical display under a parent given by name. A null or empty parent name picks
    // the first display, as FindByName does.
    uint32_t AddLogical(const char* name, const char* parent)
    {
        XDisplayLogical* display = new XDisplayLogical;
        display->Reset();
        return manager->AddDisplay(display, name, parent);
    }

    XDisplayManager* manager = XDisplayManager::GetInstance();
};

// The renderer's error log without its channel prefix.
std::string Reports(RenderLogCapture& log)
{
    std::string text = log.Errors();
    const std::string prefix = "XRender    | ";
    // Erasing moves the rest of the text to the left, so the search goes on from the same
    // position.
    for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at))
        text.erase(at, prefix.size());
    return text;
}

// Compares representations instead of values, which tells 0.0 from -0.0 where == would not.
bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}
} // namespace

TEST_F(XDisplayManagerTest, IdsRunFromOneTo99AndAFullTableIsReported)
{
    RenderLogCapture log;
    for (uint32_t expected = 1; expected <= 99; ++expected)
        ASSERT_EQ(AddPhysical(), expected);
    EXPECT_EQ(Reports(log), "");
    // Physical and logical displays draw ids from the same table, so once 99 are taken both kinds
    // get 0 and each attempt writes its own report.
    EXPECT_EQ(AddPhysical(), 0u);
    EXPECT_EQ(AddLogical("Late", ""), 0u);
    EXPECT_EQ(Reports(log), "XDisplayManager --> Display Cannot Initialise --> ID List is Full\n"
                            "XDisplayManager --> Display Cannot Initialise --> ID List is Full\n");
    // Reset deletes them all and the ids start again.
    manager->Reset();
    EXPECT_EQ(manager->GetUsedCount(), 0u);
    EXPECT_EQ(AddPhysical(), 1u);
}

TEST_F(XDisplayManagerTest, EachRegistrationFailureIsReportedAndKeepsNoId)
{
    RenderLogCapture log;
    // A locked allocator hands out no id even though the table is empty, which is reported
    // differently from a full table.
    manager->GetIdAllocator().SetLocked(true);
    EXPECT_EQ(AddPhysical(), 0u);
    manager->GetIdAllocator().SetLocked(false);
    EXPECT_EQ(manager->Create(new TestDisplay(5), "Broken", nullptr), 0u);
    EXPECT_EQ(Reports(log), "XDisplayManager --> Display Cannot Initialise --> Cannot get a Unique ID\n"
                            "XDisplayManager::Create --> Problem Initialise Display [Broken]\n");
    EXPECT_EQ(manager->FindByName("Broken"), nullptr) << "a display that failed is not kept";
    EXPECT_EQ(AddPhysical(), 1u) << "the failed display's id is free again";
}

TEST_F(XDisplayManagerTest, TheMetalDisplayRefusesIdZero)
{
    RenderLogCapture log;
    // This display lives on the stack and is never given to the manager, whose Reset would delete
    // it.
    XMetalDisplay display;
    display.Reset();
    EXPECT_EQ(display.Initialise(0, nullptr, 0), 3);
    EXPECT_EQ(display.GetFlags() & XDisplayBase::kFlag_Initialised, 0);
    EXPECT_EQ(Reports(log), "XMetalDisplay::Initialise --> Invalid Display ID when initialising\n");
    // The refusal leaves the display usable: the same object initialises with a valid id.
    EXPECT_EQ(display.Initialise(4, nullptr, 0), 0);
    EXPECT_EQ(display.GetId(), 4u);
    EXPECT_NE(display.GetFlags() & XDisplayBase::kFlag_Initialised, 0);
}

TEST_F(XDisplayManagerTest, GetMakesADisplayCurrentOnlyWhenNoneIs)
{
    ASSERT_EQ(AddPhysical(), 1u);
    ASSERT_EQ(AddPhysical(), 2u);
    RenderLogCapture log;
    struct Case
    {
        uint32_t id;
        int32_t answer;
        // The rows build on each other, since the display made current by one row stays current
        // for the next. Id 0 is refused without a report, while 7 is reported. Id 5 is not
        // registered either, but display 1 is current by then, so the answer is kGet_OtherCurrent
        // and nothing is logged.
        uint32_t current; // 0: none
    } const cases[] = {
        {0, XDisplayManager::kGet_NoDisplay, 0},    {7, XDisplayManager::kGet_NoDisplay, 0},
        {1, XDisplayManager::kGet_Current, 1},      {2, XDisplayManager::kGet_OtherCurrent, 1},
        {5, XDisplayManager::kGet_OtherCurrent, 1}, {1, XDisplayManager::kGet_Current, 1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(manager->Get(c.id), c.answer) << "id " << c.id;
        EXPECT_EQ(manager->GetCurrent() != nullptr ? manager->GetCurrent()->GetId() : 0u, c.current)
            << "id " << c.id;
    }
    EXPECT_EQ(Reports(log), "XDisplayManager::Get --> Cannot GET display using ID [7]\n");
}

TEST_F(XDisplayManagerTest, ALogicalDisplayIsSelectedUnderItsParentAndReleasedBackToIt)
{
    ASSERT_EQ(AddPhysical(), 1u);
    const uint32_t destruction = AddLogical("Destruction", "HuxManualDisplay");
    ASSERT_EQ(destruction, 2u);
    EXPECT_FALSE(manager->Select(destruction)) << "its parent is not current";
    // Releasing while nothing is current is allowed and changes nothing.
    manager->Release();
    EXPECT_EQ(manager->GetCurrent(), nullptr);
    ASSERT_EQ(manager->Get(1), 0);
    manager->Release();
    EXPECT_EQ(manager->GetCurrent()->GetId(), 1u) << "releasing a physical display changes nothing";
    // Display 1, the parent, is current by now, which is what the first Select lacked.
    EXPECT_TRUE(manager->Select(destruction));
    EXPECT_EQ(manager->GetCurrent()->GetId(), destruction);
    EXPECT_FALSE(manager->Select(1)) << "only logical displays are selected";
    manager->Release();
    EXPECT_EQ(manager->GetCurrent()->GetId(), 1u);
}

TEST_F(XDisplayManagerTest, MakeCurrentStepsBackFromLogicalDisplaysAndReportsWhatItCannotDo)
{
    ASSERT_EQ(AddPhysical(), 1u);
    ASSERT_EQ(AddPhysical(), 2u);
    const uint32_t logical = AddLogical("Destruction", "");
    ASSERT_EQ(manager->Get(1), 0);
    ASSERT_TRUE(manager->Select(logical));
    // Get alone never gets there: it answers 10 while the logical display is current.
    EXPECT_EQ(manager->Get(1), XDisplayManager::kGet_OtherCurrent);
    // MakeCurrent releases the logical display back to its parent, display 1, and so reaches a
    // display that Get refused.
    EXPECT_EQ(manager->MakeCurrent(1), XDisplayManager::kGet_Current);
    EXPECT_EQ(manager->GetCurrent()->GetId(), 1u);

    RenderLogCapture log;
    // Releasing cannot step past a physical display, so display 2 is out of reach while display 1
    // is current.
    EXPECT_EQ(manager->MakeCurrent(2), XDisplayManager::kGet_OtherCurrent)
        << "a physical display stays current";
    EXPECT_EQ(manager->GetCurrent()->GetId(), 1u);
    // Clears both the table and the current display, so the next request gets as far as the
    // lookup. It then fails with two reports, one from Get and one from MakeCurrent.
    manager->Reset();
    EXPECT_EQ(manager->MakeCurrent(3), XDisplayManager::kGet_NoDisplay);
    EXPECT_EQ(Reports(log),
              "XDisplayManager::MakeCurrent --> Display [1] is current, cannot make display [2] current\n"
              "XDisplayManager::Get --> Cannot GET display using ID [3]\n"
              "XDisplayManager::MakeCurrent --> No display with ID [3]\n");
}

TEST_F(XDisplayManagerTest, NamesFindDisplaysAndTheEmptyNameFindsTheFirst)
{
    int32_t id = -7;
    EXPECT_FALSE(FindSceneDisplay("", &id)) << "no display yet";
    ASSERT_EQ(AddPhysical(), 1u);
    // A null parent name counts as the empty one, which the parent check below relies on.
    ASSERT_EQ(AddLogical("Destruction", nullptr), 2u);
    EXPECT_EQ(manager->FindByName(nullptr)->GetId(), 1u);
    EXPECT_EQ(manager->FindByName("")->GetId(), 1u);
    EXPECT_EQ(manager->FindByName("Destruction")->GetId(), 2u);
    EXPECT_EQ(manager->FindByName("destruction"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(static_cast<XDisplayLogical*>(manager->FindByName("Destruction"))->GetParent(),
              manager->FindByName(""));
    // Scene passes find displays through the manager.
    EXPECT_TRUE(FindSceneDisplay("Destruction", &id));
    EXPECT_EQ(id, 2);
    EXPECT_TRUE(FindSceneDisplay("", &id));
    EXPECT_EQ(id, 1);
}

TEST_F(XDisplayManagerTest, ResetGivesTheDefaultsAndANewSizeItsProjectionScale)
{
    TestDisplay display;
    display.Reset();
    EXPECT_STREQ(display.GetName(), "Default Display");
    EXPECT_EQ(display.GetWidth(), 100.0f);
    EXPECT_EQ(display.GetScale(), 1.0f);
    EXPECT_EQ(display.GetFlags(), XDisplayBase::kFlag_Changed);
    // Reset sets the scale to 1 and does not derive it from the default size of 100, which would
    // give 2 / 100 = 0.02.
    EXPECT_EQ(display.GetProjectionScale().m[0][0], 1.0f);
    EXPECT_EQ(display.GetProjectionScale().m[1][1], 1.0f);

    display.SetSize(800.0f, 600.0f);
    const XMatrix4f& p = display.GetProjectionScale();
    // The scale maps a width of 800 onto 2, the extent of clip space from -1 to 1. The height's
    // factor is negative, which turns the y axis over.
    EXPECT_TRUE(SameBits(p.m[0][0], 2.0f / 800.0f));
    EXPECT_TRUE(SameBits(p.m[0][0], 0.0025f));
    EXPECT_TRUE(SameBits(p.m[1][1], -2.0f / 600.0f));
    EXPECT_TRUE(SameBits(p.m[2][2], 1.0f));
    EXPECT_TRUE(SameBits(p.m[3][3], 1.0f));
    EXPECT_TRUE(SameBits(p.m[3][0], 0.0f));
    EXPECT_NE(display.GetFlags() & XDisplayBase::kFlag_Changed, 0);

    // The size it has already leaves the flags as they were.
    TestDisplay unchanged;
    unchanged.Reset();
    unchanged.SetSize(100.0f, 100.0f);
    // A recomputed scale would be 0.02 here, so the 1 left by Reset shows that setting an equal
    // size does nothing.
    EXPECT_EQ(unchanged.GetProjectionScale().m[0][0], 1.0f);

    // A logical display sizes its parent and has nothing of its own without one.
    XDisplayLogical logical;
    logical.Reset();
    EXPECT_EQ(logical.GetContext(), nullptr);
    EXPECT_EQ(logical.GetDeviceDisplay(), nullptr);
    // With no parent there is nothing to forward to and the call just returns. Only the call after
    // SetParent reaches the display, so its frame count ends at 1.
    logical.BeginFrame();
    logical.SetParent(&display);
    logical.SetSize(64.0f, 32.0f);
    EXPECT_EQ(display.GetWidth(), 64.0f);
    EXPECT_EQ(logical.GetDeviceDisplay(), &display);
    logical.BeginFrame();
    EXPECT_EQ(display.frames, 1);
}

TEST_F(XDisplayManagerTest, ALogicalDisplayNamedAsItsOwnParentIsRegisteredWithoutOne)
{
    ASSERT_EQ(AddPhysical(), 1u);
    RenderLogCapture log;
    const uint32_t id = AddLogical("Mirror", "Mirror");
    ASSERT_EQ(id, 2u);
    auto* mirror = static_cast<XDisplayLogical*>(manager->GetDisplay(id));
    EXPECT_EQ(mirror->GetParent(), nullptr);
    EXPECT_EQ(Reports(log),
              "XDisplayManager::AddDisplay --> Display [Mirror] cannot draw into itself; it has no parent\n");
    // Everything that forwards to the parent ends.
    EXPECT_EQ(manager->Get(id), XDisplayManager::kGet_Current);
    EXPECT_EQ(mirror->GetContext(), nullptr);
    EXPECT_EQ(mirror->SetSize(32.0f, 32.0f), 0);
    mirror->BeginFrame();
    mirror->Reset();
    // With no parent to go back to, releasing leaves no display current, and only then can display
    // 1 be taken.
    manager->Release();
    EXPECT_EQ(manager->GetCurrent(), nullptr);
    EXPECT_EQ(manager->MakeCurrent(1), XDisplayManager::kGet_Current);
}

TEST_F(XDisplayManagerTest, AParentThatDrawsIntoTheDisplayIsRefused)
{
    ASSERT_EQ(AddPhysical(), 1u);
    const uint32_t upper = AddLogical("Upper", "");
    const uint32_t lower = AddLogical("Lower", "Upper");
    auto* upperDisplay = static_cast<XDisplayLogical*>(manager->GetDisplay(upper));
    auto* lowerDisplay = static_cast<XDisplayLogical*>(manager->GetDisplay(lower));
    ASSERT_EQ(lowerDisplay->GetParent(), upperDisplay);
    // Lower already draws into Upper, so accepting it as Upper's parent would send every forwarded
    // call round in circles. A refusal returns false and keeps the old parent.
    EXPECT_FALSE(upperDisplay->SetParent(lowerDisplay)) << "a loop of two";
    EXPECT_FALSE(upperDisplay->SetParent(upperDisplay)) << "a loop of one";
    EXPECT_EQ(upperDisplay->GetParent(), manager->GetDisplay(1)) << "the parent stays";
    // Changing to a parent that closes no loop is accepted. The second call restores the chain of
    // Lower, Upper and display 1 that the end of the test needs.
    EXPECT_TRUE(lowerDisplay->SetParent(manager->GetDisplay(1)));
    EXPECT_TRUE(lowerDisplay->SetParent(upperDisplay));

    // The same display registered again would be deleted twice by Reset.
    RenderLogCapture log;
    const uint32_t used = manager->GetUsedCount();
    // The refusal comes before anything is altered: the report still uses the old name, and the
    // parent stays display 1 although "Lower" was asked for.
    EXPECT_EQ(manager->AddDisplay(upperDisplay, "Again", "Lower"), 0u);
    EXPECT_EQ(Reports(log),
              "XDisplayManager::AddDisplay --> Display [Upper] is registered already as ID [2]\n");
    EXPECT_EQ(manager->GetUsedCount(), used) << "no id taken";
    EXPECT_EQ(upperDisplay->GetParent(), manager->GetDisplay(1));

    // From the lowest, MakeCurrent climbs to the physical display.
    ASSERT_EQ(manager->Get(1), 0);
    // Each Select needs the display's parent to be current, so the chain is entered from the top
    // down. MakeCurrent then has two logical displays to release.
    ASSERT_TRUE(manager->Select(upper));
    ASSERT_TRUE(manager->Select(lower));
    EXPECT_EQ(manager->MakeCurrent(1), XDisplayManager::kGet_Current);
    EXPECT_EQ(manager->GetCurrent()->GetId(), 1u);
}
