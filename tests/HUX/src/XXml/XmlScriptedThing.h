// A serialisable test object whose Write and Read run functions the test gives it, for driving
// single stream operations inside a document. Its class record is "XmlScriptedThing".
#pragma once

#include <functional>

#include "XBase/HuxObject.h"
#include "XBase/IXObjectInputStream.h"
#include "XBase/IXObjectOutputStream.h"

class XmlScriptedThing final : public HuxObject<IXSerializable, HUX::OnHeap>
{
public:
    static XmlScriptedThing* Create();

    HUX_BEGIN_INTERFACE_TABLE(XmlScriptedThing)
    HUX_INTERFACE_ENTRY_AS(IID_IXUnknown, IXSerializable)
    HUX_INTERFACE_ENTRY(IXSerializable)
    HUX_END_INTERFACE_TABLE()

    HuxClass* GetClass() override;
    HRESULT Write(IXObjectOutputStream* stream) override
    {
        if (onWrite)
            onWrite(stream);
        return S_OK;
    }
    HRESULT Read(IXObjectInputStream* stream) override
    {
        if (onRead)
            onRead(stream);
        return S_OK;
    }

    std::function<void(IXObjectOutputStream*)> onWrite;
    // Objects made by a reader run this one, shared by the whole class.
    static std::function<void(IXObjectInputStream*)> onRead;

private:
    friend IXUnknown* XmlScriptedThingFactory();
    XmlScriptedThing() = default;
    ~XmlScriptedThing() override = default;
};
