// The link step of the "XXml" module: its reader and writer are made by class id through the
// object manager, so a program may hold no other reference to their files. Calling this once
// (any time before the class registration pass) links both class records.
#pragma once

#include <cstdint>

class HuxClass;

// Answers the number of records (2) and, when records is not null, fills up to capacity of them:
// the reader, then the writer.
uint32_t XXmlLinkClasses(HuxClass** records, uint32_t capacity);
