// The steps both clone actions are made of: the source-to-copy map of one pass, copying one
// object (a new instance of its class with every copyable field and the stored internal
// flags), and walking an object's container references, last field first and array elements
// in index order, with the place each came from so a replacement can be written back.
#pragma once

#include <cstdint>
#include <map>

#include "XBase/HuxPtr.h"
#include "XCtr/XContainer.h"

class XFieldDescriptor;

// Source to copy, by address. The copies are held here until the pass ends, so a copy whose
// parent could not take it does not leave a dangling entry.
typedef std::map<const XContainer*, HuxPtr<XContainer>> XSCopyMap;

// The copy of source in the map, or a new copy entered there; null when the class makes none.
XContainer* XSCopyObject(XSCopyMap& map, XContainer* source);
// The map's copy of source, or null.
XContainer* XSFindCopy(const XSCopyMap& map, const XContainer* source);

// Where a reference sits: a single reference field, or one element of an array field.
struct XSReferenceSlot
{
    XFieldDescriptor* field;
    uint32_t index;
    bool inArray;
};

// Stores value at the slot of target (a container of the class the slot was read from).
void XSWriteReference(XContainer* target, const XSReferenceSlot& slot, XContainer* value);

// visit(referenced container, slot) for every reference of object that is set and a
// container, last field first and array elements in index order. Arrays are read again for
// each element, so visit may write into object itself.
template <class Visit> void XSForEachReference(XContainer* object, Visit&& visit);

// ---- implementation ----
uint32_t XSGetReferenceFieldCount(XContainer* object);
// The field at index (counted from the first) when it is a copyable reference field, else null.
XFieldDescriptor* XSGetReferenceField(XContainer* object, uint32_t index, bool* inArray);
// The container at the slot, or null when it is unset or no container.
XContainer* XSReadReference(XContainer* object, const XSReferenceSlot& slot);
uint32_t XSGetArrayCount(XFieldDescriptor* field, XContainer* object);

template <class Visit> void XSForEachReference(XContainer* object, Visit&& visit)
{
    for (uint32_t f = XSGetReferenceFieldCount(object); f-- > 0;)
    {
        bool inArray = false;
        XFieldDescriptor* field = XSGetReferenceField(object, f, &inArray);
        if (field == nullptr)
            continue;
        const uint32_t count = inArray ? XSGetArrayCount(field, object) : 1;
        for (uint32_t i = 0; i < count; ++i)
        {
            const XSReferenceSlot slot = {field, i, inArray};
            if (XContainer* referenced = XSReadReference(object, slot))
                visit(referenced, slot);
        }
    }
}
