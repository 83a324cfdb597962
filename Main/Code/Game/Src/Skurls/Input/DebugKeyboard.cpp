/*
 * Turns raw keyboard values into key presses, modifier state and typed text by comparing two
 * successive samples of every key. Update takes the new sample, settles caps lock and shift, types
 * the newly pressed keys through TypeKey, and last handles repeat for a held key. TypeKey fills a
 * small buffer that TakeTypedText hands out and empties, so the owner should take the text after
 * each update; once the buffer is full, new presses are no longer typed.
 */
#include "Skurls/Input/DebugKeyboard.h"

#include <utility>

#include "Skurls/Input/InputSource.h"
#include "Skurls/Input/InputTables.h"
#include "XBase/HuxClock.h"

namespace
{
// The shifted symbols of a UK keyboard, one byte each (the pound sign as its Latin-1 byte).
constexpr char kShiftedSymbols[] = "!\"\xA3$%^&*()_+{}:@~<>?|";

// The number-pad keys, which type the same with or without shift, save two.
bool AlwaysUnshifted(uint32_t key)
{
    return key >= 70 && key <= 81 && key != 73 && key != 77;
}

// Counts up to the first zero byte, four at most: the pound sign 0xA3C2 gives 2, and a plain
// letter 1.
uint32_t ByteCount(uint32_t character)
{
    uint32_t count = 1;
    while (count < 4 && ((character >> (8 * count)) & 0xFF) != 0)
        ++count;
    return count;
}
} // namespace

DebugKeyboard::DebugKeyboard() : m_pSource(FindInputSource("Keyboard")), m_shiftedSymbols(kShiftedSymbols) {}

DebugKeyboard::~DebugKeyboard() = default;

uint32_t DebugKeyboard::Now() const
{
    return static_cast<uint32_t>(m_clock != nullptr ? m_clock() : HuxGetTickCount());
}

bool DebugKeyboard::IsDown(uint32_t key) const
{
    return key < m_valueCount && m_current[key] > 0.9f;
}

bool DebugKeyboard::IsNewlyPressed(uint32_t key) const
{
    // A press needs a jump from below 0.1 to above 0.9 between two updates. Values in between are
    // neither up nor down, so jitter there starts no second press.
    return key < m_valueCount && m_current[key] > 0.9f && m_previous[key] < 0.1f;
}

bool DebugKeyboard::FindKey(const char* name, uint32_t* key) const
{
    const InputDevice* device = m_pSource ? m_pSource->GetDevice() : nullptr;
    return device != nullptr && name != nullptr && device->FindControlIndex(name, key) == S_OK;
}

bool DebugKeyboard::WasKeyPressed(const char* name) const
{
    uint32_t key = 0;
    return FindKey(name, &key) && IsNewlyPressed(key);
}

void DebugKeyboard::Update()
{
    ++m_updates;
    if (!m_pSource)
        return;
    // The last sample becomes the previous one without a copy; the old buffer is overwritten
    // below.
    std::swap(m_current, m_previous);
    m_typedThisUpdate = false;
    const uint32_t count = m_pSource->GetValueCount();
    // The arrays only grow. New entries start at 0, so a key already down when it first appears
    // counts as a press, and keys beyond a shrunken source read as released.
    if (count > m_valueCount)
    {
        m_valueCount = count;
        m_current.resize(count, 0.0f);
        m_previous.resize(count, 0.0f);
    }
    for (uint32_t key = 0; key < m_valueCount; ++key)
        m_current[key] = key < count ? m_pSource->GetValue(key) : 0.0f;

    uint32_t key = 0;
    if (FindKey("CapsLock", &key) && IsNewlyPressed(key))
        m_capsLock = !m_capsLock;
    uint32_t left = 0;
    uint32_t right = 0;
    // Has to be settled before the typing loop, since TypeKey picks its map from caps lock and
    // shift.
    m_shift = (FindKey("Lshift", &left) && IsDown(left)) || (FindKey("Rshift", &right) && IsDown(right));

    const uint32_t now = Now();
    for (key = 0; key < m_valueCount && m_typedLength < kMaxTyped; ++key)
    {
        if (!IsNewlyPressed(key))
            continue;
        m_typedThisUpdate = TypeKey(key) || m_typedThisUpdate;
        if (m_keyRepeat)
        {
            // The last new press takes over the repeat, even one that types nothing; that is how
            // the editing keys come to repeat.
            m_repeatKey = static_cast<int32_t>(key);
            m_nextRepeat = now + kFirstRepeatMs;
        }
    }

    if (!m_keyRepeat || m_repeatKey < 0)
        return;
    const uint32_t repeat = static_cast<uint32_t>(m_repeatKey);
    if (!IsDown(repeat))
    {
        m_repeatKey = -1;
        m_nextRepeat = 0;
        return;
    }
    // By difference, so the engine clock's wrap does not stall a held key.
    if (static_cast<int32_t>(now - m_nextRepeat) <= 0)
        return;
    if (TypeKey(repeat))
    {
        m_typedThisUpdate = true;
    }
    else
    {
        // The editing keys type nothing; they read as pressed again until the next update.
        for (const char* name : {"Delete", "Backspace", "Right", "Left"})
        {
            if (FindKey(name, &key) && key == repeat)
                m_previous[repeat] = 0.0f;
        }
    }
    // Counted from now and not from the time it was due, so a long frame gives one repeat and no
    // burst.
    m_nextRepeat = now + kRepeatMs;
}

bool DebugKeyboard::TypeKey(uint32_t key)
{
    // Caps lock and shift cancel each other out, so both together type the unshifted character.
    const bool shifted = m_capsLock != m_shift;
    const bool useShifted = shifted && !AlwaysUnshifted(key);
    unsigned int character = 0;
    if ((useShifted ? m_shifted : m_unshifted).Find(key, &character) != kXBptree_Ok)
        return false;
    // Caps lock alone shifts letters only: a symbol goes back to the key's unshifted character.
    if (useShifted && !m_shift)
    {
        // Needs its own test: the packed value 0xA3C2 is above 0xFF and cannot be looked up in the
        // single-byte symbol list.
        if (character == m_poundSign)
        {
            character = '3';
        }
        else if (character < 0x100 && character != 0 &&
                 m_shiftedSymbols.FindChar(static_cast<char>(character)) >= 0)
        {
            if (m_unshifted.Find(key, &character) != kXBptree_Ok)
                return false;
        }
    }
    if (character < 32 || character == 127)
        return false;
    const uint32_t bytes = ByteCount(character);
    // A character that does not fit is dropped whole, so the buffer never ends in half a UTF-8
    // sequence. The key still counts as a typing key.
    if (m_typedLength + bytes > kMaxTyped)
        return true;
    for (uint32_t i = 0; i < bytes; ++i)
        m_typed[m_typedLength++] = static_cast<char>((character >> (8 * i)) & 0xFF);
    return true;
}

const char* DebugKeyboard::TakeTypedText()
{
    // At most kMaxTyped bytes are ever stored and the array has one more, so there is always room
    // for the terminator.
    m_typed[m_typedLength] = '\0';
    m_typedLength = 0;
    return m_typed;
}

void DebugKeyboard::ClearKeyMaps()
{
    m_unshifted = KeyMap();
    m_shifted = KeyMap();
}

void DebugKeyboard::SetKeyRepeat(bool enabled)
{
    // The held key is forgotten either way, so it repeats only after being pressed anew.
    m_keyRepeat = enabled;
    m_repeatKey = -1;
    m_nextRepeat = 0;
}
