// HuxPlatform::OskImpl: the on-screen keyboard request the platform layer keeps for the shell.
// The platform side sets requested and the maximum length and writes the initial text; the
// view controller shows and hides the keyboard to match, writes the typed text back, sets the
// changed and finished flags and, when the user presses return, submits the text to the game
// as an "OskDataSyn" page. Single-byte flags, one writer each, shared without a lock.
#pragma once

#include <cstdint>

namespace HuxPlatform
{
class OskImpl
{
public:
    static constexpr uint32_t kTextBytes = 256;
    static constexpr const char* kDataPageForm = "OskDataSyn";

    // Hands a submitted text on: the page form, the text and its length with the terminator.
    typedef void (*SubmitHandler)(void* context, const char* form, const char* text, uint32_t length);

    uint8_t Requested = 0;  // the game wants the keyboard (cleared here when the user submits)
    uint8_t Shown = 0;      // the keyboard is up
    uint32_t MaxLength = 0; // the most characters the text may hold
    char Text[kTextBytes] = {};
    uint8_t TextChanged = 0; // the typed text changed
    uint8_t Finished = 0;    // the user pressed return

    // Sends the current text as an "OskDataSyn" page through the installed handler (nothing
    // without one). The text is read within its 256 bytes whether or not it is terminated.
    void Submit() const;

    // The platform's message switch installs the page poster; null takes it off.
    static void SetSubmitHandler(SubmitHandler handler, void* context);
};
} // namespace HuxPlatform
