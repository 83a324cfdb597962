// ES_QueristFunction: the base of the conditions. A condition measures one number from the game,
// takes a second one to compare it with, and holds when its operator says so; the sequence waits
// at its event until it holds. The operator is stored beside the arguments, in the
// "ES_QueristFunction" member of the event's object.
#pragma once

#include <cstdint>

#include "WorldSystem/Events/ES_BaseFunction.h"

class ES_QueriestOperator;

class ES_QueristFunction : public ES_BaseFunction
{
public:
    static constexpr uint32_t kOperatorCount = 4;

    // The value first, then the compare value (measuring may change a condition's state), then
    // the operator.
    bool Run() override;
    void AllocateIDs() override {}
    // The base's arguments, then "operatorFunctionIndex"; an index that names no operator reads 0.
    bool SerialiseIn(const rapidjson::Value& object) override;
    bool SerialiseOut(Json::Value& object) const override;

    virtual float GetValue() = 0;
    virtual float GetCompareValue() = 0;

    uint32_t GetOperatorIndex() const { return m_operatorIndex; }
    void SetOperatorIndex(uint32_t index) { m_operatorIndex = index < kOperatorCount ? index : 0; }

    // The four operators in index order, made on first use and kept for the run.
    static ES_QueriestOperator* const* GetQueriestOperatorArray(uint32_t* count);

private:
    uint32_t m_operatorIndex = 0;
};
