// The text-entry dialog's fields and the one request every naming screen shares: the screen that
// needs a typed name fills the request (texts, its OK, cancel and check actions), the dialog's
// flow exception and OK activator read it, and its fields clear it. Main thread.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

class cIP2_CallbackInterface;

// An action run with the entered text; a check answers nonzero when the text may be taken.
typedef void (*TextEntryAction)(const char* text);
typedef uint32_t (*TextEntryCheck)(const char* text);

struct TextEntryRequest
{
    // What the player typed and the dialog's body text.
    XString EnteredText;
    XString BodyText;
    // The three installed callbacks; null until a naming screen installs them.
    TextEntryAction OkAction = nullptr;
    TextEntryAction CancelAction = nullptr;
    TextEntryCheck CheckAction = nullptr;
    // The scheme and team editors ask for the dialog by raising the mark with their text.
    XString EditorRequestText;
    uint8_t EditorRequestMark = 0;

    // Every text empty, every callback and the mark cleared.
    void Reset();
};

namespace TextEntryFields
{
// The one shared request.
TextEntryRequest& GetRequest();
// The installed check with the entered text; 0 when none is installed.
uint32_t CallCheck();
} // namespace TextEntryFields

// Registers the fields in their order; 1.
bool RegisterTextEntryFields(cIP2_CallbackInterface* callbacks);
