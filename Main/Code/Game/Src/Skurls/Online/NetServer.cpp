#include "Skurls/Online/NetServer.h"

#include <atomic>
#include <cctype>
#include <string>
#include <utility>

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_NetServer = {0x38CAFF9A, 0x13AA, 0x4AF1, {0xBE, 0x6C, 0xB4, 0xBF, 0x35, 0x1A, 0xF2, 0x91}};

HUX_GAME_CLASS_RECORD(NetServer, XServiceClass, Service)

namespace
{
// Set by a switch before the service exists.
constinit std::atomic<bool> s_developmentServer{false};
} // namespace

NetServer::NetServer() : PublishedService(GetStaticClass()) {}

void NetServer::UseDevelopmentServer()
{
    s_developmentServer.store(true, std::memory_order_relaxed);
}

bool NetServer::IsDevelopmentServer()
{
    return s_developmentServer.load(std::memory_order_relaxed);
}

// ---- requests ----

namespace
{
// Serial numbers of requests, counted over the whole run.
constinit std::atomic<uint64_t> s_nextSerial{1};

// The parameter's text as it may stand in a path: letters, digits and "-._~" as they are, every
// other byte as %XX, so no text can add a segment or a query to the endpoint.
std::string EncodePathText(const char* text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char* c = text; *c != '\0'; ++c)
    {
        const unsigned char byte = static_cast<unsigned char>(*c);
        if (std::isalnum(byte) != 0 || byte == '-' || byte == '.' || byte == '_' || byte == '~')
            encoded += char(byte);
        else
        {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 15];
        }
    }
    return encoded;
}
} // namespace

void NetServer::SetRequestPath(const char* name, const char* path)
{
    if (name != nullptr && path != nullptr)
        m_requestPaths[name] = path;
}

NetServerRequest::Handle NetServer::SendRequest(const char* name, uint64_t playerCode, const char* paramName,
                                                const char* paramText, HuxScript::Datum* body, const char* method,
                                                HuxScript::Datum* reply)
{
    if (name == nullptr || m_address.empty())
        return {};
    const auto kind = m_requestPaths.find(name);
    if (kind == m_requestPaths.end())
        return {};
    uint32_t slot = 0;
    while (slot < kRequestSlots && !m_requests[slot].released)
        ++slot;
    if (slot == kRequestSlots)
        return {};
    std::string path = kind->second;
    if (paramName != nullptr && *paramName != '\0')
    {
        const std::string key = paramName;
        const std::string text = EncodePathText(paramText != nullptr ? paramText : "");
        for (size_t at = path.find(key); at != std::string::npos; at = path.find(key, at + text.size()))
            path.replace(at, key.size(), text);
    }
    NetServerRequest& request = m_requests[slot];
    request = NetServerRequest();
    request.name = name;
    request.method = method != nullptr ? method : "";
    request.path = std::move(path);
    request.playerCode = playerCode;
    request.body = body;
    request.reply = reply;
    request.serial = s_nextSerial.fetch_add(1, std::memory_order_relaxed);
    request.released = false;
    return {slot, request.serial};
}

NetServerRequest* NetServer::GetRequest(NetServerRequest::Handle handle)
{
    if (!handle || handle.slot >= kRequestSlots)
        return nullptr;
    NetServerRequest& request = m_requests[handle.slot];
    return !request.released && request.serial == handle.serial ? &request : nullptr;
}

void NetServer::ReleaseRequest(NetServerRequest::Handle handle)
{
    if (NetServerRequest* request = GetRequest(handle))
    {
        request->released = true;
        request->body.Reset();
        request->reply.Reset();
    }
}

void NetServer::ReleaseAndForget(NetServerRequest::Handle* handle)
{
    if (*handle)
        if (NetServer* server = GetInstance())
            server->ReleaseRequest(*handle);
    *handle = {};
}

uint32_t NetServer::CountOpenRequests() const
{
    uint32_t open = 0;
    for (const NetServerRequest& request : m_requests)
        open += request.released ? 0u : 1u;
    return open;
}
