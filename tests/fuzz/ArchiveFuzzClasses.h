// The classes an object archive fed to a fuzz target may name: the archive tests' classes
// (a value of every kind, references, fixups), the XML tests' thing (every stream operation)
// and the data bank with its resource details (the containers and arrays real resource files
// hold). Referencing their records here links them in; registration runs once.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"

namespace Fuzz
{
void RegisterArchiveClassesOnce();
// Live objects of the classes above; 0 once every root a reader handed out is released.
uint32_t LiveArchiveObjects();
// Lists the classes that still have live objects on stderr.
void ReportLiveArchiveObjects();
// Drops every reference that a live object of the classes above holds. An archive may well
// describe a cycle of references, which counting alone never frees (that is the objects'
// design, not the reader's doing); the targets break them before they count what is left.
void BreakReferences();
// The mapping table the validating target and its seed writer share (null-terminated): the
// archive tests' classes, one id no resolver knows, the data bank and four of its details.
const CLSID* const* ValidatingTable();
} // namespace Fuzz
