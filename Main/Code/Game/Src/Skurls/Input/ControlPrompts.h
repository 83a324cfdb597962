// Control prompts: the markers in a text (such as "%Ctrl_Fire%") that stand for a control of
// the player's input method and are replaced by its picture (glyphs of the pad font or of the
// on-screen controls) or by a phrase naming the touch gesture. The input method is the raw
// input translator's last one.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

// Every control marker in text replaced, in place.
void ReplaceControlPrompts(XString* text);
// The text with every control marker replaced.
XString ReplaceControlPrompts(const XString& text);

// The UTF-16 code units as UTF-8 into out (its contents replaced). Surrogates are encoded one
// by one like any unit. False only when the text cannot be allocated.
bool ConvertUtf16ToUtf8(const uint16_t* units, uint32_t count, XString* out);
