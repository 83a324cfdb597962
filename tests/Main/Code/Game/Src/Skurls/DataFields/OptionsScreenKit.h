// What the options and audio field tests share: the primary user seated with a gamer whose save
// data the test writes, the front-end cache, and a scene on show with one item whose name gives
// a stepper's direction and whose modified-lock group a change takes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "../Gui/FrontEnd/NUI_CacheKit.h"
#include "../Profile/SaveDataTestKit.h"
#include "../Screens/ScreenInputKit.h"
#include "Main/Code/Game/Src/Skurls/Match/Harness/SeatedUsersKit.h"
#include "Skurls/Input/UserMan.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DPoly.h"

class OptionsScreenKit
{
public:
    static constexpr uint64_t kGamer = 0xC0DE;

    // The save holds the text's options.
    void SetUp(const char* saved)
    {
        users = std::make_unique<MatchHarness::SeatedUsers>();
        MatchHarness::SeatedUsers::Seat(0, GamerSibling(HuxPlatform::Gamer(kGamer, 0), 0),
                                        UserMan::kNoPlayer);
        UserMan::SetPrimaryUser(0);
        cache = MakeCache();
        ASSERT_TRUE(cache);
        ASSERT_EQ(SaveDataKit::ReadText(kGamer, saved), S_OK);
        scene.Initialise(0);
        item = MakeFocusableItem(scene, cIP2_2DPoly::kType, 2, "BTN_Up");
        XID_TypeIDSystem::GetInstance();
        lockGroup = static_cast<uint32_t>(g_XIDTypeNumbers.GAME_SETTINGS) << 16 | 99;
        item->SetModifiedLockGroup(lockGroup);
    }
    void TearDown()
    {
        cache.Reset();
        SaveDataKit::Reset();
        users.reset();
    }
    // A request from the item, named for the press.
    cNDS_FieldRequest Request(uint32_t context, bool set, const char* name = "BTN_Up")
    {
        item->SetName(name);
        cNDS_FieldRequest request;
        request.m_InID = context;
        request.m_bSet = set;
        request.m_pItem = item;
        return request;
    }

    std::unique_ptr<MatchHarness::SeatedUsers> users;
    HuxPtr<NUI_Cache> cache;
    ScreenInputKit::ShownScene shown;
    cIP2_2DScene& scene = shown.scene;
    cIP2_2DP* item = nullptr;
    uint32_t lockGroup = 0;
};
