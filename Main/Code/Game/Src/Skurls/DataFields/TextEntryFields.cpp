#include "Skurls/DataFields/TextEntryFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Widgets/cIP2_2DTextEntry.h"

namespace
{
uint32_t TextEntryTitle(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    ShowTextID(*request, TextEntryFields::GetRequest().Title);
    return 1;
}

uint32_t TextEntryBody(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    ShowTextID(*request, TextEntryFields::GetRequest().Body);
    return 1;
}

uint32_t TextEntryBox(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    // Only a text entry has a typed text to take; another item bound here shows nothing of it.
    auto* box = request->m_pItem != nullptr && request->m_pItem->GetItemType() == cIP2_2DTextEntry::kType
                    ? static_cast<cIP2_2DTextEntry*>(request->m_pItem)
                    : nullptr;
    if (box == nullptr)
    {
        SetText(*request, "");
        return 1;
    }
    TextEntryRequest& shared = TextEntryFields::GetRequest();
    if (request->m_bSet)
    {
        shared.EnteredText = box->GetText();
        SetText(*request, shared.EnteredText);
    }
    else
        SetText(*request, shared.InitialText);
    return 1;
}

// A button of the dialog: its text, and on activation its action; an accepting action clears
// the request and marks the button's binding. 0 after an activation, so that the next update
// shows the text of the request as it now stands.
uint32_t TextEntryButton(cNDS_FieldRequest* request, XString TextEntryRequest::*text,
                         uint32_t (*call)(cNDS_FieldRequest*))
{
    if (request == nullptr)
        return 0;
    if (!request->m_bSet)
    {
        ShowTextID(*request, TextEntryFields::GetRequest().*text);
        return 1;
    }
    // The action is the screen's: accepting, it may close the dialog this button stood on.
    const cIP2_FocusSystem::Watch button(request->m_pItem);
    if (call(request) != 0 && button.Get() != nullptr)
        button.Get()->GetBinding().SetNavBack(true);
    return 0;
}

uint32_t TextEntryCancel(cNDS_FieldRequest* request)
{
    return TextEntryButton(request, &TextEntryRequest::CancelText, &TextEntryFields::CallCancel);
}

uint32_t TextEntryOk(cNDS_FieldRequest* request)
{
    return TextEntryButton(request, &TextEntryRequest::OkText, &TextEntryFields::CallConfirm);
}

constexpr DataFieldRow kFields[] = {
    {721, &TextEntryTitle},  {722, &TextEntryBody}, {723, &TextEntryBox},
    {725, &TextEntryCancel}, {726, &TextEntryOk},
};
} // namespace

void TextEntryRequest::Clear()
{
    Title = "";
    Body = "";
    InitialText = "";
    Requested = 0;
    CancelText = "";
    CancelAction = nullptr;
    OkText = "";
    OkAction = nullptr;
    ValidateAction = nullptr;
    EnteredText = "";
    MaxLength = kMaxLength;
}

void TextEntryRequest::Install(const char* title, TextEntryAction confirm, TextEntryAction cancel,
                               TextEntryCheck check)
{
    Title = title;
    OkText = kOkText;
    CancelText = kCancelText;
    OkAction = confirm;
    CancelAction = cancel;
    ValidateAction = check;
    MaxLength = kMaxLength;
}

TextEntryRequest& TextEntryFields::GetRequest()
{
    static TextEntryRequest s_request;
    return s_request;
}

uint32_t TextEntryFields::CallCheck()
{
    const TextEntryRequest& request = GetRequest();
    if (request.ValidateAction == nullptr)
        return 0;
    // The check may rewrite or reset the request it is part of; the text it reads stays its own.
    const XString text = request.EnteredText;
    return request.ValidateAction(static_cast<const char*>(text));
}

namespace
{
uint32_t CallClosing(TextEntryAction TextEntryRequest::*which, cNDS_FieldRequest* request)
{
    const TextEntryAction action = TextEntryFields::GetRequest().*which;
    if (action == nullptr)
        return 0;
    const uint32_t answer = action(request);
    if (answer != 0)
        TextEntryFields::GetRequest().Clear();
    return answer;
}
} // namespace

uint32_t TextEntryFields::ShowBody(const char* body, uint32_t answer)
{
    GetRequest().Body = body;
    return answer;
}

uint32_t TextEntryFields::CallConfirm(cNDS_FieldRequest* request)
{
    return CallClosing(&TextEntryRequest::OkAction, request);
}

uint32_t TextEntryFields::CallCancel(cNDS_FieldRequest* request)
{
    return CallClosing(&TextEntryRequest::CancelAction, request);
}

bool RegisterTextEntryFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
