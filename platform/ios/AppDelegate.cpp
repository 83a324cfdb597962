/*
 * Enters AppDelegate in the host's class registry, so that it can be made from its name, and
 * defines its life-cycle methods, whose bodies do no work.
 */
#include "ios/AppDelegate.h"

#include "host/HostClassRegistry.h"

HOST_REGISTER_CLASS(AppDelegate);

bool AppDelegate::applicationDidFinishLaunchingWithOptions(host::UIApplication*)
{
    return true;
}

void AppDelegate::applicationWillResignActive(host::UIApplication*) {}

void AppDelegate::applicationDidEnterBackground(host::UIApplication*) {}

void AppDelegate::applicationWillEnterForeground(host::UIApplication*) {}

void AppDelegate::applicationDidBecomeActive(host::UIApplication*) {}

void AppDelegate::applicationWillTerminate(host::UIApplication*) {}
