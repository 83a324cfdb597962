// Gui::Text: the Gui's string, one pointer wide. Most texts are translations used in place in a
// loaded language table, uncounted and never freed by a text; the empty text is one shared
// static string; texts made at run time (copies, token replacements, formatted texts) live in a
// counted heap block: u16 count, u16 length, the characters, NUL. A run-time text holds at most
// 65,535 characters (longer ones are cut); a block shared 65,535 times is copied rather than
// shared again, so its count never wraps.
//
// Tokens ("%name%" or "#name#", case-sensitive) are filled with ReplaceToken, which allocates
// only when it replaced something; replacements and formatted texts are cut at 4,095 and 4,094
// characters, the size of their working buffer.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "Skurls/Gui/GuiHash.h"

namespace Gui
{
class BlobReader;
template <class T> class TypedHandle;

class Text
{
public:
    static constexpr uint32_t kMaxLength = 0xFFFF;
    static constexpr uint32_t kMaxShares = 0xFFFF;
    static constexpr uint32_t kBufferSize = 4096;

    Text();
    // Null or "" is empty; a table string is referred to; anything else is copied.
    Text(const char* text);
    Text(const Text& other);
    ~Text();
    Text& operator=(const Text& other);

    Text Assign(const char* text);
    // A text id (4-byte hash) from the record: its translation, or empty.
    void SetFromBlob(BlobReader* reader);
    // The translation of the hash. An empty hash gives an empty text and true; a hash with no
    // translation an empty text and false.
    bool SetFromId(Hash id);
    // As SetFromId, then the token filled when the translation was found.
    bool SetFromIdWithToken(Hash id, const char* name, const char* value);
    void ReplaceToken(const char* name, const char* value);
    // Room for n characters, terminated at n, whose contents the caller writes whole. A sole
    // owner of a block of exactly n characters keeps it (its characters unchanged). n = 0 gives
    // the empty text; n is cut at kMaxLength.
    char* Reserve(uint32_t length);
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args) __attribute__((format(printf, 2, 0)));

    const char* CStr() const { return m_pText; }
    bool IsEmpty() const;
    uint32_t Length() const;
    bool Equals(const char* text) const;
    // 0 when the characters are equal, 1 otherwise.
    int32_t Compare(const Text& other) const;
    // Both null: false; one null: true; else whether the bytes differ.
    static bool Differs(const char* a, const char* b);

    // The sharers of a run-time text's block (0 for the empty text and table strings).
    uint32_t GetShareCount() const;

private:
    void Release();
    void Share(const char* text);

    const char* m_pText;
};

class TextItemImpl;
// A text item's text: the translation of the hash (empty when there is none), a copy of the
// string, or a formatted text.
void SetItemTextFromId(const TypedHandle<TextItemImpl>& item, Hash id);
void SetItemText(const TypedHandle<TextItemImpl>& item, const char* text);
void SetItemTextF(const TypedHandle<TextItemImpl>& item, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
} // namespace Gui
