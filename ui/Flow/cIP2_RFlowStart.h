// cIP2_RFlowStart: where the flow begins: its first link leads to the first screen.
#pragma once

#include "ui/Flow/cIP2_RFlowBase.h"

class cIP2_RFlowStart : public cIP2_RFlowBase
{
public:
    bool GameLoad(const rapidjson::Value& record) override;
    bool IsStart() const override { return true; }
    uint32_t GetType() const override;
};
