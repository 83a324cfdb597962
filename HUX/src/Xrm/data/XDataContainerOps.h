// What the data resources do with the containers they hold: the kind check at the border (a
// bank may hold any serialisable object), the field-by-field copy and the class name reports
// give. Shared by the container and string-table resources, the bank merge and the resolvers.
#pragma once

#include "XBase/IXUnknown.h"

class XContainer;

// The object as a container when its class derives from XContainer, else null.
XContainer* XDataAsContainer(IXSerializable* object);

// A new container of source's class holding copies of its copied fields and stored internal
// flags (count 0); null when the class makes none. A floating source (count 0) is destroyed
// afterwards, so callers may hand over a new, unowned container.
XContainer* XDataCopyContainer(XContainer* source);
// The same copy into target, which must be of source's class (E_FAIL otherwise, nothing copied,
// source left alone).
HRESULT XDataCopyContainerInto(XContainer* target, XContainer* source);

// Destroys a container nobody holds (count 0); leaves a held one alone.
void XDataDropIfFloating(XContainer* container);

// The name of the object's class for a report, or "(unknown class)" for no object, no class or
// a class without a name.
const char* XDataClassName(IXSerializable* object);
