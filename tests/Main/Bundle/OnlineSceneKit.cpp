/*
 * Puts panels, bound texts, lists and buttons into a caller's scene, and checks scene files for
 * such bindings. The Add functions go through SceneFile and return the new item for further
 * changes; the check loads a file into a scene of its own and finds items by name. Both sides pack
 * a field index with Field, so they agree on the id.
 */
#include "OnlineSceneKit.h"

#include <gtest/gtest.h>

#include <set>

#include "BootDataKit.h"
#include "SceneFileKit.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Widgets/cIP2_2DPoly.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace OnlineScene
{
// Takes scene indices 2 and 3, so callers number their own items from 4. A 1000 by 600 panel gets
// a title 900 wide at y 300 - 60 = 240.
cIP2_2DP* AddPanel(cIP2_2DScene& scene, const char* title, float w, float h)
{
    static const float kNavy[4] = {0.1f, 0.15f, 0.35f, 1.0f};
    cIP2_2DP* panel = SceneFile::Add(scene, cIP2_2DPoly::kType, 2, "MNU_Master", 0.0f, 0.0f, w, h);
    panel->SetColour(kNavy);
    auto* text = static_cast<cIP2_2DTxt*>(
        SceneFile::Add(scene, cIP2_2DTxt::kType, 3, "TXT_Title", 0.0f, h / 2 - 60.0f, w - 100.0f, 70.0f));
    SceneFile::SetTextId(text, title);
    return panel;
}

cIP2_2DP* AddBoundText(cIP2_2DScene& scene, uint32_t index, const char* name, float x, float y, float w,
                       uint32_t field, uint32_t parent)
{
    auto* text =
        static_cast<cIP2_2DTxt*>(SceneFile::Add(scene, cIP2_2DTxt::kType, index, name, x, y, w, 50.0f, parent));
    text->SetText(" ", 0);
    text->GetBinding().m_FieldID = Field(field);
    // With parent 0 the data parent keeps its default; otherwise one id is both scene parent and
    // data parent.
    if (parent != 0)
        text->GetBinding().m_DataParentID = parent;
    return text;
}

cIP2_2DList* AddList(cIP2_2DScene& scene, uint32_t index, const char* name, float x, float y, float w, float h,
                     uint32_t field, const cIP2_2DP* row, uint32_t parent)
{
    auto* list = static_cast<cIP2_2DList*>(SceneFile::Add(scene, cIP2_2DList::kType, index, name, x, y, w, h, parent));
    list->SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable, true);
    list->GetBinding().m_FieldID = Field(field);
    list->GetBinding().m_OffsetIndex = -1;
    // The row must exist before its list, as its full id is read here.
    list->SetTemplateID(row->GetFullID());
    return list;
}

cIP2_2DP* AddFieldButton(cIP2_2DScene& scene, uint32_t index, const char* name, float x, float y, const char* text,
                         uint32_t field, int32_t link)
{
    cIP2_2DP* button =
        SceneFile::AddButton(scene, index, name, x, y, text, link != 0 ? SceneFile::LinkId(link) : 0);
    if (field != 0)
        button->GetBinding().m_FieldID = Field(field);
    return button;
}
void ExpectBoundToListedFields(const char* file, const std::vector<std::pair<const char*, uint32_t>>& items)
{
    SCOPED_TRACE(file);
    // Bare indices, unlike the bindings: 307 is looked up here but compared as 12002 << 16 | 307.
    const std::set<uint32_t> listed = BootData::ListedFieldIndices();
    cIP2_RFlowScene copy;
    copy.m_MenuFilename = file;
    ASSERT_TRUE(copy.Load());
    for (const auto& [name, field] : items)
    {
        const cIP2_2DP* item = copy.GetScene()->GetItemByName(name);
        ASSERT_NE(item, nullptr) << name;
        if (field == 0)
            continue;
        EXPECT_EQ(item->GetBinding().m_FieldID, Field(field)) << name;
        EXPECT_EQ(listed.count(field), 1u) << name;
    }
}
} // namespace OnlineScene
