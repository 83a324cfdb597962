// The drop-down notices made by class id, as the game flow makes the service, over a small
// dialog record and a tick count the test moves: the panel built under "GuiOverlays" from the
// options, the queues taken by priority, the texts and parts the notice chooses, the three
// phases of a notice on the tick count, and a slide of no time.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "FrontEndTestKit.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Gui/FrontEnd/FeProgressBar.h"
#include "Skurls/Gui/FrontEnd/OverlayMan.h"
#include "Skurls/Gui/Items/GuiListItem.h"
#include "Skurls/Gui/Items/GuiMeshItem.h"
#include "Skurls/Gui/Items/GuiTextItem.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"

namespace
{
using namespace FrontEndTestKit;
using Children = std::vector<std::pair<std::string, Gui::Vector2>>;

constexpr uint32_t kShown = Gui::BaseItemImpl::kFlag_Visible;
// 0.51 x 576 + 50 and 0.48 x 576 - 50 for a box 100 high on the 1024 x 576 screen.
constexpr float kHiddenY = 0.51f * 576.0f + 50.0f;
constexpr float kShownY = 0.48f * 576.0f - 50.0f;

// The panel: its backing 100 high round the others, which stand inside it.
Children DialogParts(const std::string& bar, const std::string& title1)
{
    return {{MeshItem("BackingPanel", "Panel", 300.0f, 100.0f), {0.0f, 0.0f}},
            {MeshItem("Mesh", "", 60.0f, 60.0f), {-100.0f, 0.0f}},
            {title1, {0.0f, 20.0f}},
            {TextItem("Message1"), {0.0f, -5.0f}},
            {TextItem("Title2"), {0.0f, 15.0f}},
            {TextItem("Message2"), {0.0f, -10.0f}},
            {bar, {0.0f, -30.0f}}};
}

std::string StandardBar()
{
    return ProgressBar("ProgressBar", 0.5f, 1, {{MeshItem("Mesh", "Fill"), {}}, {TextItem("Text"), {}}});
}

std::string Dialog(const std::string& bar = StandardBar(), const std::string& title1 = TextItem("Title1"))
{
    Record r = Item("ListItemImpl", OverlayMan::kDialogName, 300.0f, 100.0f, 0);
    r.Bytes(ListPart(DialogParts(bar, title1)));
    return r.Body();
}

struct OverlayManTest : ItemTestKit::Items
{
    void SetUp() override
    {
        Items::SetUp();
        GameVars::Create();
        ticks.Set(1000);
        HuxRegisterClasses();
    }
    void TearDown() override
    {
        overlay.Reset();
        GameVars::Destroy();
        Items::TearDown();
    }

    void Make(const std::string& dialog = Dialog())
    {
        LoadRecords(dir, {{Gui::Hash(OverlayMan::kDialogName), RecordOf(dialog)},
                          {Gui::Hash(FeProgressBarImpl::kPumpRecord), PumpRecord()}});
        IXUnknown* made = HuxCreateInstance(&CLSID_OverlayMan);
        overlay = HuxPtr<OverlayMan>(made != nullptr ? dynamic_cast<OverlayMan*>(static_cast<IXSerializable*>(made))
                                                     : nullptr);
        ASSERT_TRUE(overlay);
        ASSERT_EQ(OverlayMan::GetInstance(), overlay.Get());
    }
    void Push(uint32_t priority, const char* title, float min = 0.0f, float max = 0.0f, const char* mesh = "")
    {
        OverlayVisual visual;
        visual.MeshName = mesh;
        visual.AnimationName = "Spin";
        overlay->Push(priority, title, (std::string(title) + ".Text").c_str(), visual, 0.5f, min, max);
    }
    void UpdateAt(uint32_t ms)
    {
        ticks.Set(ms);
        EXPECT_FLOAT_EQ(overlay->Update(0.0f), 1.0f / 60.0f);
    }
    Gui::BaseItemImpl* Part(const char* name) const
    {
        return static_cast<Gui::BaseItemImpl*>(overlay->GetDialog().FindChild(name).Get());
    }
    bool Shown(const char* name) const { return Part(name)->HasAnyFlag(kShown); }
    std::string Title() const { return overlay->GetCurrent() ? std::string(overlay->GetCurrent()->Title) : ""; }
    // The titles shown, in order, over updates every 16 ms for that long.
    std::vector<std::string> ShownOver(uint32_t from, uint32_t ms)
    {
        std::vector<std::string> titles;
        for (uint32_t t = from; t <= from + ms; t += 16)
        {
            UpdateAt(t);
            if (!Title().empty() && (titles.empty() || titles.back() != Title()))
                titles.push_back(Title());
        }
        return titles;
    }

