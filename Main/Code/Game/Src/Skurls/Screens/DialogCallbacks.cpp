// The dialog callbacks, each with its dialog: the pairs of local and global index that the callback
// database holds for them.
#include "Skurls/Screens/ScreenCallbacks.h"

#include "Skurls/Screens/NameDialogs.h"
#include "Skurls/Screens/TeamRewardsDialog.h"

namespace
{
constexpr ScreenCallbackRow<ScreenDialogFunc> kDialogs[] = {
    {1, 234, &UIDialog_TeamRewards},
    {2, 233, &TeamAddDialog},
    {3, 235, &TeamRenameDialog},
    {4, 236, &TeamSaveDialog},
    {5, 237, &TeamSaveModifiedDialog},
    {6, 238, &SchemeAddDialog},
    {7, 239, &SchemeRenameDialog},
    {8, 240, &SchemeSaveDialog},
    {9, 241, &SchemeSaveModifiedDialog},
};
} // namespace

bool RegisterDialogCallbacks(cIP2_CallbackInterface* callbacks)
{
    return RegisterScreenRows(callbacks, g_XIDTypeNumbers.IP2CB_DIALOGCALLBACK, kDialogs);
}
