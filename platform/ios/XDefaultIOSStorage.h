// The platform default storage: an XIOSStorage with an empty base path, so it opens every
// path as given. The engine's default-storage accessor creates it on first use through the
// factory this file installs; it publishes itself in a process-wide pointer while it exists.
#pragma once

#include "ios/XIOSStorage.h"

class XDefaultIOSStorage final : public XIOSStorage
{
public:
    // The live instance with one more reference, or a new one with its first.
    static IXStorage* CreatePlatformDefault();
    // The live instance, borrowed; null when none exists.
    static XDefaultIOSStorage* GetInstance();
    // Installs CreatePlatformDefault as the engine's platform storage factory. Start-up does
    // this before main; a program may call it again to be sure the factory is linked in.
    static void Install();

private:
    XDefaultIOSStorage();
    ~XDefaultIOSStorage() override;
};
