/*
 * Judges and applies the name typed for a scheme. An install puts a title, a check, a confirm and
 * the shared cancel into the one text-entry request, so the later install replaces the earlier.
 * Each confirm reads EnteredText and repeats the tests itself instead of relying on the last
 * check.
 */
#include "Skurls/Screens/SchemeNameKeyboard.h"

#include "Skurls/DataFields/TextEntryFields.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/Screens/NameDialogs.h"

void SchemeNameKeyboard::InstallNew()
{
    TextEntryFields::GetRequest().Install(kNewTitle, &SchemeNameNew_Confirm, &SchemeName_Cancel,
                                          &SchemeNameNew_Check);
}

void SchemeNameKeyboard::InstallRename()
{
    TextEntryFields::GetRequest().Install(kRenameTitle, &SchemeNameRename_Confirm, &SchemeName_Cancel,
                                          &SchemeNameRename_Check);
}

uint32_t SchemeNameNew_Check(const char* text)
{
    if (TextEntryFields::IsEmpty(text))
        return TextEntryFields::ShowBody(SchemeNameKeyboard::kInvalidBody, 0);
    // Tested before the name itself: with no room left, any non-empty name gets the no-room text.
    if (!SchemeList::CanAddUserScheme(UserMan::GetPrimaryUser()))
        return TextEntryFields::ShowBody(SchemeNameKeyboard::kNoRoomBody, 0);
    if (SchemeList::IsSchemeNameTaken(text))
        return TextEntryFields::ShowBody(SchemeNameKeyboard::kUsedBody, 0);
    if (SchemeList::IsValidSchemeName(text))
        return TextEntryFields::ShowBody(SchemeNameKeyboard::kAcceptedBody, 1);
    return TextEntryFields::ShowBody(SchemeNameKeyboard::kInvalidBody, 0);
}

uint32_t SchemeNameRename_Check(const char* text)
{
    if (TextEntryFields::IsEmpty(text) || !SchemeList::IsValidSchemeName(text))
        return TextEntryFields::ShowBody(SchemeNameKeyboard::kInvalidBody, 0);
    // A built-in scheme keeps its name; the body says nothing new.
    if (NameDialogs::IsCurrentSchemeBuiltIn())
        return 0;
    // Must come before the taken test, since the current scheme's own name is in use by that very
    // scheme.
    if (g_CurrentScheme.GetDisplayName() == text)
        return TextEntryFields::ShowBody(SchemeNameKeyboard::kAcceptedBody, 1);
    if (SchemeList::IsSchemeNameTaken(text))
        return TextEntryFields::ShowBody(SchemeNameKeyboard::kUsedBody, 0);
    return TextEntryFields::ShowBody(SchemeNameKeyboard::kAcceptedBody, 1);
}

uint32_t SchemeNameNew_Confirm(cNDS_FieldRequest*)
{
    const XString text = TextEntryFields::GetRequest().EnteredText;
    const uint32_t user = UserMan::GetPrimaryUser();
    // Returning 1 here closes the dialog without adding anything.
    if (text.IsEmpty() || !SchemeList::CanAddUserScheme(user))
        return 1;
    if (!SchemeList::IsSchemeNameTaken(text) && SchemeList::IsValidSchemeName(text))
        NameDialogs::AddScheme(user, text);
    return 1;
}

uint32_t SchemeNameRename_Confirm(cNDS_FieldRequest*)
{
    const XString text = TextEntryFields::GetRequest().EnteredText;
    // An unchanged name needs no rename, so it ends here like an empty one.
    if (text.IsEmpty() || NameDialogs::IsCurrentSchemeBuiltIn() || g_CurrentScheme.GetDisplayName() == text)
        return 1;
    if (!SchemeList::IsSchemeNameTaken(text) && SchemeList::IsValidSchemeName(text))
        NameDialogs::RenameScheme(UserMan::GetPrimaryUser(), text);
    return 1;
}

uint32_t SchemeName_Cancel(cNDS_FieldRequest*)
{
    return 1;
}
