/*
 * Turns naming requests into saves, renames and new schemes. Find picks the field from kFields.
 * With m_bSet clear, a field at most supplies text to show; with it set, the name is read from the
 * bound item, checked, and passed to NameDialogs if it is new and acceptable. The three save-as
 * fields share SaveAsField and SaveAs and differ in their event numbers and in how they let go of
 * the scene. The two dialog fields instead install actions and fill in the shared
 * TextEntryRequest.
 */
#include "Skurls/DataFields/SchemeNameFields.h"

#include <string>

#include "HuxScript/Datum.h"
#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/DataFields/SchemeFieldSteps.h"
#include "Skurls/DataFields/TextEntryFields.h"
#include "Skurls/Gui/GuiLanguage.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/Screens/NameDialogs.h"
#include "Skurls/Screens/SchemeNameKeyboard.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DTextEntry.h"

namespace
{
using namespace SchemeFieldSteps;

// The events that tell a naming's outcome; each field's screen gives them their own numbers.
struct Outcomes
{
    int32_t done;
    int32_t taken;
    int32_t full;
    int32_t invalid;
};
// The same number means different things in the two sets: event 10 is a taken name on the button
// but an invalid one on an entry, and 12 is a full list on the button but a taken name on an
// entry. No outcome is 0, which SaveAs needs for success.
constexpr Outcomes kButtonOutcomes = {11, 10, 12, 13};
constexpr Outcomes kEntryOutcomes = {9, 12, 13, 10};

// How a save-as field lets go of the focus once saved.
enum class Release
{
    kScene,         // the scene's lock released
    kGroup,         // the scene's active group dropped
    kEndAndRelease, // the entry's editing ended, then an active lock released
};

void Play(cIP2_2DP* item, int32_t event)
{
    if (item != nullptr)
        item->PlayEvent(event, 0, 0, item->GetFullID(), 0.0f);
}

// The current scheme's name as the user reads it: a built-in one translated.
std::string CurrentName()
{
    const XString name = g_CurrentScheme.GetDisplayName();
    // A working copy that the list does not hold counts as not editable, so its name is translated
    // too.
    return IsCurrentSchemeEditable() ? std::string(name) : std::string(Gui::Translate(name));
}

cIP2_2DTextEntry* BoundEntry(const cNDS_FieldRequest& request)
{
    return BoundTextEntry(request);
}

cIP2_2DButton* BoundButton(const cNDS_FieldRequest& request)
{
    cIP2_2DP* item = request.m_pItem;
    // The type is compared before the downcast, which is only valid for a real button; another
    // item or none gives null.
    return item != nullptr && item->GetItemType() == cIP2_2DButton::kType ? static_cast<cIP2_2DButton*>(item) : nullptr;
}

bool IsEmpty(const std::string& text)
{
    return text.empty();
}

// The dialog asked for with the set of actions installed, its requested mark raised last.
void RequestDialog(bool rename)
{
    TextEntryRequest& dialog = TextEntryFields::GetRequest();
    if (rename)
        SchemeNameKeyboard::InstallRename();
    else
        SchemeNameKeyboard::InstallNew();
    dialog.Body = "";
    dialog.InitialText = rename ? g_CurrentScheme.GetName() : XString("");
    dialog.MaxLength = TextEntryRequest::kMaxLength;
    dialog.Requested = 1;
}

uint32_t RenameDialog(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    if (request->m_bSet)
        RequestDialog(true);
    return 1;
}

// Unlike RenameDialog, this answers 0 in every case and does not copy the context.
uint32_t NewDialog(cNDS_FieldRequest* request)
{
    if (request != nullptr && request->m_bSet)
        RequestDialog(false);
    return 0;
}

uint32_t Inert(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    return 1;
}

// The outcome of saving the current scheme under the name; 0 when it was saved.
int32_t SaveAs(const std::string& name, const Outcomes& outcomes)
{
    // The order of the checks decides which refusal is played when several apply: a name both
    // taken and invalid is reported as taken.
    if (IsEmpty(name))
        return outcomes.invalid;
    const XString text(name.c_str());
    const int32_t entry = SchemeList::FindScheme(g_CurrentScheme.GetDisplayName());
    const bool editable = entry >= 0 && SchemeList::IsUserScheme(static_cast<uint32_t>(entry));
    const bool same = g_CurrentScheme.GetDisplayName() == text;
    // Keeping the name means overwriting the scheme in place, which only a listed user scheme
    // allows.
    if (same && !editable)
        return outcomes.invalid;
    // An unchanged name is in the list as the scheme's own entry, so it must skip this test or no
    // scheme could be saved over itself.
    if (!same && SchemeList::IsSchemeNameTaken(text))
        return outcomes.taken;
    if (!SchemeList::IsValidSchemeName(text))
        return outcomes.invalid;
    const uint32_t user = UserMan::GetPrimaryUser();
    // Overwriting adds no entry, so a full list only stops a save under a different name.
    if (!same && !SchemeList::CanAddUserScheme(user))
        return outcomes.full;
    NameDialogs::SaveSchemeAs(user, text);
    return 0;
}

uint32_t SaveAsField(cNDS_FieldRequest* request, const Outcomes& outcomes, Release release)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    // Only one of the two pointers is looked up, by the kind of release; both stay null if the
    // bound item has another type, and item is then null as well.
    cIP2_2DButton* button = release == Release::kScene ? BoundButton(*request) : nullptr;
    cIP2_2DTextEntry* entry = release != Release::kScene ? BoundEntry(*request) : nullptr;
    cIP2_2DP* item = button != nullptr ? static_cast<cIP2_2DP*>(button) : entry;
    if (!request->m_bSet)
    {
        if (button != nullptr || release == Release::kScene)
            request->m_KeyboardText.Set(CurrentName().c_str());
        else
            SetText(*request, CurrentName().c_str());
        return 1;
    }
    cIP2_2DScene* scene = item != nullptr ? item->GetScene() : nullptr;
    // The keyboard button and the editing entry act once per lock: a lock already let go means
    // this save was made.
    const bool needsLock = release != Release::kGroup;
    // The group release needs no lock and may go on without a scene, so it tests scene again
    // below. The other two can use scene freely after this line.
    if (item == nullptr || (needsLock && (scene == nullptr || IsModifiedLockReleased(*scene))))
        return 1;
    const std::string name = button != nullptr ? button->GetKeyboardText() : std::string(entry->GetText());
    const int32_t refusal = SaveAs(name, outcomes);
    if (refusal != 0)
    {
        // A refusal returns before any release, so the lock stays and the user can try another
        // name.
        Play(item, refusal);
        return 1;
    }
    if (release == Release::kScene)
        ReleaseModifiedLock(*scene);
    else if (release == Release::kGroup)
    {
        if (scene != nullptr)
            scene->SetInterceptionTarget(0);
    }
    else
    {
        // The name was copied out above, before editing ends. Only kEndAndRelease gets here, so
        // entry and scene are both non-null.
        entry->StopEditing();
        const uint32_t group = scene->GetInterceptionTarget();
        // Both halves of the id must be set for the lock to count as active: 0x00050002 releases
        // it, 0x00050000 and 0x00000002 do not.
        if ((group >> 16) != 0 && (group & 0xFFFFu) != 0)
            ReleaseModifiedLock(*scene);
    }
    Play(item, outcomes.done);
    if (release == Release::kGroup)
        PublishCurrentScheme();
    else
        NameDialogs::PublishSavedScheme();
    return 1;
}

