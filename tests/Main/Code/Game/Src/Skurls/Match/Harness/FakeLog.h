// The fake-manager harness's one ordered log: every call a fake receives is one line, with its
// arguments, in the order the calls came. Tests compare the lines (or the whole text) of a run.
#pragma once

#include <string>
#include <vector>

namespace MatchHarness
{
// Appends a line (printf form).
void Record(const char* format, ...) __attribute__((format(printf, 1, 2)));
const std::vector<std::string>& Lines();
// The lines, each ended with a newline.
std::string Text();
void ClearLog();
// The lines holding the text, in order.
std::vector<std::string> LinesWith(const std::string& text);
} // namespace MatchHarness