    HandTicks ticks;
    HuxPtr<OverlayMan> overlay;
    // The texts items show stand in the table: it goes after the Gui and its items.
    std::optional<GuiTableWriter::LoadedTexts> texts;
};
} // namespace

TEST_F(OverlayManTest, ThePanelIsBuiltHiddenAboveTheScreenWithItsPartsShown)
{
    GameVars::SetUint("OverlayAnimationTime", 400);
    Make();
    const Gui::Handle& dialog = overlay->GetDialog();
    ASSERT_TRUE(dialog.IsValid());
    EXPECT_GE(Gui::GetOverlays()->IndexOf(static_cast<Gui::BaseItemImpl*>(dialog.Get())), 0);
    EXPECT_FALSE(dialog.HasAnyFlag(kShown | Gui::BaseItemImpl::kFlag_Enabled | Gui::BaseItemImpl::kFlag_Focusable));
    auto* list = static_cast<Gui::ListItemImpl*>(dialog.Get());
    for (Gui::BaseItemImpl* child : *list)
    {
        EXPECT_TRUE(child->HasAnyFlag(kShown));
        EXPECT_FALSE(child->HasAnyFlag(Gui::BaseItemImpl::kFlag_Enabled | Gui::BaseItemImpl::kFlag_Focusable));
    }
    EXPECT_FLOAT_EQ(overlay->GetHiddenPos().y, kHiddenY);
    EXPECT_FLOAT_EQ(overlay->GetShownPos().y, kShownY);
    EXPECT_EQ(overlay->GetDialogPosition().y, overlay->GetHiddenPos().y);
    EXPECT_EQ(overlay->GetDialogPosition().x, 0.0f);
}

TEST_F(OverlayManTest, DisabledItPushesNothingAndBuildsNothing)
{
    GameVars::SetBool("OverlaysEnabled", false);
    const int32_t before = Gui::GetOverlays()->GetItemCount();
    Make();
    EXPECT_FALSE(overlay->IsEnabled());
    EXPECT_FALSE(overlay->GetDialog().IsValid());
    EXPECT_EQ(Gui::GetOverlays()->GetItemCount(), before);
    Push(1, "T.One");
    UpdateAt(2000);
    EXPECT_EQ(overlay->GetQueueLength(1), 0u);
    EXPECT_EQ(overlay->GetCurrent(), nullptr);
}

TEST_F(OverlayManTest, HigherPrioritiesGoFirstAndEqualOnesKeepTheirOrder)
{
    Make();
    Push(0, "Zero");
    Push(2, "Two");
    Push(1, "One");
    Push(1, "OneAgain");
    Push(3, "Three");
    EXPECT_EQ(overlay->GetQueueLength(0) + overlay->GetQueueLength(1) + overlay->GetQueueLength(2), 4u)
        << "priority 3 is dropped";
    EXPECT_EQ(ShownOver(1000, 20000), (std::vector<std::string>{"Two", "One", "OneAgain", "Zero"}));
    EXPECT_EQ(overlay->GetCurrent(), nullptr) << "once every queue is empty";
}

