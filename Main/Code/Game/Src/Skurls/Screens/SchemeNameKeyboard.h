// SchemeNameKeyboard: the scheme editor's two sets of callbacks for the shared on-screen
// text-entry dialog, naming a new scheme or renaming the current one for the primary user. The
// check callbacks set the dialog's body text and say whether the confirm button may be used; the
// confirm callbacks act on an acceptable name and always close the dialog. The scheme editor's
// fields install a set with its title when they open the dialog. Main thread.
#pragma once

#include <cstdint>

class cNDS_CallbackData;
using cNDS_FieldRequest = cNDS_CallbackData;

class SchemeNameKeyboard
{
public:
    static constexpr const char* kNewTitle = "FE.SchemeName.Title";
    static constexpr const char* kRenameTitle = "Text.OSK.RenameScheme.Title";
    static constexpr const char* kInvalidBody = "FE.InvalidName.Body";
    static constexpr const char* kUsedBody = "FE.UsedName.Body";
    static constexpr const char* kNoRoomBody = "FE.MaxName.Body";
    static constexpr const char* kAcceptedBody = " ";

    // The set, its title and the buttons' texts into the shared dialog's request.
    static void InstallNew();
    static void InstallRename();
};

uint32_t SchemeNameNew_Check(const char* text);
uint32_t SchemeNameNew_Confirm(cNDS_FieldRequest* request);
uint32_t SchemeNameRename_Check(const char* text);
uint32_t SchemeNameRename_Confirm(cNDS_FieldRequest* request);
uint32_t SchemeName_Cancel(cNDS_FieldRequest* request);
