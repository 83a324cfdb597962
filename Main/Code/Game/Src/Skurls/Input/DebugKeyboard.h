// DebugKeyboard: a reader of the raw "Keyboard" source for the text-entry item and the debug
// test entity, which update it once per frame of theirs. It turns the key values into presses
// (edge detected), caps lock and shift, typed text from two key maps and key repeat for a held
// key. Where no keyboard device exists it finds no source and every update does nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxAutoObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/XBptree.h"
#include "XBase/XString.h"

class InputSource;

class DebugKeyboard : public HuxAutoObject
{
public:
    static constexpr uint32_t kMaxTyped = 32;
    static constexpr uint32_t kFirstRepeatMs = 500;
    static constexpr uint32_t kRepeatMs = 25;
    // The UTF-8 bytes C2 A3, lowest first.
    static constexpr uint32_t kPoundSign = 0xA3C2;

    // Key index to a character: its UTF-8 bytes packed lowest first.
    typedef XBptree<unsigned int, unsigned int, 16u> KeyMap;
    // Milliseconds on the engine clock, or a test's.
    typedef int64_t (*Clock)();

    // Takes the "Keyboard" source when there is one.
    DebugKeyboard();

    // Once per frame of the owner.
    void Update();
    // The key's character appended to the typed text; false when it gives none.
    bool TypeKey(uint32_t key);
    // The named key went down in the last update; false without a source or such a key.
    bool WasKeyPressed(const char* name) const;
    // The typed text, valid until the next update; the buffer is emptied.
    const char* TakeTypedText();
    void ClearKeyMaps();
    void SetKeyRepeat(bool enabled);

    KeyMap& GetUnshiftedMap() { return m_unshifted; }
    KeyMap& GetShiftedMap() { return m_shifted; }
    bool IsCapsLockOn() const { return m_capsLock; }
    bool IsShiftHeld() const { return m_shift; }
    bool WasTypedThisUpdate() const { return m_typedThisUpdate; }
    uint32_t GetTypedLength() const { return m_typedLength; }
    // Null goes back to the engine clock.
    void SetClock(Clock clock) { m_clock = clock; }
    unsigned GetUpdateCount() const { return m_updates; }

protected:
    ~DebugKeyboard() override;

private:
    bool IsDown(uint32_t key) const;
    bool IsNewlyPressed(uint32_t key) const;
    // The control index of a key name in the keyboard device; false when it has none.
    bool FindKey(const char* name, uint32_t* key) const;
    uint32_t Now() const;

    HuxPtr<InputSource> m_pSource;
    uint32_t m_valueCount = 0;
    std::vector<float> m_current;
    std::vector<float> m_previous;
    char m_typed[kMaxTyped + 1] = {};
    uint32_t m_typedLength = 0;
    bool m_capsLock = false;
    bool m_shift = false;
    KeyMap m_unshifted;
    KeyMap m_shifted;
    bool m_keyRepeat = false;
    int32_t m_repeatKey = -1;
    uint32_t m_nextRepeat = 0;
    bool m_typedThisUpdate = false;
    uint32_t m_poundSign = kPoundSign;
    XString m_shiftedSymbols;
    Clock m_clock = nullptr;
    unsigned m_updates = 0;
};