uint32_t ButtonSaveAs(cNDS_FieldRequest* request)
{
    return SaveAsField(request, kButtonOutcomes, Release::kScene);
}

uint32_t EntrySaveAs(cNDS_FieldRequest* request)
{
    return SaveAsField(request, kEntryOutcomes, Release::kGroup);
}

uint32_t EntrySaveAsAndEnd(cNDS_FieldRequest* request)
{
    return SaveAsField(request, kEntryOutcomes, Release::kEndAndRelease);
}

uint32_t Rename(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    cIP2_2DTextEntry* entry = BoundEntry(*request);
    if (!request->m_bSet)
    {
        SetText(*request, CurrentName().c_str());
        request->m_bForceText = 1;
        return 1;
    }
    if (entry == nullptr)
        return 1;
    const XString text(entry->GetText());
    const int32_t listed = SchemeList::FindScheme(g_CurrentScheme.GetDisplayName());
    // The sign of listed is tested before its cast, so a scheme missing from the list is refused
    // like a built-in one.
    if (text.IsEmpty() || listed < 0 || SchemeList::IsBuiltInScheme(static_cast<uint32_t>(listed)))
    {
        Play(entry, kEntryOutcomes.invalid);
        return 1;
    }
    const bool same = g_CurrentScheme.GetDisplayName() == text;
    // The scheme's own name passes this test, then still has to be valid, and ends as done without
    // a call to RenameScheme.
    if (!same && SchemeList::IsSchemeNameTaken(text))
        Play(entry, kEntryOutcomes.taken);
    else if (!SchemeList::IsValidSchemeName(text))
        Play(entry, kEntryOutcomes.invalid);
    else if (same)
        Play(entry, kEntryOutcomes.done);
    else if (NameDialogs::RenameScheme(UserMan::GetPrimaryUser(), text))
    {
        // Publishing and the done event both depend on RenameScheme returning true.
        NameDialogs::PublishNamedScheme();
        Play(entry, kEntryOutcomes.done);
    }
    return 1;
}

uint32_t NewScheme(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    cIP2_2DTextEntry* entry = BoundEntry(*request);
    if (!request->m_bSet)
    {
        SetText(*request, "");
        request->m_bForceText = 1;
        return 1;
    }
    if (entry == nullptr)
        return 1;
    const XString text(entry->GetText());
    const uint32_t user = UserMan::GetPrimaryUser();
    if (text.IsEmpty())
        Play(entry, kEntryOutcomes.invalid);
    else if (!SchemeList::CanAddUserScheme(user))
        Play(entry, kEntryOutcomes.full);
    else if (SchemeList::IsSchemeNameTaken(text))
        Play(entry, kEntryOutcomes.taken);
    else if (!SchemeList::IsValidSchemeName(text))
        Play(entry, kEntryOutcomes.invalid);
    else
    {
        NameDialogs::AddScheme(user, text);
        NameDialogs::PublishNamedScheme();
        Play(entry, kEntryOutcomes.done);
    }
    return 1;
}

// SchemeEditorFields registers only the indices in its kRanges, so an index added here must lie in
// one of those ranges too.
constexpr DataFieldRow kFields[] = {
    {440, &RenameDialog}, {447, &Inert},  {449, &NewDialog},        {528, &ButtonSaveAs},
    {644, &EntrySaveAs},  {645, &Rename}, {646, &EntrySaveAsAndEnd}, {647, &NewScheme},
};
} // namespace

namespace SchemeNameFields
{
cNDS_FieldCallback Find(uint16_t index)
{
    return FindFieldRow(kFields, index);
}
} // namespace SchemeNameFields
