// The shipped UI data: the callbacks file, the style guide and the flow file read with no warning,
// the flow starts on the legal scene, which loads and whose callback sees its first messages.
#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/value.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "Skurls/Screens/ScreenCallbacks.h"
#include "ios/XDefaultIOSStorage.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Flow/cIP2_CallbackRecord.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
std::vector<std::string> s_lines;
void Keep(const char* text)
{
    s_lines.push_back(text != nullptr ? text : "");
}

std::vector<uint32_t> s_messages;
uint32_t LegalScreen(cIP2_2DP*, uint32_t message)
{
    s_messages.push_back(message);
    return 1;
}

bool RegisterLegal(cIP2_CallbackInterface* callbacks)
{
    const XID_TypeNumbers& types = g_XIDTypeNumbers;
    return callbacks->RegisterCallback(reinterpret_cast<cIP2_CallbackFunc>(&LegalScreen),
                                       uint32_t(types.IP2CB_RUNTIMECALLBACK) << 16 | 93u,
                                       uint32_t(types.IP2CB_SCENE) << 16 | 17u);
}
} // namespace

TEST(UiFlowDataTest, TheShippedFilesReadCleanAndTheLegalSceneStarts)
{
    XDefaultIOSStorage::Install();
    XID_TypeIDSystem::GetInstance();
    // The UI's roots under the shipped folder, current for the test.
    cIPB_PathSystem paths;
    ASSERT_TRUE(paths.Initialise("paths", HUX_BUNDLE_SOURCE_DIR "/uidata/"));
    s_lines.clear();
    s_messages.clear();
    cIPB_TextCallbackFunc previous = cIPB_TextCallback.exchange(&Keep);
    {
        cIP2_2DSystem ui;
        cIP2_RFlowSystem flow;
        ASSERT_TRUE(ui.Initialise({&RegisterLegal}, {}, false, nullptr, nullptr));
        EXPECT_EQ(s_messages, std::vector<uint32_t>{0}) << "the registration's probe";
        s_messages.clear();
        const uint32_t legalId = uint32_t(g_XIDTypeNumbers.IP2CB_SCENE) << 16 | 17u;
        const cIP2_CallbackRecord* legal = ui.GetCallbackRegistry().Find(legalId);
        ASSERT_NE(legal, nullptr);
        EXPECT_EQ(legal->GetCallback(), reinterpret_cast<cIP2_CallbackFunc>(&LegalScreen));
        EXPECT_TRUE(ui.GetStyleGuide().IsLoaded());
        EXPECT_NE(ui.GetStyleGuide().FindStyle(g_XIDTypeNumbers.IP2UI_TYPE_BUTTON, "Normal"), nullptr);

        ASSERT_TRUE(flow.Load(HUX_BUNDLE_SOURCE_DIR "/uidata/system/ui_system_mobile.flw"));
        ASSERT_EQ(flow.GetNavigation().GetActive().size(), 1u);
        const cIP2_RFlowBase* shown = flow.GetNavigation().GetActive()[0].get();
        EXPECT_EQ(shown->GetName(), "Legal");
        ASSERT_TRUE(shown->IsScene());
        EXPECT_TRUE(static_cast<const cIP2_RFlowScene*>(shown)->IsLoaded());
        ASSERT_NE(shown->GetScene(), nullptr);

        for (int frame = 0; frame < 2; ++frame)
        {
            flow.Update(false, 1.0f, 0.0);
            flow.Render(false, 1.0f);
        }
        EXPECT_EQ(s_messages, (std::vector<uint32_t>{1, 2, 5, 6, 2, 6}));

        // Every scene the flow names loads from the shipped files.
        for (uint32_t index = 1; index < cIP2_RFlowSystem::kTemplateTable; ++index)
            if (cIP2_RFlowBase* item = flow.FindFlowItem(index); item != nullptr && item->IsScene())
            {
                SCOPED_TRACE(item->GetName());
                cIP2_RFlowScene copy;
                copy.m_MenuFilename = static_cast<cIP2_RFlowScene*>(item)->m_MenuFilename;
                EXPECT_TRUE(copy.Load());
            }
    }
    cIPB_TextCallback.store(previous);
    for (const std::string& line : s_lines)
    {
        EXPECT_EQ(line.find("### WARNING ###"), std::string::npos) << line;
        EXPECT_EQ(line.find("### ERROR ###"), std::string::npos) << line;
    }
}

// The loader keeps the first record of an id and makes nothing of a later one, so a screen
// added under a taken id would never be reached (two screens added side by side took one id).
TEST(UiFlowDataTest, EveryItemOfTheShippedFlowHasAnIdOfItsOwn)
{
    std::ifstream in(HUX_BUNDLE_SOURCE_DIR "/uidata/system/ui_system_mobile.flw");
    Json::Value root;
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &root, nullptr));
    const Json::Value& list = root["list"];
    ASSERT_TRUE(list.isObject());
    std::map<uint32_t, std::string> names;
    for (const std::string& key : list.getMemberNames())
    {
        const Json::Value& item = list[key];
        const uint32_t id = item["m_id"].asUInt();
        const auto [at, fresh] = names.emplace(id, item["m_Name"].asString());
        EXPECT_TRUE(fresh) << id << " is both " << at->second << " and " << item["m_Name"].asString();
    }
    EXPECT_GT(names.size(), 20u);
}

// Each question and each scene of the shipped flow names a callback the program registers: a
// question is asked by its kind and local index, a scene runs its global index, and an id the
// program never registered leaves the flow stopped on that item (the results' way on to the
// menu once named its question by another kind's number).
TEST(UiFlowDataTest, EveryQuestionAndSceneCallbackOfTheShippedFlowIsTheProgramsOwn)
{
    XDefaultIOSStorage::Install();
    XID_TypeIDSystem::GetInstance();
    cIPB_PathSystem paths;
    ASSERT_TRUE(paths.Initialise("paths", HUX_BUNDLE_SOURCE_DIR "/uidata/"));
    cIP2_2DSystem ui;
    ASSERT_TRUE(ui.Initialise({&RegisterScreenCallbacks}, {}, false, nullptr, nullptr));

    std::ifstream in(HUX_BUNDLE_SOURCE_DIR "/uidata/system/ui_system_mobile.flw");
    Json::Value root;
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &root, nullptr));
    const Json::Value& list = root["list"];
    ASSERT_TRUE(list.isObject());
    const uint32_t questionKind = g_XIDTypeNumbers.IP2CB_FLOW_QUESTION;
    uint32_t questions = 0, scenes = 0;
    for (const std::string& key : list.getMemberNames())
    {
        const Json::Value& item = list[key];
        SCOPED_TRACE(item["m_Name"].asString());
        if (item.isMember("m_QuestionID"))
        {
            const uint32_t id = item["m_QuestionID"].asUInt();
            EXPECT_EQ(id >> 16, questionKind) << (id >> 16) << ":" << (id & 0xFFFFu);
            EXPECT_NE(ui.GetCallbackRegistry().Find(id), nullptr) << (id >> 16) << ":" << (id & 0xFFFFu);
            ++questions;
        }
        if (item.isMember("m_GlobalCallbackID"))
        {
            const uint32_t id = item["m_GlobalCallbackID"].asUInt();
            if ((id & 0xFFFFu) == 0)
                continue;
            EXPECT_NE(ui.GetCallbacks().GetCallback(id & 0xFFFFu), nullptr) << (id >> 16) << ":" << (id & 0xFFFFu);
            ++scenes;
        }
    }
    EXPECT_GE(questions, 2u);
    EXPECT_GE(scenes, 20u);
}
