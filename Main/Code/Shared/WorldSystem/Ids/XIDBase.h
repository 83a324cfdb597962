// XIDBase: the root of every identified object (world nodes, resources, themes, UI items,
// mission-script objects). It holds the object's own id and a link id, both 0 when made, and
// reads and writes the "WSIDBase" block that every such object's JSON carries. Subclasses with
// JSON of their own call these first and add their blocks to the same object.
#pragma once

#include <cstdint>

#include <rapidjson/fwd.h>

#include "WorldSystem/Ids/XID.h"

namespace Json
{
class Value;
}

class XIDBase
{
public:
    virtual ~XIDBase() = default;

    // A new object of the same class with the same values; classes that are never copied
    // this way answer null.
    virtual XIDBase* Clone() const;
    // Index halves only.
    virtual bool IsIndexLess(const XIDBase& other) const;
    virtual bool IsIndexGreater(const XIDBase& other) const;
    // Packed ids.
    virtual bool IsEqual(const XIDBase& other) const;
    virtual bool IsNotEqual(const XIDBase& other) const;
    virtual void CopyIDFrom(const XIDBase& other);
    virtual const XID* GetID() const;
    virtual XID* GetID();
    virtual void SetID(XID id);
    virtual uint16_t GetType() const;
    virtual const XID* GetLinkID() const;
    virtual XID* GetLinkID();
    virtual void SetLinkID(XID id);
    // The class's name text; the base has none ("") and keeps none.
    virtual const char* GetName() const;
    virtual void SetName(const char* name);
    // The registered name of the own id's type.
    virtual const char* GetTypeName() const;
    // The editor's selection; the base keeps none.
    virtual bool IsSelected() const;
    virtual void SetSelected(bool selected);
    // False; objects in a tree answer whether other is one of their ancestors.
    virtual bool IsDescendantOf(const XIDBase* other) const;
    // Reads "WSIDBase"."m_ID" (absent or not a number: id 0), mapping a legacy type half to its
    // current number. Always true.
    virtual bool SerialiseIn(const rapidjson::Value& object);
    // Writes "WSIDBase"."m_ID" as an unsigned number. False only when object cannot hold members.
    virtual bool SerialiseOut(Json::Value& object) const;

protected:
    XID m_ID;
    XID m_LinkID;
};
