/*
 * Keeps the on-screen keyboard requests and carries answers between the game and whoever plays the
 * platform. Create fills a request, lists it weakly and leaves the handle owning it.
 * GetOpenRequests lends out shared references, and AnswerText and AnswerClosed set the fields that
 * the handle then reads.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include "Skurls/Online/PlatformHandles.h"

namespace HuxPlatform
{
namespace
{
// Weak: a request lives only as long as a handle holds it.
std::vector<std::weak_ptr<Osk::Request>>& Requests()
{
    static std::vector<std::weak_ptr<Osk::Request>> requests;
    return requests;
}
} // namespace

bool Osk::Create(Osk* handle, const Gamer& gamer, const char* title, const char* initialText,
                 const char* instructions, const char* description, int32_t maxLength, uint32_t switches)
{
    // Done before the sweep below, so a request that only this handle held has already expired and
    // leaves the list in the same call.
    handle->Release();
    auto request = std::make_shared<Request>();
    request->gamer = gamer;
    request->title = title != nullptr ? title : "";
    request->initialText = initialText != nullptr ? initialText : "";
    request->instructions = instructions != nullptr ? instructions : "";
    request->description = description != nullptr ? description : "";
    request->maxLength = maxLength;
    request->switches = switches;
    std::vector<std::weak_ptr<Request>>& requests = Requests();
    requests.erase(std::remove_if(requests.begin(), requests.end(),
                                  [](const std::weak_ptr<Request>& held) { return held.expired(); }),
                   requests.end());
    // Must come before the move into the handle, which empties the local pointer.
    requests.push_back(request);
    handle->m_request = std::move(request);
    return true;
}

XString Osk::TakeText()
{
    if (m_request == nullptr || !m_request->newText)
        return XString();
    // Text and flag are cleared together so an answer is taken once. A second AnswerText before
    // this replaces the first text.
    XString text = m_request->text;
    m_request->text = XString();
    m_request->newText = false;
    return text;
}

void Osk::Kill()
{
    // Seen only by someone who still shares the request, such as a holder of GetOpenRequests'
    // result.
    if (m_request != nullptr)
        m_request->killed = true;
    Release();
}

void Osk::Release()
{
    m_request.reset();
}

std::vector<std::shared_ptr<Osk::Request>> Osk::GetOpenRequests()
{
    std::vector<std::shared_ptr<Request>> open;
    // Expired entries are skipped here but erased only by the next Create.
    for (const std::weak_ptr<Request>& held : Requests())
        if (std::shared_ptr<Request> request = held.lock())
            open.push_back(std::move(request));
    return open;
}

void Osk::AnswerText(Request& request, const char* text)
{
    request.text = text != nullptr ? text : "";
    request.newText = true;
}

void Osk::AnswerClosed(Request& request)
{
    request.closed = true;
}
} // namespace HuxPlatform
