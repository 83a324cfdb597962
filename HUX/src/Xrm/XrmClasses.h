// The link step of the resource managers: descriptors are made by class id while bundles load
// and the managers by class id through the object registry, so nothing else may pull their
// files into a program. Calling this once (any time before the class registration pass) links
// every class record of the module and the graph set that bundles are made of.
#pragma once

#include <cstdint>

class HuxClass;

// Answers the number of records and, when records is not null, fills up to capacity of them,
// parents before their subclasses.
uint32_t XrmLinkClasses(HuxClass** records, uint32_t capacity);
