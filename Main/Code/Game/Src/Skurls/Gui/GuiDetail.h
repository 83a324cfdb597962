// What the Gui's own files share and no caller outside the framework uses.
#pragma once

#include <cstdint>

#include "Skurls/Gui/Gui.h"
#include "Skurls/Gui/GuiItemPtrArray.h"
#include "Skurls/Gui/GuiRenderContext.h"

namespace Gui::Detail
{
// The root's pending lists; each entry holds one reference.
enum PendingListId : uint32_t
{
    kList_Pinned,
    kList_Tick,
    kList_Removal,
    kList_Release,
    kListCount,
};
ItemPtrArray& PendingList(PendingListId list);
// The update's first step: each item due for removal hears kind 2, leaves its parent and waits
// in the release list; the items under it lose their pins and ticks at once. Removals asked
// meanwhile wait for the next frame.
void StepRemovals();
// The render's first two steps: ticks sent (an item only its tick holds is released instead),
// then every released item hears kind 3 and loses the root's holds on it.
void StepTicksAndReleases();
// The framework's end: every pending hold dropped, the flags cleared.
void DropPendingLists();

// The root and its nodes (the root and "GuiMain" alone when asked for before the start), made
// at the start and dropped at the end.
void CreateRootTree(const Vector2& screenSize);
void DropRootTree();

// The framework's start: every user as new (locked, no focus, its buffers and held marks
// clear), whatever a game before it in the process left.
void ResetUsers(bool neverLoseFocus);
UserState& MutableUserState(uint32_t user);
// The update's user sub-steps, each for users 0 to 11 before the next.
void RunUserSteps();
} // namespace Gui::Detail
