// The match description's way from the session's host to the other players before a match.
#include <chrono>

#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Online/Platform.h"
#include "XBase/HuxPtr.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"
#include "XBase/XMemoryStream.h"

namespace
{
constexpr const char* kMatchSpecForm = "MatchSpec";

// One copy for the process, filled by ReceiveMatchSpec, read by ApplyMatchSpec and emptied by
// ForgetMatchSpec.
struct Received
{
    std::vector<uint8_t> bytes;
    bool has = false;
    // 0: not waiting yet.
    double waitStart = 0.0;
    bool strangerLogged = false;
};
Received s_received;

// Steady clock, so a change of the system time can neither shorten nor stretch the wait; only
// differences between two readings mean anything.
double WallSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

void NetGame::ForgetMatchSpec()
{
    s_received = Received{};
}

uint32_t NetGame::ReceiveMatchSpec()
{
    return ReceiveMatchSpec(WallSeconds());
}

// Meant to be polled: 0 is keep waiting, 1 go on, 2 the wait ran out. A 1 also comes without a
// description, when there is no channel or this player hosts, so HasMatchSpec tells the two apart.
uint32_t NetGame::ReceiveMatchSpec(double nowSecs)
{
    MatchChannel* channel = GetMatchChannel();
    if (channel == nullptr || channel->IsSessionHost() || s_received.has)
        return 1;
    if (s_received.waitStart == 0.0)
        s_received.waitStart = nowSecs;
    std::vector<uint8_t> bytes;
    bool fromHost = false;
    // Skipping instead of stopping lets a host's description queued behind a stranger's be found
    // in the same poll.
    while (channel->TakeMatchBufferFrom(kMatchSpecForm, &bytes, &fromHost))
    {
        if (!fromHost)
        {
            // Whoever else sends one is not listened to: a player could describe the match
            // in its own favour.
            if (!s_received.strangerLogged)
                GameLogError("NetGame: a match description from a player who does not host the session is dropped");
            s_received.strangerLogged = true;
            continue;
        }
        s_received.bytes = std::move(bytes);
        s_received.has = true;
        return 1;
    }
    // Tested after the queue is read, so a description that arrives late but before this poll
    // still counts.
    if (nowSecs - s_received.waitStart < kMatchSpecWaitSecs)
        return 0;
    Platform::GetMatron().ShowDialog("ConfabFailed");
    return 2;
}

bool NetGame::HasMatchSpec()
{
    return s_received.has;
}

bool NetGame::ApplyMatchSpec()
{
    // An empty buffer from the host ends the wait but fails here.
    if (!s_received.has || s_received.bytes.empty())
        return false;
    HuxPtr<XMemoryStream> stream =
        XMemoryStream::CreateCopy(s_received.bytes.data(), static_cast<uint32_t>(s_received.bytes.size()));
    StreamReader reader;
    return stream != nullptr && SUCCEEDED(reader.Attach(stream)) && SUCCEEDED(MatchSpec::LoadBinary(reader));
}

void NetGame::SendMatchSpec()
{
    MatchChannel* channel = GetMatchChannel();
    if (channel == nullptr || !channel->IsSessionHost())
        return;
    HuxPtr<XMemoryStream> stream = XMemoryStream::Create();
    StreamWriter writer;
    if (stream == nullptr || FAILED(writer.Attach(stream, 0)) || FAILED(MatchSpec::SaveBinary(writer)))
        return;
    // A description of exactly kMaxMatchSpecBytes still goes out.
    if (stream->GetSize() > kMaxMatchSpecBytes)
    {
        GameLogError("NetGame: the match description takes %u bytes, more than a page carries",
                     static_cast<uint32_t>(stream->GetSize()));
        return;
    }
    SendMatchBuffer(kMatchSpecForm, static_cast<const uint8_t*>(stream->GetData()), static_cast<uint32_t>(stream->GetSize()));
}
