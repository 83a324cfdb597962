// The link step of the particle module: its emitter classes are made by class id while bundles
// load and its service by class id at start-up, so nothing else may pull their files into a
// program. Calling this once (any time before the class registration pass) links every class
// record of the module.
#pragma once

#include <cstdint>

class HuxClass;

// Answers the number of records and, when records is not null, fills up to capacity of them
// in registration order.
uint32_t XSPxLinkClasses(HuxClass** records, uint32_t capacity);
