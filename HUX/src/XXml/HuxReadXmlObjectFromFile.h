// Reads one XML object archive from a file of the default storage (the particle effect files
// are loaded this way): the file goes through a buffered stream into a new XML reader, and the
// document's first object comes back with a reference for the caller. A file that cannot seek
// back to its start (a zip entry) is read into memory first, since the reader passes twice.
#pragma once

#include "XBase/IXUnknown.h"

// The open failure when the path cannot be opened for reading, else the reader's answer; *object
// receives the root (its previous object released) whenever the document yielded one.
HRESULT HuxReadXmlObjectFromFile(const char* path, IXSerializable** object);
