// Reading a whole stream into memory for the datum and JSON loaders. The stream's size field
// is only a claim: the buffer grows with the bytes that actually arrive, so a size near 4 GiB
// neither wraps the terminator's extra byte nor allocates memory the stream never fills.
#pragma once

#include <vector>

#include "XBase/IXStream.h"

namespace HuxScript
{
// The stream's bytes, then one NUL. Fails with the Stat or Read failure; a short stream
// ends the text where its bytes end.
HRESULT ReadStreamText(IXStream* stream, std::vector<char>& text, HRESULT* statResult = nullptr);
} // namespace HuxScript
