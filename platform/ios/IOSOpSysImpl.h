// HuxPlatform::IOSOpSysImpl: the platform layer's operating-system state object, one per
// process, published when the platform's system component makes it (null before). The shell
// reads the current on-screen keyboard request from it once per frame; the system component
// sets that request while a keyboard is open and clears it afterwards.
#pragma once

namespace HuxPlatform
{
class OskImpl;

class IOSOpSysImpl
{
public:
    IOSOpSysImpl() = default;
    virtual ~IOSOpSysImpl();
    IOSOpSysImpl(const IOSOpSysImpl&) = delete;
    IOSOpSysImpl& operator=(const IOSOpSysImpl&) = delete;

    // A slot this target never fills.
    virtual void* GetReserved() { return nullptr; }
    virtual void SetKeyboardState(OskImpl* request) { m_pKeyboard = request; }
    // The open keyboard request, or null.
    virtual OskImpl* GetKeyboardState() { return m_pKeyboard; }

    // The published object, or null; publishing null takes it off.
    static IOSOpSysImpl* GetInstance();
    static void Publish(IOSOpSysImpl* instance);

private:
    OskImpl* m_pKeyboard = nullptr;
};
} // namespace HuxPlatform
