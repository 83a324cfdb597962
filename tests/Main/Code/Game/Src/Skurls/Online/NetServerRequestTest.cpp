// The game server's request table: which requests it makes, the endpoint path with its
// parameter's text in place, the twenty slots, and handles that name nothing once released.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HuxScript/Datum.h"
#include "Skurls/Online/NetServer.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"

namespace
{
// Sends named requests through a NetServer and follows them by handle, from SendRequest through
// GetRequest to ReleaseRequest. A request is taken only when the server has an address, knows the
// name and has a slot free, so the fixture sets the address and two endpoint paths before a test
// sends anything. Refusal shows as a handle that tests false. A handle carries more than its slot
// number: once released, it finds nothing even when its slot is in use again.
HuxPtr<NetServer> MakeServer()
{
    HuxRegisterClasses();
    IXUnknown* made = HuxCreateInstance(&CLSID_NetServer);
    return HuxPtr<NetServer>(made != nullptr ? dynamic_cast<NetServer*>(static_cast<IXSerializable*>(made)) : nullptr);
}

struct Server
{
    Server()
    {
        HuxScript::InitialiseDatums();
        server = MakeServer();
        server->SetServerAddress("https://game.example");
        server->SetRequestPath("GetUser", "/users/<identifier>");
        server->SetRequestPath("GetStats", "/stats");
    }
    ~Server()
    {
        // A member is destroyed only after this body has run, so the server is dropped by hand:
        // its requests can hold Datum replies, which must go before the Datum system shuts down.
        server.Reset();
        HuxScript::ShutdownDatums();
    }
    HuxPtr<NetServer> server;
};

TEST(NetServerRequestTest, ARequestTakesItsPathParameterAndIsRefusedWithoutAddressOrKind)
{
    Server s;
    const struct
    {
        const char* paramName;
        const char* paramText;
        const char* path;
    } cases[] = {
        {"<identifier>", "123456789", "/users/123456789"},
        {"<identifier>", "GOG123", "/users/GOG123"},
        // A text cannot add a segment or a query to the endpoint.
        {"<identifier>", "../admin?x=1", "/users/..%2Fadmin%3Fx%3D1"},
        {"<identifier>", "", "/users/"},
        {nullptr, nullptr, "/users/<identifier>"},
    };
    // In the third case the slash, question mark and equals sign come out as %2F, %3F and %3D
    // while the dots stay, so the text remains one segment. With no parameter name the placeholder
    // is left in the path.
    for (const auto& c : cases)
    {
        const NetServerRequest::Handle handle =
            s.server->SendRequest("GetUser", 77, c.paramName, c.paramText, nullptr, "GET", nullptr);
        const NetServerRequest* request = s.server->GetRequest(handle);
        ASSERT_NE(request, nullptr) << c.path;
        EXPECT_EQ(request->path, c.path);
        EXPECT_EQ(request->method, "GET");
        EXPECT_EQ(request->playerCode, 77u);
        EXPECT_EQ(request->status, NetServerRequest::kRunning) << "nothing answers until the online layer does";
        s.server->ReleaseRequest(handle);
    }
    EXPECT_FALSE(s.server->SendRequest("UpdateUser", 77, nullptr, nullptr, nullptr, "PUT", nullptr))
        << "a name the table lacks";
    EXPECT_FALSE(s.server->SendRequest(nullptr, 77, nullptr, nullptr, nullptr, "GET", nullptr));
    // GetStats has a path and no slot is held by now, so the empty address is the only thing left
    // to refuse the request.
    s.server->SetServerAddress("");
    EXPECT_FALSE(s.server->SendRequest("GetStats", 77, nullptr, nullptr, nullptr, "GET", nullptr))
        << "no server address: not signed in";
    EXPECT_EQ(s.server->CountOpenRequests(), 0u);
}

TEST(NetServerRequestTest, TwentySlotsAreSharedAndAReleasedHandleNamesNothing)
{
    Server s;
    // Declared after the fixture, so it is released first, while the Datum system still runs.
    HuxPtr<HuxScript::Datum> reply = HuxScript::Datum::Create();
    std::vector<NetServerRequest::Handle> handles;
    for (uint32_t i = 0; i < NetServer::kRequestSlots; ++i)
    {
        handles.push_back(s.server->SendRequest("GetStats", i, nullptr, nullptr, nullptr, "GET", reply.Get()));
        ASSERT_TRUE(handles.back()) << i;
    }
    EXPECT_FALSE(s.server->SendRequest("GetStats", 99, nullptr, nullptr, nullptr, "GET", nullptr)) << "every slot taken";
    EXPECT_EQ(s.server->GetRequest(handles[3])->reply.Get(), reply.Get()) << "the answer goes into the sender's tree";

    s.server->ReleaseRequest(handles[3]);
    EXPECT_EQ(s.server->GetRequest(handles[3]), nullptr);
    const NetServerRequest::Handle reused = s.server->SendRequest("GetStats", 99, nullptr, nullptr, nullptr, "GET", nullptr);
    ASSERT_TRUE(reused);
    // With the other nineteen slots held, the new request can only go here, so the two handles
    // must differ in something besides the slot.
    EXPECT_EQ(reused.slot, handles[3].slot) << "the freed slot is taken again";
    EXPECT_EQ(s.server->GetRequest(handles[3]), nullptr) << "the old handle does not name the new request";
    s.server->ReleaseRequest(handles[3]); // a stale release leaves the new request alone
    ASSERT_NE(s.server->GetRequest(reused), nullptr);
    EXPECT_EQ(s.server->GetRequest(reused)->playerCode, 99u);
    EXPECT_EQ(s.server->GetRequest(NetServerRequest::Handle()), nullptr);

    // A server made afresh in the same run never takes an old handle for one of its own.
    s.server = MakeServer();
    s.server->SetServerAddress("https://game.example");
    s.server->SetRequestPath("GetStats", "/stats");
    const NetServerRequest::Handle fresh = s.server->SendRequest("GetStats", 1, nullptr, nullptr, nullptr, "GET", nullptr);
    ASSERT_TRUE(fresh);
    // Both servers put their first request in the same slot, so a check on the slot alone would
    // take handles[0], which was never released, for this request.
    EXPECT_EQ(fresh.slot, handles[0].slot);
    EXPECT_EQ(s.server->GetRequest(handles[0]), nullptr);
}
} // namespace
