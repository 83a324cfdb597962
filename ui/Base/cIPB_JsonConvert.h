// A rapidjson value as a jsoncpp one: the UI reads its files with the first and writes them with
// the second, so what a reader keeps as it was read goes back out through this.
#pragma once

#include <json/value.h>
#include <rapidjson/fwd.h>

Json::Value cIPB_ToJsonCpp(const rapidjson::Value& value);
