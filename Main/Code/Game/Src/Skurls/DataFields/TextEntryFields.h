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
    // What the player typed and the dialog's body text.
    XString EnteredText;
    XString BodyText;
    // The title and the two buttons' texts the opener gives.
    XString Title;
    XString ConfirmText;
    XString CancelText;
    // The three installed callbacks; null until a naming screen installs them.
    TextEntryAction OkAction = nullptr;
    TextEntryAction CancelAction = nullptr;
    TextEntryCheck CheckAction = nullptr;
    // The scheme and team editors ask for the dialog by raising the mark with their text.
    XString EditorRequestText;
    uint8_t EditorRequestMark = 0;

    // Every text empty, every callback and the mark cleared.
    void Reset();
    // A naming screen's set: its title, the two buttons' texts and the three callbacks.
    void Install(const char* title, TextEntryAction confirm, TextEntryAction cancel, TextEntryCheck check);

    static constexpr const char* kConfirmText = "Gui.Common.Okay";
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