TEST_F(OverlayManTest, ANoticeWithoutARangeShowsTheSecondPairAndNoBar)
{
    texts.emplace(GuiTableWriter::Texts{{"Plain", "Hello"}, {"Plain.Text", "World"}});
    Make();
    Push(1, "Plain", 2.0f, 2.0f);
    UpdateAt(1000);
    EXPECT_EQ(overlay->GetCurrent()->HasProgress, 0);
    EXPECT_TRUE(Shown("Title2"));
    EXPECT_TRUE(Shown("Message2"));
    EXPECT_FALSE(Shown("Title1"));
    EXPECT_FALSE(Shown("Message1"));
    EXPECT_FALSE(Shown("ProgressBar"));
    EXPECT_STREQ(static_cast<Gui::TextItemImpl*>(Part("Title2"))->GetText().CStr(), "Hello");
    EXPECT_STREQ(static_cast<Gui::TextItemImpl*>(Part("Message2"))->GetText().CStr(), "World");
}

TEST_F(OverlayManTest, ANoticeWithARangeShowsTheFirstPairAndFillsTheBarAtOnce)
{
    Make();
    Push(1, "Ranged", 0.0f, 2.0f);
    UpdateAt(1000);
    EXPECT_TRUE(Shown("Title1"));
    EXPECT_TRUE(Shown("Message1"));
    EXPECT_TRUE(Shown("ProgressBar"));
    EXPECT_FALSE(Shown("Title2"));
    EXPECT_FALSE(Shown("Message2"));
    auto* bar = static_cast<FeProgressBarImpl*>(Part("ProgressBar"));
    EXPECT_EQ(bar->GetMin(), 0.0f);
    EXPECT_EQ(bar->GetMax(), 2.0f);
    EXPECT_EQ(bar->GetShownFraction(), 0.25f);
}

// Parts of the right names and other kinds: a bar that is no progress bar is only shown and
// hidden, and a title that is no text item gets no text.
TEST_F(OverlayManTest, PartsOfAnotherKindAreOnlyShownOrPassedOver)
{
    Make(Dialog(MeshItem("ProgressBar", "Fill"), MeshItem("Title1", "Logo")));
    Push(1, "Ranged", 0.0f, 2.0f);
    UpdateAt(1000);
    EXPECT_TRUE(Shown("ProgressBar"));
    EXPECT_TRUE(Shown("Message1"));
    EXPECT_STREQ(static_cast<Gui::MeshItemImpl*>(Part("Title1"))->GetMeshName().CStr(), "Logo");
    Push(1, "Plain");
    ShownOver(1016, 5000);
    EXPECT_FALSE(Shown("ProgressBar"));
}

TEST_F(OverlayManTest, AnIconWithoutAMeshIsHidden)
{
    Make();
    Push(1, "Bare");
    UpdateAt(1000);
    EXPECT_FALSE(Shown("Mesh"));
    Push(1, "Iconic", 0.0f, 0.0f, "Cap");
    ShownOver(1016, 5000);
    ASSERT_EQ(Title(), "Iconic");
    auto* mesh = static_cast<Gui::MeshItemImpl*>(Part("Mesh"));
    EXPECT_TRUE(mesh->HasAnyFlag(kShown));
    EXPECT_STREQ(mesh->GetMeshName().CStr(), "Cap");
    EXPECT_STREQ(mesh->GetRequestedAnimation().CStr(), "Spin");
}

// 500 ms down, about 3000 ms shown, 500 ms up: each phase ends on the first update past its time.
TEST_F(OverlayManTest, ThePhasesEndOnTheFirstUpdatePastTheirTime)
{
    Make();
    Push(1, "Timed");
    UpdateAt(1000);
    ASSERT_EQ(Title(), "Timed");
    EXPECT_TRUE(overlay->GetDialog().HasAnyFlag(kShown));
    EXPECT_EQ(overlay->GetTargetPhase(), 1u);
    UpdateAt(1250);
    EXPECT_FLOAT_EQ(overlay->GetDialogPosition().y, (kHiddenY + kShownY) / 2) << "half way after half the time";
    UpdateAt(1500);
    EXPECT_EQ(overlay->GetPhase(), 0u) << "500 ms is not past 500 ms";
    UpdateAt(1501);
    EXPECT_EQ(overlay->GetPhase(), 1u);
    EXPECT_EQ(overlay->GetDialogPosition().y, overlay->GetShownPos().y) << "snapped";
    EXPECT_STREQ(static_cast<Gui::MeshItemImpl*>(Part("BackingPanel"))->GetRequestedAnimation().CStr(), "Go");
    UpdateAt(4501);
    EXPECT_EQ(overlay->GetTargetPhase(), 1u);
    UpdateAt(4502);
    EXPECT_EQ(overlay->GetTargetPhase(), 0u);
    UpdateAt(5002);
    EXPECT_EQ(overlay->GetPhase(), 1u);
    EXPECT_TRUE(overlay->GetDialog().HasAnyFlag(kShown));
    UpdateAt(5003);
    EXPECT_EQ(overlay->GetPhase(), 0u);
    EXPECT_FALSE(overlay->GetDialog().HasAnyFlag(kShown));
    EXPECT_EQ(overlay->GetDialogPosition().y, overlay->GetHiddenPos().y);
}

