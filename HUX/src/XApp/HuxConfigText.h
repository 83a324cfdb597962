// The normalisation of a configuration file's text before it is split into switches: tabs and
// line ends become single blanks, and "//" drops the token it begins (outside quotes, up to
// the next blank outside quotes) or, inside quotes, the rest of the quoted text.
#pragma once

#include <string>

// The normalised form of text (the file's bytes up to its first zero byte).
std::string HuxNormaliseConfigText(const char* text);
