// WS_SGNodeFortRoot (type 2023): marks where a fort is built in a fort match; its location index
// says which of the two forts (0 or 1; the fort generator ignores any other). It offers no list
// of its own. In the editor it shows its zone as a cyan quad.
#pragma once

#include <cstdint>

#include "WorldSystem/Nodes/WS_SGNodeZone.h"

class WS_SGNodeFortRoot : public WS_SGNodeZone
{
public:
    WS_SGNodeFortRoot();
    ~WS_SGNodeFortRoot() override = default;

    WS_SGNodeFortRoot* Clone() const override;
    using WS_SGNodeBase::CopyFrom;
    // The base part, the icon texture and the location index.
    virtual void CopyFrom(const WS_SGNodeFortRoot& source);
    // The base member, then "WS_SGNodeFortRoot" (false when missing or null) with
    // "m_nFortLocationIndex" (unsigned; anything but a number reads 0).
    bool SerialiseIn(const rapidjson::Value& object) override;
    bool SerialiseOut(Json::Value& object) const override;
    // Colour (0, 1, 1, 1), location 0, icon texture forgotten.
    void Reset() override;

    uint32_t GetFortLocationIndex() const { return m_nFortLocationIndex; }
    void SetFortLocationIndex(uint32_t location) { m_nFortLocationIndex = location; }

private:
    uint32_t m_nFortLocationIndex = 0;
};