// The program's task manager runs its services by schedule, not by the kind-driven update.
TEST_F(OverlayManTest, TheScheduledUpdateOfTheProgramStepsThePanel)
{
    Make();
    EXPECT_NE(overlay->GetUpdateFlags() & kTaskUpdateFlag_Scheduled, 0u);
    Push(1, "Scheduled");
    ticks.Set(1000);
    EXPECT_FLOAT_EQ(overlay->UpdateScheduled(0.0f), 1.0f / 60.0f);
    EXPECT_EQ(Title(), "Scheduled");
    EXPECT_EQ(overlay->GetTargetPhase(), 1u);
}

TEST_F(OverlayManTest, ASlideOfNoTimeJumpsOnTheNextUpdate)
{
    GameVars::SetUint("OverlayAnimationTime", 0);
    GameVars::SetUint("OverlayVisibleTime", 100);
    Make();
    Push(1, "Jump");
    UpdateAt(1000);
    UpdateAt(1000);
    EXPECT_EQ(overlay->GetPhase(), 1u);
    EXPECT_EQ(overlay->GetDialogPosition().y, overlay->GetShownPos().y);
    UpdateAt(1101);
    UpdateAt(1101);
    EXPECT_EQ(overlay->GetPhase(), 0u);
    const Gui::Vector2 at = overlay->GetDialogPosition();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
    EXPECT_EQ(at.y, overlay->GetHiddenPos().y);
}

TEST_F(OverlayManTest, ATickCountThatWrapsStillEndsThePhase)
{
    Make();
    Push(1, "Wrap");
    UpdateAt(0xFFFFFF00u);
    UpdateAt(0xFFFFFF00u + 501u);
    EXPECT_EQ(overlay->GetPhase(), 1u);
}

TEST_F(OverlayManTest, WithoutTheTemplateNoPanelIsMadeAndALineIsLogged)
{
    const size_t before = GameTestKit::Log().text.size();
    LoadRecords(dir, {{Gui::Hash("SomethingElse"), PumpRecord()}});
    IXUnknown* made = HuxCreateInstance(&CLSID_OverlayMan);
    overlay = HuxPtr<OverlayMan>(dynamic_cast<OverlayMan*>(static_cast<IXSerializable*>(made)));
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->GetDialog().IsValid());
    EXPECT_NE(GameTestKit::Log().text.find("DropdownDialog", before), std::string::npos);
    Push(1, "Lost");
    UpdateAt(2000);
    EXPECT_EQ(overlay->GetQueueLength(1), 1u) << "kept, with nowhere to show it";
}

// The service's end takes its panel out of the tree at the Gui's next update.
TEST_F(OverlayManTest, ItsEndTakesThePanelOutOfTheOverlays)
{
    Make();
    Push(1, "Left");
    UpdateAt(1000);
    const int32_t with = Gui::GetOverlays()->GetItemCount();
    overlay.Reset();
    EXPECT_EQ(OverlayMan::GetInstance(), nullptr);
    Gui::Update();
    EXPECT_EQ(Gui::GetOverlays()->GetItemCount(), with - 1);
}

