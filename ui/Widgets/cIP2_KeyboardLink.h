// cIP2_KeyboardLink: how the UI reaches the platform's on-screen keyboard without knowing the
// game: the application installs one at start-up over its user manager, its text lookup and
// the platform's keyboard. Without one there is no keyboard: a button that would open it
// sends its data as an ordinary click. Requests are the link's numbers (0: none). Main thread.
#pragma once

#include <cstdint>
#include <string>

class cIP2_KeyboardLink
{
public:
    virtual ~cIP2_KeyboardLink() = default;

    // Opens the keyboard for the primary user: a title, the text it starts with (empty: none),
    // two explanatory lines and the longest text it takes. The request, or 0 when none opened.
    virtual uint32_t Open(const std::string& title, const std::string& initialText,
                          const std::string& instructions, const std::string& description,
                          int32_t maxLength) = 0;
    // Whether typed text has arrived for the request.
    virtual bool HasNewText(uint32_t request) = 0;
    // Whether the keyboard of the request has closed (with or without text).
    virtual bool IsClosed(uint32_t request) = 0;
    // The typed text (empty when none) and the keyboard's result flag.
    virtual std::string TakeText(uint32_t request, int32_t* result) = 0;
    // Closes the keyboard of the request, then lets the request go.
    virtual void Kill(uint32_t request) = 0;
    virtual void Release(uint32_t request) = 0;
    // The displayed text of a text id.
    virtual std::string Translate(const char* textId) = 0;

    // Closes and lets go of the request (nothing for 0); the request becomes 0. Without a link
    // the request is only forgotten.
    static void Close(uint32_t& request);

    // The installed link (null: no keyboard). Installing null removes it.
    static cIP2_KeyboardLink* Get();
    static void Install(cIP2_KeyboardLink* link);
};
