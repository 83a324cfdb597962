#include "Skurls/Online/NetServer.h"

#include <atomic>
#include <cctype>
#include <string>
#include <utility>

#include "Skurls/Input/UserMan.h"
#include "Skurls/Profile/SaveGameMan.h"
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

// ---- the player's login ----

namespace
{
// Every logic step: a request's outcome is seen in the step it comes.
constexpr float kUpdateInterval = 1.0f / 60.0f;
// A login that could not be started is tried again after this long.
constexpr float kLoginStartRetry = 5.0f;
// A login with no service to ask, or one seen failed, is looked at again after this long.
constexpr float kLoginRecheck = 45.0f;
} // namespace

float NetServer::UpdateScheduled(float now)
{
    TakePrimaryGamer(now);
    if (m_serverCode != 0)
        WatchLogin(now);
    return kUpdateInterval;
}

void NetServer::TakePrimaryGamer(float now)
{
    const bool due = m_loginCheckTime != -1.0f && !(now < m_loginCheckTime);
    if (m_serverCode != 0 && !due)
        return;
    const uint32_t user = UserMan::GetPrimaryUser();
    if (!UserMan::IsUserActive(user))
        return;
    const HuxPlatform::Gamer gamer = UserMan::GetUserGamerSibling(user).GetGamerHandle();
    const SaveGameMan* saves = SaveGameMan::GetInstance();
    // Until its save is in, the player's progress is the defaults: nothing online is keyed on it.
    if (!gamer.IsValid() || gamer.GetServerCode() == 0 || saves == nullptr || !saves->HasLoadedGamer(gamer))
        return;
    m_serverCode = gamer.GetServerCode();
    m_gamerCode = gamer.GetGamerCode();
    m_loginRequested = true;
    if (FAILED(StartLogin(m_serverCode, m_gamerCode)))
        m_loginCheckTime = now + kLoginStartRetry;
}

void NetServer::WatchLogin(float now)
{
    if (!m_loginRequested || (m_loginCheckTime != -1.0f && now < m_loginCheckTime))
        return;
    // No login service to ask: the player is looked at again later, as after a failed login.
    m_loginCheckTime = now + kLoginRecheck;
}

HRESULT NetServer::StartLogin(uint64_t serverCode, uint64_t gamerCode)
{
    (void)serverCode, (void)gamerCode;
    // The application has no login service to hand the player to.
    return E_FAIL;
}

int32_t NetServer::GetLoginState() const
{
    return kLoginDead;
}

void NetServer::Reset()
{
    m_serverCode = 0;
    m_gamerCode = 0;
    for (NetServerRequest& request : m_requests)
        request = NetServerRequest();
    m_loginRequested = false;
    m_loginCheckTime = -1.0f;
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
