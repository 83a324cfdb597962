// The debug font image as the program ships it: the TGA the build writes into the data tree,
// decoded by the engine's TGA loader, for tests that build an overlay without the resource
// managers.
#pragma once

#include "XBase/IXUnknown.h"

class XImage;

namespace DebugFontTest
{
// An image loader for XRM_DebugText::Create: the bundled font whatever the name asked for; the
// image comes with one reference, E_FAIL (and null) when the file is missing or undecodable.
HRESULT LoadBundledFont(const char* name, XImage** out);
} // namespace DebugFontTest
