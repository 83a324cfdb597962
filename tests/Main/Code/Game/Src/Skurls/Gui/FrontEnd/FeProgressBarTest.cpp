// The front end's progress bar as its records build it: the fill's fraction of the range
// (clamped, a range of no width full from its maximum, a value that is no number empty), the
// text of the value and the maximum, the overshoot of a bar that fills up, and the pump item
// whose ticks step the fill until it settles. The text child's index comes from the record and
// is checked there.
#include <cmath>
#include <limits>

#include "FrontEndTestKit.h"
#include "Skurls/Gui/FrontEnd/FeProgressBar.h"
#include "Skurls/Gui/Items/GuiTextItem.h"

namespace
{
using namespace FrontEndTestKit;

constexpr uint32_t kBarId = 7;

struct FeProgressBarTest : ItemTestKit::Items
{
    // A bar of the record form with a text child at index 1 (after its fill mesh).
    Gui::TypedHandle<FeProgressBarImpl> Bar(float pumpTime = 0.5f, int32_t textChild = 1)
    {
        LoadRecords(dir, {{kBarId, RecordOf(ProgressBar("Bar", pumpTime, textChild,
                                                        {{MeshItem("Mesh", "Fill"), {}}, {TextItem("Text"), {}}}))},
                          {Gui::Hash(FeProgressBarImpl::kPumpRecord), PumpRecord()}});
        Gui::TypedHandle<FeProgressBarImpl> bar;
        bar.CreateFromBlob(Gui::Hash::FromValue(kBarId), nullptr, nullptr);
        return bar;
    }
    static std::string Text(const Gui::TypedHandle<FeProgressBarImpl>& bar)
    {
        return static_cast<Gui::TextItemImpl*>(bar->GetItem(1))->GetText().CStr();
    }
    static bool Ticking(const Gui::TypedHandle<FeProgressBarImpl>& bar)
    {
        return bar->GetPumpItem().IsValid() && bar->GetPumpItem().HasAnyFlag(Gui::BaseItemImpl::kFlag_Tick);
    }
    // Renders (each sends the ticks asked for) until the fill settles; the count, or -1.
    static int Settle(const Gui::TypedHandle<FeProgressBarImpl>& bar, int limit = 1000)
    {
        for (int frames = 0; frames < limit; ++frames)
        {
            if (!Ticking(bar))
                return frames;
            Gui::Render();
        }
        return -1;
    }
};
} // namespace

TEST_F(FeProgressBarTest, TheRecordGivesTheListItsPumpTimeAndTextChild)
{
    auto bar = Bar(0.25f, 1);
    ASSERT_TRUE(bar.IsValid()) << "the Gui builds the type from its records";
    EXPECT_TRUE(bar->IsKindOf(Gui::TypeHash(Gui::kType_ListItemImpl)));
    EXPECT_EQ(bar->GetItemCount(), 2);
    EXPECT_EQ(bar->GetPumpTime(), 0.25f);
    EXPECT_EQ(bar->GetTextChild(), 1);
    Gui::Shutdown();
    EXPECT_EQ(Gui::FindFactory(FeProgressBarImpl::kTypeHash), nullptr) << "the Gui's end unregisters it";
    ASSERT_EQ(Gui::Initialise(Gui::InitParams()), S_OK);
}

TEST_F(FeProgressBarTest, TheFillIsClampedAndTheTextShowsTheValueGiven)
{
    struct Case
    {
        const char* what;
        float min, max, value;
        float shown;
        const char* text;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"below the range", 10.0f, 20.0f, 4.0f, 0.0f, "4 / 20"},
        {"above the range", 10.0f, 20.0f, 31.6f, 1.0f, "32 / 20"},
        {"in the middle, rounded", 10.0f, 20.0f, 15.4f, 0.54f, "15 / 20"},
        {"a range of no width, at its maximum", 5.0f, 5.0f, 5.0f, 1.0f, "5 / 5"},
        {"a range of no width, below it", 5.0f, 5.0f, 4.9f, 0.0f, "5 / 5"},
        {"a range turned round is full from its maximum", 5.0f, 1.0f, 3.0f, 1.0f, "3 / 1"},
        {"a negative value shows 0", -10.0f, 10.0f, -7.0f, 0.15f, "0 / 10"},
        {"no number fills nothing and shows 0", 0.0f, 10.0f, nan, 0.0f, "0 / 10"},
        {"infinity fills and shows 0", 0.0f, 10.0f, inf, 1.0f, "0 / 10"},
        {"a value past the unsigned range", 0.0f, 10.0f, 1e12f, 1.0f, "4294967295 / 10"},
    };
    for (const Case& c : cases)
    {
        auto bar = Bar();
        bar->SetRange(c.min, c.max);
        bar->SetValue(true, c.value);
        EXPECT_FLOAT_EQ(bar->GetShownFraction(), c.shown) << c.what;
        EXPECT_EQ(Text(bar), c.text) << c.what;
        EXPECT_TRUE(std::isfinite(bar->GetAnimFraction())) << c.what;
    }
}

