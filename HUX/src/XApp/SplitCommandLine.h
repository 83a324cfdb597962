// The command line as the engine keeps it: a growable vector of strings, and the split of a
// text into it. White space separates arguments, double quotes group (the quotes are not kept)
// and an empty pair of quotes adds nothing; a quote inside an unquoted argument is part of it.
#pragma once

#include <vector>

#include "XBase/HuxTypes.h"
#include "XBase/XString.h"

typedef std::vector<XString> XStringVector;

// Empties the vector, then appends the arguments of text (null: none). Answers 0.
HRESULT SplitCommandLine(XStringVector& vector, const char* text);
