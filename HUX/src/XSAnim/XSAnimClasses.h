// The link step of the animation module: its classes are made by class id while bundles load,
// so nothing else may pull their files into a program. Calling this once (any time before the
// class registration pass) links every class record of the module, the skinning actions of
// the "XSAux" module built beside it, and the scene actions the animation instance searches with.
#pragma once

#include <cstdint>

class HuxClass;

// Answers the number of records and, when records is not null, fills up to capacity of them
// in registration order.
uint32_t XSAnimLinkClasses(HuxClass** records, uint32_t capacity);