// The shipped front-end blob's panel: built without a word, every part the notices use of the
// kind they use it as, and the bar's text child a text item.
TEST_F(OverlayManTest, TheShippedPanelHasEveryPartOfItsKind)
{
    const size_t before = GameTestKit::Log().text.size();
    Gui::LoadBlob(HUX_BUNDLE_SOURCE_DIR "/DataIOS/FrontEnd.gui64");
    ASSERT_TRUE(Gui::IsBlobLoaded());
    IXUnknown* made = HuxCreateInstance(&CLSID_OverlayMan);
    overlay = HuxPtr<OverlayMan>(dynamic_cast<OverlayMan*>(static_cast<IXSerializable*>(made)));
    ASSERT_TRUE(overlay);
    ASSERT_TRUE(overlay->GetDialog().IsValid());
    EXPECT_EQ(GameTestKit::Log().text.find("***Warning", before), std::string::npos)
        << GameTestKit::Log().text.substr(before);
    const struct
    {
        const char* name;
        Gui::Hash kind;
    } parts[] = {
        {"Title1", Gui::TypeHash(Gui::kType_TextItemImpl)},   {"Title2", Gui::TypeHash(Gui::kType_TextItemImpl)},
        {"Message1", Gui::TypeHash(Gui::kType_TextItemImpl)}, {"Message2", Gui::TypeHash(Gui::kType_TextItemImpl)},
        {"Mesh", Gui::TypeHash(Gui::kType_MeshItemImpl)},     {"BackingPanel", Gui::TypeHash(Gui::kType_MeshItemImpl)},
        {"ProgressBar", FeProgressBarImpl::kTypeHash},
    };
    for (const auto& part : parts)
    {
        const Gui::BaseItemImpl* item = Part(part.name);
        ASSERT_NE(item, nullptr) << part.name;
        EXPECT_TRUE(item->IsKindOf(part.kind)) << part.name;
    }
    auto* bar = static_cast<FeProgressBarImpl*>(Part("ProgressBar"));
    ASSERT_GE(bar->GetTextChild(), 0);
    ASSERT_LT(bar->GetTextChild(), bar->GetItemCount());
    EXPECT_TRUE(bar->GetItem(bar->GetTextChild())->IsKindOf(Gui::TypeHash(Gui::kType_TextItemImpl)));
    EXPECT_GT(bar->GetPumpTime(), 0.0f);
    EXPECT_LT(overlay->GetShownPos().y + 60.0f, 288.0f) << "the panel drops fully onto the screen";
    EXPECT_GT(overlay->GetHiddenPos().y - 60.0f, 288.0f) << "and hides fully above it";
    // Its bar is pumped by the shipped record.
    Push(1, "Ranged", 0.0f, 4.0f);
    UpdateAt(1000);
    EXPECT_TRUE(bar->GetPumpItem().IsValid());
}

// A notice pushed while another slides down waits its turn: the first stays its whole time and
// the second is taken once the panel is back up.
TEST_F(OverlayManTest, ANoticePushedDuringASlideWaitsForThePanelToComeBackUp)
{
    Make();
    Push(1, "First");
    UpdateAt(1000);
    UpdateAt(1200);
    Push(2, "Urgent");
    UpdateAt(1400);
    EXPECT_EQ(Title(), "First") << "a higher priority does not cut a slide short";
    EXPECT_EQ(overlay->GetQueueLength(2), 1u);
    EXPECT_EQ(ShownOver(1416, 8000), (std::vector<std::string>{"First", "Urgent"}));
    EXPECT_EQ(overlay->GetQueueLength(2), 0u);
}

// The service cleared in the middle of a slide: the panel leaves the tree, the notices go, and
// the updates and pushes that follow find nothing to move.
TEST_F(OverlayManTest, ClearedMidSlideTheUpdatesThatFollowMoveNothing)
{
    Make();
    Push(1, "Sliding");
    Push(0, "Waiting");
    UpdateAt(1000);
    UpdateAt(1250);
    const int32_t with = Gui::GetOverlays()->GetItemCount();
    overlay->Clear();
    EXPECT_EQ(overlay->GetCurrent(), nullptr);
    EXPECT_EQ(overlay->GetQueueLength(0), 0u);
    EXPECT_FALSE(overlay->GetDialog().IsValid());
    Gui::Update();
    EXPECT_EQ(Gui::GetOverlays()->GetItemCount(), with - 1);
    Push(1, "Late");
    UpdateAt(1500);
    UpdateAt(9000);
    EXPECT_EQ(overlay->GetCurrent(), nullptr);
    overlay.Reset();
    EXPECT_EQ(OverlayMan::GetInstance(), nullptr);
}

