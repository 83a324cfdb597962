// The link step of the scene module: scene classes are mostly made by class id while archives
// load, so nothing else may pull their files into a program. Calling this once (any time before
// the class registration pass) links every class record of the module. Each new scene class is
// added to the list, after its parent.
#pragma once

#include <cstdint>

class HuxClass;

// Answers the number of records and, when records is not null, fills up to capacity of them,
// parents before their subclasses.
uint32_t XSLinkClasses(HuxClass** records, uint32_t capacity);
