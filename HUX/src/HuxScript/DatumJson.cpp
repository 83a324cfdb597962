// JSON import: a JSON document becomes datums through jsoncpp (comments allowed). Integers
// become unsigned decimal text of their low 32 bits, except negative ones that fit 32 bits,
// which keep their sign so they read back through the signed and float readers; reals become
// "%f" text, arrays children "Index0", "Index1" ..., objects children in the ascending byte
// order of their member names (the reader's order, not the file's).
#include <json/json.h>

#include <exception>
#include <memory>
#include <sstream>
#include <vector>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "HuxScript/DatumLock.h"
#include "HuxScript/DatumStreamText.h"
#include "XBase/XDefaultStorage.h"

namespace HuxScript
{
HRESULT Datum::LoadJson(const char* path)
{
    IXStorage* storage = GetDefaultStorage();
    if (storage == nullptr || path == nullptr)
        return E_FAIL;
    HuxPtr<IXStream> stream;
    const HRESULT open = storage->OpenStream(path, kXStorage_Read, stream.Receive());
    if (FAILED(open))
        return open;
    if (!stream)
        return E_FAIL;
    std::vector<char> text;
    const HRESULT read = ReadStreamText(stream, text);
    if (FAILED(read))
        return read;
    return LoadJson(path, text.data(), text.size() - 1);
}

HRESULT Datum::LoadJson(const char* name, const char* text, size_t length)
{
    if (text == nullptr || length == 0)
        return E_FAIL;
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["stackLimit"] = static_cast<Json::UInt>(kMaxDatumDepth);
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    // The reader throws on input nested beyond its limit; no exception leaves the engine.
    try
    {
        if (!reader->parse(text, text + length, &root, &errors))
            return E_FAIL;
    }
    catch (const std::exception&)
    {
        return E_FAIL;
    }
    DatumLockGuard guard;
    return AddJsonLocked(name, root, 0);
}

HRESULT Datum::AddJsonValue(const char* name, const Json::Value& value)
{
    DatumLockGuard guard;
    return AddJsonLocked(name, value, 0);
}

HRESULT Datum::AddJsonLocked(const char* name, const Json::Value& value, uint32_t depth)
{
    if (depth >= kMaxDatumDepth)
        return E_FAIL;
    Datum* added = nullptr;
    switch (value.type())
    {
    case Json::intValue:
    {
        const Json::Int64 number = value.asInt64();
        if (number < 0 && number >= INT32_MIN)
            added = AddNumber(this, name, static_cast<int32_t>(number));
        else
            added = AddNumber(this, name, static_cast<uint32_t>(static_cast<Json::UInt64>(number)));
        break;
    }
    case Json::uintValue:
        added = AddNumber(this, name, static_cast<uint32_t>(value.asUInt64()));
        break;
    case Json::realValue:
        added = AddNumber(this, name, static_cast<float>(value.asDouble()));
        break;
    case Json::stringValue:
    {
        const char* begin = nullptr;
        const char* end = nullptr;
        value.getString(&begin, &end);
        added = AddText(this, name, begin, static_cast<size_t>(end - begin));
        break;
    }
    case Json::booleanValue:
        added = AddBool(this, name, value.asBool());
        break;
    case Json::nullValue:
        added = AddChild(name, Token());
        break;
    case Json::arrayValue:
    {
        Datum* holder = name ? AddChild(name, Token()) : this;
        if (holder == nullptr)
            return E_FAIL;
        char index[24];
        for (Json::ArrayIndex i = 0; i < value.size(); ++i)
        {
            std::snprintf(index, sizeof(index), "Index%d", static_cast<int>(i));
            const HRESULT hr = holder->AddJsonLocked(index, value[i], depth + 1);
            if (FAILED(hr))
                return hr;
        }
        return S_OK;
    }
    case Json::objectValue:
    {
        Datum* holder = name ? AddChild(name, Token()) : this;
        if (holder == nullptr)
            return E_FAIL;
        for (const std::string& member : value.getMemberNames())
        {
            const HRESULT hr = holder->AddJsonLocked(member.c_str(), value[member], depth + 1);
            if (FAILED(hr))
                return hr;
        }
        return S_OK;
    }
    }
    return added ? S_OK : E_FAIL;
}
} // namespace HuxScript
