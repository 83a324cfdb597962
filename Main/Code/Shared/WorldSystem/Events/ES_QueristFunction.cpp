/*
 * Decides a condition by measuring two numbers through the derived class and passing them to one
 * of four shared comparison objects. The object is picked by an index, which is also what gets
 * stored, so the table's order is part of the saved format. An index out of range falls back to 0,
 * Greater Than, both when it is set and when it is used.
 */
#include "WorldSystem/Events/ES_QueristFunction.h"

#include <json/value.h>
#include <rapidjson/document.h>

#include "WorldSystem/Events/ES_DifferentThan.h"
#include "WorldSystem/Events/ES_EqualTo.h"
#include "WorldSystem/Events/ES_GraterThan.h"
#include "WorldSystem/Events/ES_LessThan.h"
#include "WorldSystem/Json/WSJson.h"

namespace
{
constexpr const char* kMember = "ES_QueristFunction";
constexpr const char* kOperatorKey = "operatorFunctionIndex";
} // namespace

ES_QueriestOperator* const* ES_QueristFunction::GetQueriestOperatorArray(uint32_t* count)
{
    static ES_GraterThan greater;
    static ES_EqualTo equal;
    static ES_LessThan less;
    static ES_DifferentThan different;
    static ES_QueriestOperator* const QueriestOperators[kOperatorCount] = {&greater, &equal, &less, &different};
    if (count != nullptr)
        *count = kOperatorCount;
    return QueriestOperators;
}

bool ES_QueristFunction::Run()
{
    uint32_t count = 0;
    ES_QueriestOperator* const* operators = GetQueriestOperatorArray(&count);
    // Separate statements fix the order; as arguments of one call the two could be measured either
    // way round.
    const float value = GetValue();
    const float compare = GetCompareValue();
    return operators[m_operatorIndex < count ? m_operatorIndex : 0]->Compare(value, compare);
}

bool ES_QueristFunction::SerialiseIn(const rapidjson::Value& object)
{
    ES_BaseFunction::SerialiseIn(object);
    const rapidjson::Value empty;
    const rapidjson::Value& block = WSJson::get(object, kMember, empty);
    // Read as the argument table reads a uint32; anything that is not a number leaves 0.
    const rapidjson::Value& stored = WSJson::get(block, kOperatorKey, empty);
    // A stored 2 picks Less Than; a stored 7 becomes 0 in SetOperatorIndex.
    const uint32_t index = stored.IsNumber() ? WSJson::asUInt(stored) : 0;
    SetOperatorIndex(index);
    return true;
}

bool ES_QueristFunction::SerialiseOut(Json::Value& object) const
{
    if (!ES_BaseFunction::SerialiseOut(object))
        return false;
    object[kMember][kOperatorKey] = Json::Value(Json::UInt(m_operatorIndex));
    return true;
}
