/*
 * Keeps each text behind a single pointer and tells the kinds of storage apart by where it points,
 * with no separate tag. New contents arrive through Assign or Reserve, which let go of the old
 * ones with Release and take fresh blocks from NewBlock; copies go through Share, which raises the
 * count that Release lowers. Characters are written only while a block has one owner, so texts
 * sharing it never see a change. The item functions at the end build a temporary text and hand it
 * to the item if the handle is valid.
 */
#include "Skurls/Gui/GuiText.h"

#include <cstring>
#include <new>

#include "Skurls/Gui/GuiBlob.h"
#include "Skurls/Gui/GuiLanguage.h"
#include "Skurls/Gui/Items/GuiTextItem.h"
#include "XBase/HuxStringHelpers.h"

namespace Gui
{
namespace
{
// The shared empty string, with the header a block has (never counted: it is never freed).
alignas(4) char s_empty[5] = {};
char* const kEmpty = s_empty + 4;

uint16_t Field(const char* text, int at)
{
    uint16_t value;
    std::memcpy(&value, text - 4 + at, sizeof(value));
    return value;
}

void SetField(char* text, int at, uint16_t value)
{
    std::memcpy(text - 4 + at, &value, sizeof(value));
}

uint16_t Count(const char* text)
{
    return Field(text, 0);
}

uint16_t BlockLength(const char* text)
{
    return Field(text, 2);
}

// Whatever is neither the empty string nor in a language table is taken for a counted heap block,
// so m_pText must never hold any other kind of pointer: Release would read a header before it and
// might free it.
bool IsBlock(const char* text)
{
    return text != kEmpty && !IsTextTableString(text);
}

// A block of length characters (1 or more), counted once, terminated.
char* NewBlock(uint32_t length)
{
    // Four bytes of header and one for the NUL: "abc" takes 8 bytes. Callers keep the length
    // within kMaxLength, so it fits the 16-bit field.
    char* block = new char[length + 5];
    char* text = block + 4;
    SetField(text, 0, 1);
    SetField(text, 2, static_cast<uint16_t>(length));
    text[length] = '\0';
    return text;
}

// The scan stops at kMaxLength, so a string of 70,000 characters gives 65,535.
uint32_t CutLength(const char* text)
{
    const void* end = std::memchr(text, '\0', Text::kMaxLength);
    return end != nullptr ? static_cast<uint32_t>(static_cast<const char*>(end) - text) : Text::kMaxLength;
}

// Whether the pointer lies inside the block of text (header included).
bool InsideBlock(const char* text, const char* pointer)
{
    return IsBlock(text) && pointer >= text - 4 && pointer <= text + BlockLength(text);
}

// What does not fit is dropped silently; one byte is kept back for the terminator the caller
// writes.
void Append(char* out, uint32_t* used, const char* from, uint32_t count)
{
    const uint32_t room = Text::kBufferSize - 1 - *used;
    const uint32_t taken = count < room ? count : room;
    std::memcpy(out + *used, from, taken);
    *used += taken;
}
} // namespace

Text::Text() : m_pText(kEmpty) {}

Text::Text(const char* text) : m_pText(kEmpty)
{
    Assign(text);
}

Text::Text(const Text& other) : m_pText(kEmpty)
{
    Share(other.m_pText);
}

Text::~Text()
{
    Release();
}

Text& Text::operator=(const Text& other)
{
    // Equal pointers cover self-assignment as well as two texts already sharing a block, whose
    // count must stay as it is.
    if (other.m_pText != m_pText)
    {
        // The other's block is taken before this one's is let go: they may be one block.
        const char* old = m_pText;
        m_pText = kEmpty;
        Share(other.m_pText);
        // The temporary takes over the old reference, and its destructor lowers the count or frees
        // the block.
        Text dropped;
        dropped.m_pText = old;
    }
    return *this;
}

void Text::Release()
{
    const char* text = m_pText;
    // Emptied first, so the text no longer refers to the block when it is freed, and a second
    // Release does nothing.
    m_pText = kEmpty;
    if (!IsBlock(text))
        return;
    const uint16_t count = Count(text);
    if (count <= 1)
        delete[] (text - 4);
    else
        SetField(const_cast<char*>(text), 0, static_cast<uint16_t>(count - 1));
}

// Overwrites m_pText without releasing it, so the text must hold no block when this is called.
void Text::Share(const char* text)
{
    if (!IsBlock(text))
    {
        m_pText = text;
        return;
    }
    const uint16_t count = Count(text);
    if (count >= kMaxShares)
    {
        // One more share would wrap the count: this text gets a block of its own.
        const uint32_t length = BlockLength(text);
        char* copy = NewBlock(length);
        std::memcpy(copy, text, length);
        m_pText = copy;
        return;
    }
    SetField(const_cast<char*>(text), 0, static_cast<uint16_t>(count + 1));
    m_pText = text;
}

Text Text::Assign(const char* text)
{
    if (text == m_pText)
        return *this;
    // An empty string never becomes a block or a table reference, which lets IsEmpty compare
    // pointers alone.
    if (text == nullptr || *text == '\0')
    {
        Release();
        return *this;
    }
    if (IsTextTableString(text))
    {
        Release();
        m_pText = text;
        return *this;
    }
    const uint32_t length = CutLength(text);
    if (InsideBlock(m_pText, text))
    {
        // A part of this text's own block: copied before the block can go.
        char* copy = NewBlock(length);
        std::memcpy(copy, text, length);
        Release();
        m_pText = copy;
        return *this;
    }
    // Reserve may free the old block before the copy runs; the source is known by now to lie
    // outside it.
    std::memcpy(Reserve(length), text, length);
    return *this;
}

void Text::SetFromBlob(BlobReader* reader)
{
    // Read even if the id turns out empty, so the reader still moves past it.
    const Hash id = reader != nullptr ? reader->ReadHash() : Hash();
    Release();
    if (id.IsEmpty())
        return;
    if (const char* found = FindText(id))
        Assign(found);
}

bool Text::SetFromId(Hash id)
{
    // Released before the lookup, so a failed one leaves the text empty and not with its former
    // contents.
    Release();
    if (id.IsEmpty())
        return true;
    const char* found = FindText(id);
    if (found == nullptr)
        return false;
    Assign(found);
    return true;
}

bool Text::SetFromIdWithToken(Hash id, const char* name, const char* value)
{
    // An empty hash also counts as success; ReplaceToken then finds no room for a token and
    // returns.
    if (!SetFromId(id))
        return false;
    ReplaceToken(name, value);
    return true;
}

void Text::ReplaceToken(const char* name, const char* value)
{
    if (name == nullptr || *name == '\0')
        return;
    const char* with = value != nullptr ? value : "";
    const uint32_t nameLength = static_cast<uint32_t>(std::strlen(name));
    const uint32_t valueLength = static_cast<uint32_t>(std::strlen(with));
    const uint32_t length = Length();
    // A token needs its name and two marks, so shorter texts cannot hold one.
    if (length < nameLength + 2)
        return;
    char out[kBufferSize];
    uint32_t used = 0;
    bool replaced = false;
    for (uint32_t at = 0; at < length;)
    {
        const char mark = m_pText[at];
        // Both marks must be the same character. In "Hi %n%" with name "n", the mark at 3 is
        // matched by the one at 5, just inside the length of 6. A mark that opens no such token is
        // copied as an ordinary character.
        if ((mark == '%' || mark == '#') && at + nameLength + 1 < length && m_pText[at + nameLength + 1] == mark &&
            std::memcmp(m_pText + at + 1, name, nameLength) == 0)
        {
            Append(out, &used, with, valueLength);
            // Skips the whole token in the source; the inserted value is not searched for further
            // tokens.
            at += nameLength + 2;
            replaced = true;
        }
        else
            Append(out, &used, m_pText + at++, 1);
    }
    if (!replaced)
        return;
    out[used] = '\0';
    // Only now may the old block go: the loop was reading from it, and name or value may point
    // into it too.
    Release();
    if (used > 0)
        std::memcpy(Reserve(used), out, used);
}

char* Text::Reserve(uint32_t length)
{
    if (length > kMaxLength)
        length = kMaxLength;
    // A shared block is never reused, even at the right length, because writing to it would change
    // the other texts.
    if (IsBlock(m_pText) && Count(m_pText) == 1 && BlockLength(m_pText) == length)
        return const_cast<char*>(m_pText);
    Release();
    if (length == 0)
        return kEmpty;
    char* text = NewBlock(length);
    m_pText = text;
    return text;
}

void Text::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void Text::FormatV(const char* format, va_list args)
{
    // Formatting into a local buffer lets the arguments include this text's own characters, which
    // Reserve may free afterwards.
    char buffer[kBufferSize];
    buffer[0] = '\0';
    // Formatting that fails or does not fit leaves what fitted (4,094 characters at most).
    if (format != nullptr)
        HuxVsnprintf(buffer, kBufferSize - 1, format, args);
    const auto length = static_cast<uint32_t>(std::strlen(buffer));
    std::memcpy(Reserve(length), buffer, length);
}

bool Text::IsEmpty() const
{
    return m_pText == kEmpty;
}

uint32_t Text::Length() const
{
    if (m_pText == kEmpty)
        return 0;
    // Table strings have no block header to read a length from, so they are measured on each call.
    if (IsTextTableString(m_pText))
        return static_cast<uint32_t>(std::strlen(m_pText));
    return BlockLength(m_pText);
}

bool Text::Equals(const char* text) const
{
    return std::strcmp(m_pText, text != nullptr ? text : "") == 0;
}

int32_t Text::Compare(const Text& other) const
{
    if (m_pText == other.m_pText)
        return 0;
    const uint32_t length = Length();
    // Any difference gives 1 whichever side is longer, so the result cannot be used for sorting.
    if (length != other.Length())
        return 1;
    return std::memcmp(m_pText, other.m_pText, length) == 0 ? 0 : 1;
}

bool Text::Differs(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
        return a != b;
    return std::strcmp(a, b) != 0;
}

uint32_t Text::GetShareCount() const
{
    return IsBlock(m_pText) ? Count(m_pText) : 0;
}

void SetItemTextFromId(const TypedHandle<TextItemImpl>& item, Hash id)
{
    Text text;
    // The result is ignored on purpose of the fallback: an id without a translation hands the item
    // an empty text.
    text.SetFromId(id);
    if (item.IsValid())
        item->SetText(text);
}

void SetItemText(const TypedHandle<TextItemImpl>& item, const char* string)
{
    const Text text(string);
    if (item.IsValid())
        item->SetText(text);
}

void SetItemTextF(const TypedHandle<TextItemImpl>& item, const char* format, ...)
{
    Text text;
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);
    if (item.IsValid())
        item->SetText(text);
}
} // namespace Gui
