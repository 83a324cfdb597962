/*
 * Ties the scripted test object to a class record. Create asks the record for an instance, and the
 * factory given to that record makes the object and adds it to the record's instances.
 */
#include "XmlScriptedThing.h"

#include <new>

#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"

IXUnknown* XmlScriptedThingFactory();

namespace
{
constexpr HuxClassDescriptor kScriptedDescriptor = {
    "XmlScriptedThing", 0, sizeof(XmlScriptedThing), nullptr, nullptr, 0, 0, 0, nullptr};
HuxClass g_scriptedRecord(&kScriptedDescriptor, &g_scriptedRecord, &XmlScriptedThingFactory);
const HuxClassRegistrar g_scriptedRegistrar(&g_scriptedRecord);
} // namespace

std::function<void(IXObjectInputStream*)> XmlScriptedThing::onRead;

IXUnknown* XmlScriptedThingFactory()
{
    XmlScriptedThing* thing = new (std::nothrow) XmlScriptedThing();
    if (thing == nullptr)
        return nullptr;
    HuxClass::AddInstance(&g_scriptedRecord, thing);
    // Create casts back down through IXSerializable, so the pointer has to leave here by way of
    // that same base.
    return static_cast<IXSerializable*>(thing);
}

XmlScriptedThing* XmlScriptedThing::Create()
{
    return static_cast<XmlScriptedThing*>(static_cast<IXSerializable*>(g_scriptedRecord.CreateInstance()));
}

HuxClass* XmlScriptedThing::GetClass()
{
    return &g_scriptedRecord;
}
