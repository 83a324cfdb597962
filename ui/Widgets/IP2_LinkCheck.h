// IP2_LinkCheck: the editor check the widgets that name another item of their scene by ID
// share: a real ID that names no item of the scene, an item of another ID, or (when a type is
// asked for) an item of another type is reported under the link's label.
#pragma once

#include <cstdint>

class cIP2_2DP;

// Whether the link is bad (and reported). Nothing for an ID without both halves.
bool IP2_ReportBadLink(const cIP2_2DP& item, const char* label, uint32_t id, uint16_t type = 0);
