// Control prompts: the markers in a text that stand for a control of the player's input
// method (a button, a gesture) and are replaced by its picture or name. Until the touch
// controls and the input maps exist no marker is known, so texts come back as they are.
#pragma once

#include "XBase/XString.h"

// The text with every control marker replaced.
XString ReplaceControlPrompts(const XString& text);
