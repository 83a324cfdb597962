// XAttribute: the base of the render-state attributes, small containers that each set one group
// of fixed-function states and that shaders carry in their attribute lists. Attribute classes
// are kind 3; every class gets a state slot when it registers (XAttribute keeps 0), which the
// render-state manager and the draw actions index their per-slot tables by, and the manager
// marks its default instance of each class (bit 24). Every field setter raises the changed flag.
#pragma once

#include <cstdint>

#include "XCtr/XContainer.h"
#include "XS/core/XSChangedFlag.h"

extern const CLSID CLSID_XAttribute;

class XAttribute : public XContainer
{
public:
    // Bit 24 of the flags word, stored as bit 0 of "InternalFlags".
    static constexpr uint32_t kDefaultMark = 0x01000000u;

    static XContainerClass* GetStaticClass();

    // Equal when the other container is an attribute of the same class and every stored field
    // compares equal; a field referring to containers makes them unequal. The classes with an
    // "Enable" field also count two disabled defaults as equal. The shared-attribute pool
    // judges by it.
    virtual bool Equals(XContainer* other);

    uint16_t GetStateSlot() const { return m_stateSlot; }
    bool HasDefaultMark() const { return (GetFlags() & kDefaultMark) != 0; }
    void SetDefaultMark(bool marked)
    {
        SetFlags(marked ? GetFlags() | kDefaultMark : GetFlags() & ~kDefaultMark);
    }

    // ---- the slot table ----
    // The render-state cache marks slots in a 32-bit mask: slots 1 to 30.
    static constexpr uint16_t kMaxStateSlots = 30;

    // Gives the class the next slot (1 + the highest so far) unless it has one; answers it,
    // or 0 once every slot is taken.
    static uint16_t AssignStateSlot(const HuxClass* record);
    // The class holding a slot; null for 0, a slot never given and one given back.
    static const HuxClass* GetStateSlotClass(uint16_t slot);
    // The class's slot becomes 0 (its number is not handed out again).
    static void ReleaseStateSlot(const HuxClass* record);
    // The class's slot; 0 for XAttribute and for classes never registered.
    static uint16_t GetStateSlotOf(const HuxClass* record);
    // The slot of the attribute class at a container-class table index; 0 when none is there.
    static uint16_t GetStateSlotAtClassIndex(uint32_t classIndex);
    // 1 + the highest slot given: the size of a per-slot table.
    static uint16_t GetStateSlotCount();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    template <class T> friend IXUnknown* XAttributeFactory();
    XAttribute() = default;
    ~XAttribute() override = default;

    // Every setter of an attribute field.
    template <class T> void SetState(T& member, const T& value)
    {
        member = value;
        XSMarkChanged(this);
    }

    // Equals of a class T with an "Enable" field (m_enable): two disabled attributes that both
    // carry the default mark are equal without looking further.
    template <class T> bool EqualsWithEnable(XContainer* other)
    {
        if (other == nullptr || other->GetClass() != GetClass())
            return false;
        T* that = static_cast<T*>(other);
        const bool bothDisabled = !static_cast<T*>(this)->m_enable && !that->m_enable;
        if (bothDisabled && HasDefaultMark() && that->HasDefaultMark())
            return true;
        return XAttribute::Equals(other);
    }

private:
    uint16_t m_stateSlot = 0;
};

// The factory of attribute class T: a new T as XContainerFactory makes it, with its class's
// state slot.
template <class T> IXUnknown* XAttributeFactory()
{
    IXUnknown* made = XContainerFactory<T>();
    if (made != nullptr)
    {
        XAttribute* object =
            static_cast<T*>(XContainer::FromSerializable(static_cast<IXSerializable*>(made)));
        object->m_stateSlot = XAttribute::GetStateSlotOf(T::GetStaticClass());
    }
    return made;
}
