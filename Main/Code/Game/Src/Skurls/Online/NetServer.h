// NetServer: the online server service, which reaches the game's servers. The game flow makes
// it at boot under the task manager's root; the "/DEVSERVER" switch points the game at the
// development server before it starts. Each update it takes the primary user's gamer, once that
// gamer's save is loaded, as the player whose online data is meant (its server code is what the
// profile service and the other online services key on) and asks for that player's login.
// Requests to the server take one of twenty slots; the sender keeps a handle, polls the
// request's status and releases it. Until the online layer signs in there is no server address,
// so no request is made.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Skurls/Online/NetServerRequest.h"
#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_NetServer;

class NetServer : public PublishedService<NetServer>
{
public:
    NetServer();
    static HuxClass* GetStaticClass();

    // From now on the development server is the one reached.
    static void UseDevelopmentServer();
    static bool IsDevelopmentServer();
    // The server code of the player whose online data is meant (the gamer handle's); 0 while
    // there is none.
    uint64_t GetServerCode() const { return m_serverCode; }
    // The platform gamer code of the same player; 0 while there is none.
    uint64_t GetGamerCode() const { return m_gamerCode; }
    void SetGamerCode(uint64_t code) { m_gamerCode = code; }
    void SetServerCode(uint64_t code) { m_serverCode = code; }

    // ---- the player's login ----
    // Each logic step: the player taken from the primary user, then the login watched.
    float UpdateScheduled(float now) override;
    // The login is asked for (whether one was started); the time of the next look at the
    // player, -1 for none.
    bool IsLoginRequested() const { return m_loginRequested; }
    float GetLoginCheckTime() const { return m_loginCheckTime; }
    // Starts the login of the player with that server code; E_FAIL while the application has
    // no login service, as in this system.
    HRESULT StartLogin(uint64_t serverCode, uint64_t gamerCode);
    // The login's state for the player (the HTTP services' numbering); 3 ("dead") with no login
    // service or no player.
    static constexpr int32_t kLoginDead = 3;
    int32_t GetLoginState() const;
    // The player and the login are forgotten and every request slot is freed at once; the
    // request table stays.
    void Reset();

    // ---- requests ----
    static constexpr uint32_t kRequestSlots = 20;
    // The address requests are joined to; empty while the online layer has not signed in.
    void SetServerAddress(const char* address) { m_address = address != nullptr ? address : ""; }
    const std::string& GetServerAddress() const { return m_address; }
    // The address of the game server the login reaches, as text; null while the application has
    // no login service (none set, or set to null).
    void SetLoginServerUrl(const char* url) { m_loginUrl = url != nullptr ? url : "", m_hasLoginUrl = url != nullptr; }
    const char* GetLoginServerUrl() const { return m_hasLoginUrl ? m_loginUrl.c_str() : nullptr; }
    // The request table: the endpoint path of a request name ("RequestPath"); empty until the
    // online layer reads its table.
    void SetRequestPath(const char* name, const char* path);
    // A request of the named kind for the player: the endpoint path with the path parameter's
    // name (when given) replaced by its text, the body (or none) and the method, its answer to go
    // into the reply tree (or none). No handle when the name is not in the table, there is no
    // server address or every slot is taken.
    NetServerRequest::Handle SendRequest(const char* name, uint64_t playerCode, const char* paramName,
                                         const char* paramText, HuxScript::Datum* body, const char* method,
                                         HuxScript::Datum* reply);
    // The request a handle names; null for no handle, or one released and since reused.
    NetServerRequest* GetRequest(NetServerRequest::Handle handle);
    // The sender is done with it: the slot is free for the next request.
    void ReleaseRequest(NetServerRequest::Handle handle);
    // Released on the service there is now, if any, and forgotten.
    static void ReleaseAndForget(NetServerRequest::Handle* handle);
    // The open request in a slot, for the online layer that completes them; null for a free slot.
    NetServerRequest* GetRequestSlot(uint32_t slot)
    {
        return slot < kRequestSlots && !m_requests[slot].released ? &m_requests[slot] : nullptr;
    }
    // Requests sent and not released.
    uint32_t CountOpenRequests() const;

protected:
    ~NetServer() override = default;

private:
    // Takes the primary user's gamer once its save is loaded.
    void TakePrimaryGamer(float now);
    void WatchLogin(float now);

    uint64_t m_serverCode = 0;
    uint64_t m_gamerCode = 0;
    bool m_loginRequested = false;
    float m_loginCheckTime = -1.0f;
    std::string m_address;
    std::string m_loginUrl;
    bool m_hasLoginUrl = false;
    std::map<std::string, std::string> m_requestPaths;
    NetServerRequest m_requests[kRequestSlots];
};
