#include "ui/Base/cIPB_JsonConvert.h"

#include <rapidjson/document.h>

Json::Value cIPB_ToJsonCpp(const rapidjson::Value& value)
{
    switch (value.GetType())
    {
    case rapidjson::kNullType:
        return Json::Value();
    case rapidjson::kFalseType:
    case rapidjson::kTrueType:
        return Json::Value(value.GetBool());
    case rapidjson::kStringType:
        return Json::Value(value.GetString());
    case rapidjson::kNumberType:
        if (value.IsUint64())
            return Json::Value(static_cast<Json::UInt64>(value.GetUint64()));
        if (value.IsInt64())
            return Json::Value(static_cast<Json::Int64>(value.GetInt64()));
        return Json::Value(value.GetDouble());
    case rapidjson::kArrayType:
    {
        Json::Value array(Json::arrayValue);
        for (const rapidjson::Value& element : value.GetArray())
            array.append(cIPB_ToJsonCpp(element));
        return array;
    }
    case rapidjson::kObjectType:
    {
        Json::Value object(Json::objectValue);
        for (const auto& member : value.GetObject())
            object[member.name.GetString()] = cIPB_ToJsonCpp(member.value);
        return object;
    }
    }
    return Json::Value();
}
