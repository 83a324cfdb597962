/*
 * On the enter message, hands the menu's root, context and master item to the shared front-end
 * marks, then turns a pending entry mode into a show event.
 */
#include "Skurls/DataFields/MasterMenuScene.h"

#include "Skurls/Screens/FrontEndMarks.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
constexpr uint32_t kMsg_Enter = 1;
constexpr const char* kMasterItem = "MNU_Master";
constexpr uint32_t kPendingShow = 3;
constexpr int32_t kShowEvent = 9;
} // namespace

uint32_t MasterMenuScene(cIP2_2DP* root, uint32_t message)
{
    if (message != kMsg_Enter || root == nullptr)
        return 1;
    FrontEndMarks& marks = FrontEndMarks::Get();
    cIP2_2DScene* scene = root->GetScene();
    cIP2_2DP* master = scene != nullptr ? scene->GetItemByName(kMasterItem) : nullptr;
    // Called even when the scene or item is missing, with context 0 or a null master.
    marks.Menu.Keep(root, scene != nullptr ? scene->GetContextID() : 0u, master);
    // Without the master item the animation waits for an entry that has one.
    if (marks.PendingEntryMode == kPendingShow && master != nullptr)
    {
        master->GetOrCreateEventSystem()->SetEventState(kShowEvent, 1, 0.0f);
        // Cleared once used, so entering again does not replay the animation.
        marks.PendingEntryMode = 0;
    }
    return 1;
}
