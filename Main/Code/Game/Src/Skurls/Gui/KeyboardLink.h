// KeyboardLink: the game's on-screen keyboard for the UI's buttons: a request of the
// platform's keyboard for the primary user's gamer, texts translated by the game's language.
// The UI start-up installs the process's one and its finish removes it. Main thread.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Skurls/Online/PlatformHandles.h"
#include "ui/Widgets/cIP2_KeyboardLink.h"

class KeyboardLink : public cIP2_KeyboardLink
{
public:
    // The process's link as the UI's (null: none).
    static void InstallForProcess(bool installed);

    uint32_t Open(const std::string& title, const std::string& initialText, const std::string& instructions,
                  const std::string& description, int32_t maxLength) override;
    bool HasNewText(uint32_t request) override;
    bool IsClosed(uint32_t request) override;
    // The result flag is 1 when text came.
    std::string TakeText(uint32_t request, int32_t* result) override;
    void Kill(uint32_t request) override;
    void Release(uint32_t request) override;
    std::string Translate(const char* textId) override;

private:
    HuxPlatform::Osk* Find(uint32_t request);

    std::map<uint32_t, HuxPlatform::Osk> m_requests;
    uint32_t m_last = 0;
};