// Many notices at once: each is shown once, in its priority's order, and the queues end empty.
TEST_F(OverlayManTest, ALongRunOfPushesIsShownWholeAndInOrder)
{
    GameVars::SetUint("OverlayAnimationTime", 10);
    GameVars::SetUint("OverlayVisibleTime", 10);
    Make();
    std::vector<std::string> expected;
    for (int i = 0; i < 200; ++i)
        expected.push_back("N" + std::to_string(i));
    for (const std::string& title : expected)
        Push(1, title.c_str());
    EXPECT_EQ(overlay->GetQueueLength(1), 200u);
    EXPECT_EQ(ShownOver(1000, 200 * 64), expected);
    EXPECT_EQ(overlay->GetQueueLength(1), 0u);
}

// A second service after the first, as a second game in the process makes it: its own panel,
// published, the first one's gone from the tree.
TEST_F(OverlayManTest, ASecondServiceAfterTheFirstBuildsItsOwnPanel)
{
    Make();
    Push(1, "Before");
    UpdateAt(1000);
    const int32_t base = Gui::GetOverlays()->GetItemCount() - 1;
    overlay.Reset();
    Gui::Update();
    IXUnknown* made = HuxCreateInstance(&CLSID_OverlayMan);
    overlay = HuxPtr<OverlayMan>(dynamic_cast<OverlayMan*>(static_cast<IXSerializable*>(made)));
    ASSERT_TRUE(overlay);
    EXPECT_EQ(OverlayMan::GetInstance(), overlay.Get());
    EXPECT_EQ(overlay->GetCurrent(), nullptr);
    EXPECT_EQ(overlay->GetPhase(), 0u);
    EXPECT_EQ(Gui::GetOverlays()->GetItemCount(), base + 1);
    EXPECT_EQ(overlay->GetDialogPosition().y, overlay->GetHiddenPos().y);
    Push(1, "After");
    UpdateAt(1016);
    EXPECT_EQ(Title(), "After");
}

// The service ends while its bar's pump waits on the Gui's tick list: the panel and its bar go at
// the Gui's next update and the waiting tick steps nothing that is gone.
TEST_F(OverlayManTest, ItsEndWhileTheBarsPumpWaitsStepsNothingGone)
{
    Make();
    Push(1, "Ranged", 0.0f, 2.0f);
    UpdateAt(1000);
    auto* bar = static_cast<FeProgressBarImpl*>(Part("ProgressBar"));
    const Gui::Handle pump = bar->GetPumpItem();
    ASSERT_TRUE(pump.HasAnyFlag(Gui::BaseItemImpl::kFlag_Tick));
    overlay.Reset();
    Gui::Update();
    Gui::Render();
    EXPECT_FALSE(pump.HasAnyFlag(Gui::BaseItemImpl::kFlag_Tick));
    EXPECT_EQ(pump.GetUserData(), nullptr);
}

// A stall in the middle of a slide (the program paused for seconds): the slide ends on the next
// update, snapped to its end, and the panel then stays its whole time.
TEST_F(OverlayManTest, AStallMidSlideEndsTheSlideAtItsPlace)
{
    Make();
    Push(1, "Stalled");
    UpdateAt(1000);
    UpdateAt(1100);
    UpdateAt(60000);
    EXPECT_EQ(overlay->GetPhase(), 1u);
    EXPECT_EQ(overlay->GetDialogPosition().y, overlay->GetShownPos().y);
    UpdateAt(63000);
    EXPECT_EQ(overlay->GetTargetPhase(), 1u) << "3000 ms is not past 3000 ms";
    UpdateAt(63001);
    EXPECT_EQ(overlay->GetTargetPhase(), 0u);
}
