/*
 * Supplies the default behaviour of identified objects: comparing, copying and handing out the own
 * id, and storing it in JSON as one packed number. Reading uses rapidjson and writing uses
 * jsoncpp, so the block and key names must stay the same in both directions. The link id takes no
 * part in comparisons, CopyIDFrom or the JSON, but Clone copies it.
 */
#include "WorldSystem/Ids/XIDBase.h"

#include <new>

#include <json/value.h>

#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Json/WSJson.h"

XIDBase* XIDBase::Clone() const
{
    // The caller owns the copy. A subclass that does not override this is cloned as a plain
    // XIDBase.
    return new (std::nothrow) XIDBase(*this);
}

bool XIDBase::IsIndexLess(const XIDBase& other) const
{
    return m_ID.GetIndex() < other.m_ID.GetIndex();
}

bool XIDBase::IsIndexGreater(const XIDBase& other) const
{
    return m_ID.GetIndex() > other.m_ID.GetIndex();
}

bool XIDBase::IsEqual(const XIDBase& other) const
{
    return m_ID == other.m_ID;
}

bool XIDBase::IsNotEqual(const XIDBase& other) const
{
    return m_ID != other.m_ID;
}

void XIDBase::CopyIDFrom(const XIDBase& other)
{
    m_ID = other.m_ID;
}

const XID* XIDBase::GetID() const
{
    return &m_ID;
}

// Writing through this pointer changes the id in place, without passing through SetID.
XID* XIDBase::GetID()
{
    return &m_ID;
}

void XIDBase::SetID(XID id)
{
    m_ID = id;
}

uint16_t XIDBase::GetType() const
{
    return m_ID.GetType();
}

const XID* XIDBase::GetLinkID() const
{
    return &m_LinkID;
}

XID* XIDBase::GetLinkID()
{
    return &m_LinkID;
}

void XIDBase::SetLinkID(XID id)
{
    m_LinkID = id;
}

const char* XIDBase::GetName() const
{
    return "";
}

void XIDBase::SetName(const char*) {}

const char* XIDBase::GetTypeName() const
{
    return m_ID.GetTypeName();
}

bool XIDBase::IsSelected() const
{
    return false;
}

void XIDBase::SetSelected(bool) {}

bool XIDBase::IsDescendantOf(const XIDBase*) const
{
    return false;
}

bool XIDBase::SerialiseIn(const rapidjson::Value& object)
{
    // A missing block reads as an empty one: the id becomes 0 and the read still succeeds.
    const rapidjson::Value empty;
    const rapidjson::Value& block = WSJson::get(object, "WSIDBase", empty);
    // For example, 327687 is 5 * 65536 + 7, so it unpacks to type 5, index 7; a remapped type
    // keeps that index.
    m_ID.SetFull(WSJson::getUInt(block, "m_ID", 0));

    // Files written before the current numbering store small type numbers.
    if (XID_TypeNumbers::IsLegacyNumber(m_ID.GetType()))
        m_ID = XID(XID_TypeNumbers::FromLegacyNumber(m_ID.GetType()), m_ID.GetIndex());
    return true;
}

bool XIDBase::SerialiseOut(Json::Value& object) const
{
    // jsoncpp throws when members are asked of a value that cannot hold them.
    if (!object.isNull() && !object.isObject())
        return false;
    Json::Value& block = object["WSIDBase"];
    // An existing block keeps its other members; one of another kind is replaced, since it could
    // not take the key.
    if (!block.isObject())
        block = Json::Value(Json::objectValue);
    block["m_ID"] = Json::Value(static_cast<Json::UInt>(m_ID.GetFull()));
    return true;
}
