/*
 * Joins game keyboard requests to the shell's keyboard state, one request at a time. Step opens a
 * request, passes typed text to it, and drops it once finished or abandoned. The state object
 * stays with the system after that until the keyboard is down, and only then can the next request
 * open.
 */
#include "ios/OskBridge.h"

#include <algorithm>
#include <cstring>

namespace
{
// The longest UTF-8 prefix of at most the bytes, never cutting a character.
size_t Utf8Prefix(const char* text, size_t bytes)
{
    const size_t length = std::min(std::strlen(text), bytes);
    size_t keep = length;
    // When the text is cut, text[keep] is the first dropped byte. For "aé" (61 C3 A9) with 2
    // bytes, A9 is a continuation byte, so keep falls to 1 and the whole é goes.
    if (keep < std::strlen(text))
        while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0u) == 0x80u)
            --keep;
    return keep;
}
} // namespace

OskBridge::~OskBridge()
{
    HuxPlatform::IOSOpSysImpl* system = HuxPlatform::IOSOpSysImpl::GetInstance();
    // The system must not keep a pointer to a member that is about to be destroyed.
    if (system != nullptr && system->GetKeyboardState() == &m_state)
        system->SetKeyboardState(nullptr);
    if (system == &m_system)
        HuxPlatform::IOSOpSysImpl::Publish(nullptr);
}

HuxPlatform::IOSOpSysImpl* OskBridge::System()
{
    if (HuxPlatform::IOSOpSysImpl::GetInstance() == nullptr)
        HuxPlatform::IOSOpSysImpl::Publish(&m_system);
    return HuxPlatform::IOSOpSysImpl::GetInstance();
}

void OskBridge::Step()
{
    HuxPlatform::IOSOpSysImpl* system = HuxPlatform::IOSOpSysImpl::GetInstance();
    if (m_stateHeld && m_request == nullptr)
    {
        // Another request may open once the last keyboard is down.
        if (m_state.Shown != 0)
            return;
        if (system != nullptr && system->GetKeyboardState() == &m_state)
            system->SetKeyboardState(nullptr);
        m_stateHeld = false;
    }
    if (m_request == nullptr)
    {
        Open();
        return;
    }
    // Only the bridge holds it: the game let go.
    if (m_request->killed || m_request->closed || m_request.use_count() == 1)
    {
        Let();
        return;
    }
    if (m_state.TextChanged != 0)
    {
        // Cleared before the copy, so a later change raises it again for the next step.
        m_state.TextChanged = 0;
        const std::string text(m_state.Text, strnlen(m_state.Text, sizeof(m_state.Text)));
        HuxPlatform::Osk::AnswerText(*m_request, text.c_str());
    }
    if (m_state.Finished != 0)
    {
        const std::string text(m_state.Text, strnlen(m_state.Text, sizeof(m_state.Text)));
        // The final text goes out before the close, even if no change was flagged.
        HuxPlatform::Osk::AnswerText(*m_request, text.c_str());
        HuxPlatform::Osk::AnswerClosed(*m_request);
        Let();
    }
}

void OskBridge::Open()
{
    for (const std::shared_ptr<HuxPlatform::Osk::Request>& request : HuxPlatform::Osk::GetOpenRequests())
        if (!request->killed && !request->closed)
        {
            m_request = request;
            break;
        }
    if (m_request == nullptr)
        return;
    HuxPlatform::IOSOpSysImpl* system = System();
    if (system->GetKeyboardState() != nullptr && system->GetKeyboardState() != &m_state)
    {
        // Someone else plays the platform's keyboard.
        m_request.reset();
        return;
    }
    // Wipes the last request's text and flags before the state is shared.
    m_state = HuxPlatform::OskImpl();
    m_state.Requested = 1;
    m_state.MaxLength = static_cast<uint32_t>(std::max<int32_t>(m_request->maxLength, 0));
    const char* initial = m_request->initialText;
    std::memcpy(m_state.Text, initial, Utf8Prefix(initial, sizeof(m_state.Text) - 1));
    system->SetKeyboardState(&m_state);
    m_stateHeld = true;
}

void OskBridge::Let()
{
    m_request.reset();
    // Only asks the keyboard down; m_stateHeld stays set until Step sees Shown at 0.
    m_state.Requested = 0;
}
