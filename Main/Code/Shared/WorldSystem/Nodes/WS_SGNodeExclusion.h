// WS_SGNodeExclusion (type 2006): a rectangle that random content keeps out of: the random
// resource database tests its candidates against the active exclusion nodes. It offers no list
// of its own. In the editor it shows its zone (its extents, which it keeps whatever its icon's
// size) as a translucent red quad.
#pragma once

#include "WorldSystem/Nodes/WS_SGNodeZone.h"

class WS_SGNodeExclusion : public WS_SGNodeZone
{
public:
    WS_SGNodeExclusion();
    ~WS_SGNodeExclusion() override = default;

    WS_SGNodeExclusion* Clone() const override;
    using WS_SGNodeBase::CopyFrom;
    // The base part and the icon texture.
    virtual void CopyFrom(const WS_SGNodeExclusion& source);
    // The base member, then true when "WS_SGNodeExclusion" is present and not null.
    bool SerialiseIn(const rapidjson::Value& object) override;
    // The base member, then {"nothing_here_yet": 0}.
    bool SerialiseOut(Json::Value& object) const override;
    // Colour (178/255, 39/255, 0, 0.75), icon texture forgotten.
    void Reset() override;
};
