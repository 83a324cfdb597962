/*
 * Files each open platform keyboard in a map under a number of its own, so the UI deals in numbers
 * and never holds the platform object. Open adds an entry, the other request calls look it up
 * through Find and accept a number no longer held, and Release removes it. Taking the link away
 * empties the map.
 */
#include "Skurls/Gui/KeyboardLink.h"

#include "Skurls/Gui/GuiLanguage.h"
#include "Skurls/Input/UserMan.h"

void KeyboardLink::InstallForProcess(bool installed)
{
    // The link outlives each install, so m_last keeps counting and a number from a finished UI is
    // not given out again until the counter wraps.
    static KeyboardLink link;
    if (!installed)
    {
        // Requests a finished UI left open go with it.
        for (auto& [number, osk] : link.m_requests)
            osk.Kill();
        link.m_requests.clear();
    }
    cIP2_KeyboardLink::Install(installed ? &link : nullptr);
}

HuxPlatform::Osk* KeyboardLink::Find(uint32_t request)
{
    const auto found = m_requests.find(request);
    return found != m_requests.end() ? &found->second : nullptr;
}

uint32_t KeyboardLink::Open(const std::string& title, const std::string& initialText,
                            const std::string& instructions, const std::string& description,
                            int32_t maxLength)
{
    const HuxPlatform::Gamer gamer = UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamerHandle();
    HuxPlatform::Osk osk;
    if (!HuxPlatform::Osk::Create(&osk, gamer, title.c_str(), initialText.c_str(), instructions.c_str(),
                                  description.c_str(), maxLength, 0))
        return 0;
    // Zero is kept to mean failure: when the counter wraps from 4294967295 to 0 it is raised once
    // more, to 1.
    const uint32_t number = ++m_last == 0 ? ++m_last : m_last;
    m_requests[number] = osk;
    return number;
}

bool KeyboardLink::HasNewText(uint32_t request)
{
    const HuxPlatform::Osk* osk = Find(request);
    return osk != nullptr && osk->HasNewText();
}

bool KeyboardLink::IsClosed(uint32_t request)
{
    // A request the link no longer holds (released, or gone with a finished UI) is closed, so
    // that a widget still waiting on it ends its typing instead of waiting for good.
    const HuxPlatform::Osk* osk = Find(request);
    return osk == nullptr || osk->IsClosed();
}

std::string KeyboardLink::TakeText(uint32_t request, int32_t* result)
{
    HuxPlatform::Osk* osk = Find(request);
    const std::string text =
        osk != nullptr ? std::string(static_cast<const char*>(osk->TakeText())) : std::string();
    // The flag follows the text alone, so an unknown request and an empty entry both report 0.
    if (result != nullptr)
        *result = text.empty() ? 0 : 1;
    return text;
}

void KeyboardLink::Kill(uint32_t request)
{
    if (HuxPlatform::Osk* osk = Find(request))
        osk->Kill();
}

void KeyboardLink::Release(uint32_t request)
{
    if (HuxPlatform::Osk* osk = Find(request))
        osk->Release();
    m_requests.erase(request);
}

std::string KeyboardLink::Translate(const char* textId)
{
    // A std::string must not be built from a null pointer, so a null result becomes empty text.
    const char* text = Gui::Translate(textId);
    return text != nullptr ? text : "";
}
