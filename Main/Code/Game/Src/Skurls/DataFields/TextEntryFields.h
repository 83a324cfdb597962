// The text-entry dialog's fields and the one request every naming screen shares: the screen that
// needs a typed name fills the request (texts, its OK, cancel and check actions), the dialog's
// flow exception and OK activator read it, and its fields clear it. Main thread.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

class cIP2_CallbackInterface;
class cNDS_CallbackData;
using cNDS_FieldRequest = cNDS_CallbackData;

// The confirm and cancel buttons' action, handed the button field's request: a nonzero answer
// closes the dialog. A check is handed the entered text and answers nonzero when the text may
// be taken.
typedef uint32_t (*TextEntryAction)(cNDS_FieldRequest* request);
typedef uint32_t (*TextEntryCheck)(const char* text);

struct TextEntryRequest
{
    static constexpr uint32_t kMaxLength = 15;

    // The title's and the body's text ids; a check may replace the body with its explanation.
    XString Title;
    XString Body;
    // The text the box starts with, and the mark that asks for the dialog.
    XString InitialText;
    uint8_t Requested = 0;
    XString CancelText;
    TextEntryAction CancelAction = nullptr;
    XString OkText;
    TextEntryAction OkAction = nullptr;
    // What the player typed (the box's field fills it; the flow starts it from the initial text).
    XString EnteredText;
    TextEntryCheck ValidateAction = nullptr;
    // The box's character limit: none until a screen fills a request.
    uint32_t MaxLength = 0;

    // Every text empty, every callback and the mark cleared, the limit back to kMaxLength.
    void Clear();
    // A naming screen's set: its title, the two buttons' texts, the three callbacks and the limit.
    void Install(const char* title, TextEntryAction confirm, TextEntryAction cancel, TextEntryCheck check);

    static constexpr const char* kOkText = "Gui.Common.Okay";
    static constexpr const char* kCancelText = "Gui.Common.Cancel";
};

namespace TextEntryFields
{
// The one shared request.
TextEntryRequest& GetRequest();
// The installed check with the entered text; 0 when none is installed.
uint32_t CallCheck();
// A check's answer with the body text it shows.
uint32_t ShowBody(const char* body, uint32_t answer);
// No text typed (null or "").
inline bool IsEmpty(const char* text)
{
    return text == nullptr || text[0] == '\0';
}
// The installed confirm or cancel action with the button's request; 0 when none is installed.
// A nonzero answer closes the dialog: the request is cleared whole.
uint32_t CallConfirm(cNDS_FieldRequest* request);
uint32_t CallCancel(cNDS_FieldRequest* request);
} // namespace TextEntryFields

// Registers the fields in their order; 1.
bool RegisterTextEntryFields(cIP2_CallbackInterface* callbacks);
