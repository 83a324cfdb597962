// The shipped looks of the buttons, tab buttons and dialogs: every state the widget draws is in
// the style guide with a texture of the shipped resource list (so the widget draws instead of
// asking again every frame), the titles shown and the press shrinking the button.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ios/XDefaultIOSStorage.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Items/cIP2_StyleGuide.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Resources/cRM_Texture.h"
#include "ui/Resources/cRM_TextureLoaders.h"

TEST(UiWidgetStylesDataTest, EveryDrawnStateOfTheShippedStylesNamesAListedTexture)
{
    XDefaultIOSStorage::Install();
    XID_TypeIDSystem::GetInstance();
    cIPB_PathSystem paths;
    ASSERT_TRUE(paths.Initialise("paths", HUX_BUNDLE_SOURCE_DIR "/uidata/"));
    cRM_System resources;
    resources.Initialise(&paths, cRM_System::kLoadMode_Game, false);
    resources.RegisterTypeCallbacks(cRM_System::kType_Texture, &cRM_CreateTextureAsset,
                                    &cRM_ReleaseTextureAsset, nullptr, true);
    ASSERT_TRUE(resources.LoadResourceList(HUX_BUNDLE_SOURCE_DIR "/uidata/system/ui_reslist_mobile.txt"));
    cIP2_StyleGuide guide;
    ASSERT_TRUE(guide.Load(HUX_BUNDLE_SOURCE_DIR "/uidata/system/styleguide.txt"));

    const XID_TypeNumbers& t = g_XIDTypeNumbers;
    const struct
    {
        uint32_t type;
        std::vector<const char*> states;
        bool titled;
    } widgets[] = {
        {t.IP2UI_TYPE_BUTTON, {"NotFocused", "Focused", "Pressed"}, true},
        {t.IP2UI_TYPE_TABBUTTON, {"NotSelected", "Selected", "FocusedNotSelected", "FocusedSelected"}, true},
        {t.IP2UI_TYPE_DIALOG, {"Normal"}, false},
    };
    for (const auto& widget : widgets)
    {
        const cIP2_Style* style = guide.FindStyle(widget.type, "Normal");
        ASSERT_NE(style, nullptr) << widget.type;
        for (const char* name : widget.states)
        {
            SCOPED_TRACE(std::to_string(widget.type) + " " + name);
            const cIP2_StyleState* state = cIP2_StyleGuide::FindState(style, name);
            ASSERT_NE(state, nullptr);
            const auto* texture = static_cast<const cRM_Texture*>(
                resources.GetResourceByName(state->texture.c_str(), cRM_System::kType_Texture));
            ASSERT_NE(texture, nullptr) << state->texture;
            EXPECT_EQ(state->showTitle != 0, widget.titled);
        }
    }
    const cIP2_Style* button = guide.FindStyle(t.IP2UI_TYPE_BUTTON, "Normal");
    EXPECT_LT(cIP2_StyleGuide::FindState(button, "Pressed")->scale, 1.0f) << "a press shrinks the button";
    EXPECT_EQ(cIP2_StyleGuide::FindState(button, "NotFocused")->alignment, 1);
}

// Resources are found by their number as well as their name: two of one kind under one number would
// leave one of them unreachable by number (the lists of two screens' textures met so once).
TEST(UiWidgetStylesDataTest, NoTwoResourcesOfAKindShareANumberInTheShippedList)
{
    std::ifstream list(HUX_BUNDLE_SOURCE_DIR "/uidata/system/ui_reslist_mobile.txt");
    ASSERT_TRUE(list.is_open());
    std::map<std::pair<std::string, long>, std::string> seen;
    std::string line;
    while (std::getline(list, line))
    {
        if (line.empty() || line[0] != '[' || line.rfind("[END]", 0) == 0)
            continue;
        std::istringstream fields(line);
        std::string kind, name;
        long number = -1;
        if (!(fields >> kind >> number >> name))
            continue;
        const auto [at, fresh] = seen.emplace(std::make_pair(kind, number), name);
        EXPECT_TRUE(fresh) << kind << " " << number << ": " << name << " and " << at->second;
    }
    EXPECT_FALSE(seen.empty());
}