TEST_F(FeProgressBarTest, TheSameValueTwiceChangesNothingTheSecondTime)
{
    auto bar = Bar();
    bar->SetValue(false, 0.5f);
    ASSERT_GT(Settle(bar), 0);
    const float shown = bar->GetShownFraction();
    bar->SetValue(false, 0.5f);
    EXPECT_FALSE(Ticking(bar)) << "no step is asked for";
    EXPECT_EQ(bar->GetShownFraction(), shown);
    EXPECT_EQ(Text(bar), "1 / 1");
}

TEST_F(FeProgressBarTest, FillingUpAtOnceOvershootsOnlyFromBelowFull)
{
    auto bar = Bar();
    bar->SetValue(true, 1.0f);
    EXPECT_EQ(bar->GetShownFraction(), 1.0f);
    EXPECT_EQ(bar->GetAnimFraction(), 1.5f);
    EXPECT_EQ(bar->GetTargetFraction(), 1.0f);
    // Half, without the flag: the drawn fill stays full until the pump runs.
    bar->SetValue(false, 0.5f);
    EXPECT_EQ(bar->GetShownFraction(), 1.0f);
    bar->SetValue(true, 1.0f);
    EXPECT_EQ(bar->GetAnimFraction(), 1.0f) << "a full bar filled again does not overshoot";
    EXPECT_EQ(bar->GetShownFraction(), 1.0f);
    // Within 1e-5 of the fraction already set nothing moves.
    bar->SetValue(true, 0.999995f);
    EXPECT_EQ(bar->GetTargetFraction(), 1.0f);
}

TEST_F(FeProgressBarTest, TicksStepTheFillUntilItSettles)
{
    auto bar = Bar(0.5f);
    bar->SetValue(false, 0.5f);
    EXPECT_EQ(bar->GetShownFraction(), 0.0f) << "without the flag the fill waits for the pump";
    ASSERT_TRUE(Ticking(bar));
    // 1000/60 ms x 1.5 / 500 ms = 0.05 a step: ten steps and the settling one.
    EXPECT_EQ(Settle(bar), 10);
    EXPECT_EQ(bar->GetShownFraction(), 0.5f);
    EXPECT_EQ(bar->GetAnimFraction(), 0.5f);
    // Filling up goes past full to 1.5 while the drawn fill stops at 1.
    bar->SetValue(false, 1.0f);
    EXPECT_EQ(bar->GetAnimTarget(), 1.5f);
    ASSERT_GT(Settle(bar), 0);
    EXPECT_EQ(bar->GetAnimFraction(), 1.5f);
    EXPECT_EQ(bar->GetShownFraction(), 1.0f);
}

TEST_F(FeProgressBarTest, APumpTimeOfNoneOrAgesSettlesAtOnce)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const float pumpTime : {0.0f, -1.0f, nan, inf})
    {
        auto bar = Bar(pumpTime);
        bar->SetValue(false, 0.75f);
        EXPECT_EQ(Settle(bar), 1) << pumpTime;
        EXPECT_EQ(bar->GetShownFraction(), 0.75f) << pumpTime;
    }
    // A step too small to move a fill of 0.5 at all would tick for ever.
    auto bar = Bar(1e30f);
    bar->SetValue(true, 0.5f);
    bar->SetValue(false, 0.75f);
    EXPECT_EQ(Settle(bar), 1);
    EXPECT_EQ(bar->GetShownFraction(), 0.75f);
}

TEST_F(FeProgressBarTest, ATextChildOutsideTheChildrenOrOfAnotherKindGetsNoText)
{
    for (const int32_t child : {2, 7, -2, 0x7FFFFFFF, 0})
    {
        auto bar = Bar(0.5f, child);
        ASSERT_TRUE(bar.IsValid());
        bar->SetValue(true, 0.5f);
        EXPECT_EQ(Text(bar), "") << child;
        EXPECT_EQ(bar->GetShownFraction(), 0.5f) << child;
    }
}

// The pump item waits on the Gui's tick list with its own reference; the bar it steps goes first.
TEST_F(FeProgressBarTest, ABarGoneBeforeItsTickIsNotStepped)
{
    auto bar = Bar();
    bar->SetValue(false, 0.5f);
    const Gui::Handle pump = bar->GetPumpItem();
    bar.Reset();
    Gui::Render();
    EXPECT_FALSE(pump.HasAnyFlag(Gui::BaseItemImpl::kFlag_Tick));
    EXPECT_EQ(pump.GetUserData(), nullptr);
}

// A value changed every frame, twice in each, far ahead of the fill: the pump steps once a frame
// whatever the number of changes, and the fill settles on the last value.
TEST_F(FeProgressBarTest, AValueChangedEveryFrameStepsOnceAFrameAndSettlesOnTheLast)
{
    auto bar = Bar(0.5f);
    const float step = FeProgressBarImpl::kPumpStepMs * 1.5f / 500.0f;
    float previous = bar->GetShownFraction();
    float last = 0.0f;
    for (int frame = 0; frame < 15; ++frame)
    {
        bar->SetValue(false, 0.8f + 0.005f * float(frame));
        last = 0.9f + 0.003f * float(frame);
        bar->SetValue(false, last);
        Gui::Render();
        EXPECT_NEAR(bar->GetShownFraction() - previous, step, 1e-6f) << frame;
        previous = bar->GetShownFraction();
    }
    ASSERT_GT(Settle(bar), 0);
    EXPECT_FLOAT_EQ(bar->GetShownFraction(), last);
    EXPECT_EQ(Text(bar), "1 / 1");
}
