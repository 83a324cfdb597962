// Names objects for the XML archive writer while the tagging switch is on: the text becomes the
// object's id in the document when no other object took it first. Installed on the writer by
// its owner and held by plain pointer; nothing in the engine installs one by default.
#pragma once

#include "XBase/IXUnknown.h"

class XString;

class IXXmlTagSource
{
public:
    virtual ~IXXmlTagSource() = default;
    // The tag of an object met under name; leaving tag empty lets the writer generate an id.
    virtual void GetTag(IXSerializable* object, const char* name, XString& tag) = 0;
};
