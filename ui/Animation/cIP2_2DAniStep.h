// What every step class shares beyond the base: its type number, name and category answered
// from the class's constants, a clone that copies the base fields and the class's own keys, a
// reset to the keys' defaults, and the readers and writers of the keys of a step record.
// A class names its keys in one struct whose member initialisers are its defaults.
#pragma once

#include <cstdint>

#include <json/value.h>
#include <rapidjson/fwd.h>

#include "ui/Animation/cIP2_2DAni.h"
#include "ui/Base/cIPB_String.h"

// A full id names an item only with both halves, its type and its index.
inline bool cIP2_AniIsFullIdSet(uint32_t id)
{
    return (id >> 16) != 0 && (id & 0xFFFFu) != 0;
}

// The keys of a step's start and target corners, and of a position.
inline const char* const cIP2_AniStartKeys[4] = {"m_startx", "m_starty", "m_startz", "m_startw"};
inline const char* const cIP2_AniTargetKeys[4] = {"m_destx", "m_desty", "m_destz", "m_destw"};
inline const char* const cIP2_AniPositionKeys[3] = {"m_positionx", "m_positiony", "m_positionz"};

// Readers of a step record's own keys: a number that is missing or no number reads 0, and a
// text is set from a string, emptied by any other value and kept when the key is missing or
// null. A boolean is the flow's (cIP2_FlowRead::Bool): true only for JSON true.
float cIP2_AniReadFloat(const rapidjson::Value& record, const char* key);
int32_t cIP2_AniReadInt(const rapidjson::Value& record, const char* key);
uint32_t cIP2_AniReadU32(const rapidjson::Value& record, const char* key);
void cIP2_AniReadText(const rapidjson::Value& record, const char* key, cIPB_String& text);
// Four per-corner values written as an object of the members "0" to "3".
void cIP2_AniReadCorners(const rapidjson::Value& record, const char* key, float out[4]);
void cIP2_AniWriteCorners(Json::Value& record, const char* key, const float values[4]);

template <class Self, class Keys, class Base = cIP2_2DAni>
class cIP2_2DAniStep : public Base
{
public:
    cIP2_2DAni* Clone() const override
    {
        Self* copy = new Self();
        copy->CopyFrom(*this);
        copy->m_keys = m_keys;
        return copy;
    }
    uint16_t GetType() const override { return Self::kType; }
    const char* GetName() const override { return Self::kName; }
    int GetCategory() const override { return Self::kCategory; }
    void Reset() override
    {
        m_keys = Keys{};
        Base::Reset();
    }

    Keys m_keys;
};

// A step that acts on the item of an index of its scene (its class's key kReceiver, 0 the owner
// item): the index follows its item when the scene renumbers or replaces it, and a report of
// that item's references names the step by its class's kWords.
template <class Self, class Keys, class Base = cIP2_2DAni>
class cIP2_2DAniReceiverStep : public cIP2_2DAniStep<Self, Keys, Base>
{
public:
    void RemapIDs() override { Receiver() = Base::RemapReceiver(Receiver()); }
    void ReplaceID(uint32_t oldIndex, uint32_t newIndex) override
    {
        Receiver() = Base::ReplaceReceiver(Receiver(), oldIndex, newIndex);
    }
    void ReportReference(uint32_t index) const override { ReportIndex(index, Self::kWords); }

protected:
    void ReportIndex(uint32_t index, const char* words) const
    {
        if (this->m_keys.*Self::kReceiver == (index & 0xFFFFu))
            this->LogReference(words);
    }

private:
    uint32_t& Receiver() { return this->m_keys.*Self::kReceiver; }
};
