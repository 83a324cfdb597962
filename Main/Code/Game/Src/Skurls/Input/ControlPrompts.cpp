#include "Skurls/Input/ControlPrompts.h"

XString ReplaceControlPrompts(const XString& text)
{
    return text;
}
