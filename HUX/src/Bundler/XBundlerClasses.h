// The link step of the bundler project model: its classes are only ever made by name while a
// project document is read, so nothing else pulls their files into a program. Calling this once
// (any time before the class registration pass) links every class record of the model.
#pragma once

#include <cstdint>

class HuxClass;

// Answers the number of records and, when records is not null, fills up to capacity of them in
// registration order (scene nodes first, then the model's classes, base classes before derived).
uint32_t XBundlerLinkClasses(HuxClass** records, uint32_t capacity);
