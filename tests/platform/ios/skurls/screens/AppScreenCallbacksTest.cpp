// The program's start as the shell runs it, on the shipped bundle: every screen and data-field
// callback registers without a refusal (no missing database record, no empty or repeated
// index), and once the how-to-play pages are read, an item bound to the shipped title field of
// the first topic takes that page's title, and one bound to the version field shows the build's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Screens/PlaceholderReports.h"
#include "Skurls/App/BuildInfo.h"
#include "Skurls/Gui/FrontEnd/HowToPlay.h"
#include "host/DisplayLink.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "ui/DataBinding/cNDS_ID.h"
#include "ui/DataBinding/cNDS_System.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
// The how-to-play pages are read with the late services, some 320 frames in.
constexpr int kFrameLimit = 900;
constexpr uint32_t kTitleField = 12002u << 16 | 293u;
constexpr uint32_t kFirstTopic = 13033u << 16 | 1u;
constexpr uint32_t kVersionField = 12002u << 16 | 146u;

// An item that keeps the caption its field gives it.
class CaptionItem : public cIP2_2DP
{
public:
    uint16_t GetType() const override { return 7001; }
    bool NeedsDataRefresh() const override { return true; }
    void SetDataText(const char* text) override { caption = text; }
    void SetText(const char* text, uint8_t) override { shown = text; }
    std::string caption, shown;
};

class TopicProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++SteppedClockKit::DisplayFrames();
        cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
        if (filled || ui == nullptr || !ui->IsInitialised() || HowToPlay::GetPageCount() <= 0)
            return;
        const cNDS_Field* field = ui->GetNDS().GetField(kTitleField);
        if (field == nullptr)
            return;
        fieldName = field->m_Name.GetString();
        expected = static_cast<const char*>(HowToPlay::GetPageTitle(0));
        cIP2_2DScene scene;
        CaptionItem item;
        item.SetID(7001u << 16 | 1u);
        scene.AddItem(&item);
        item.GetBinding().m_FieldID = kTitleField;
        item.GetBinding().m_ID = kFirstTopic;
        item.GetBinding().m_pField = nullptr;
        item.SetFlag(cIP2_2DP::kDirty_Data);
        item.UpdateData();
        caption = item.caption;
        scene.RemoveItem(&item);
        CaptionItem version;
        version.SetID(7001u << 16 | 2u);
        scene.AddItem(&version);
        version.GetBinding().m_FieldID = kVersionField;
        version.SetFlag(cIP2_2DP::kDirty_Data);
        version.UpdateData();
        versionShown = version.shown;
        scene.RemoveItem(&version);
        filled = true;
        host::DisplayLink::Main().Stop();
    }

    bool filled = false;
    std::string fieldName, expected, caption, versionShown;
};

struct ScreensRun : ProgramRunKit::StagedRun
{
    TopicProbe probe;
    std::vector<std::string> uiLog;
};

ScreensRun& ScreensProgram()
{
    return SteppedClockKit::RunOnceOnShippedBundleLogged<ScreensRun>(kFrameLimit);
}
} // namespace

TEST(AppScreenCallbacksTest, TheStartRegistersEveryCallbackWithoutARefusal)
{
    ScreensRun& run = ScreensProgram();
    ASSERT_EQ(run.result, 0) << run.nslog;
    for (const std::string& line : run.uiLog)
        EXPECT_FALSE(ProgramRunKit::IsRegistrationRefusal(line)) << line;
    // The placeholders are reported, each once.
    for (const std::string& report : PlaceholderReports::Lines())
        EXPECT_EQ(std::count(run.uiLog.begin(), run.uiLog.end(), report), 1) << report;
}

TEST(AppScreenCallbacksTest, AHowToPlayFieldOfTheDataSetFillsItsItem)
{
    ScreensRun& run = ScreensProgram();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_TRUE(run.probe.filled) << "the how-to-play pages and the field were never there";
    // The field database reads underscores in a field's name as spaces.
    EXPECT_EQ(run.probe.fieldName, "HowToPlay Title");
    ASSERT_FALSE(run.probe.expected.empty());
    EXPECT_EQ(run.probe.caption, run.probe.expected);
}

TEST(AppScreenCallbacksTest, AnItemOfTheVersionFieldShowsTheBuildsNumbers)
{
    ScreensRun& run = ScreensProgram();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_TRUE(run.probe.filled);
    EXPECT_EQ(run.probe.versionShown,
              std::to_string(GetBuildNumber()) + "." + std::to_string(GetBuildRevision()));
}
