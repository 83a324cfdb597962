// WS_SGNodeRoot (type 2001): the node a world or prefab tree hangs from. It adds nothing to the
// base node but its own JSON member, {"nothing_here_yet": 0}.
#pragma once

#include "WorldSystem/Nodes/WS_SGNodeBase.h"

class WS_SGNodeRoot : public WS_SGNodeBase
{
public:
    WS_SGNodeRoot();
    ~WS_SGNodeRoot() override = default;

    WS_SGNodeRoot* Clone() const override;
    // The base member (its answer plays no part), then true when "WS_SGNodeRoot" is present and
    // not null.
    bool SerialiseIn(const rapidjson::Value& object) override;
    // The base member, then {"nothing_here_yet": 0}; false (and reported) when the base fails.
    bool SerialiseOut(Json::Value& object) const override;
};
