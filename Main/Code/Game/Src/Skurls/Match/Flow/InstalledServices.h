// InstalledServices<T>: a set of calls the match flow makes into subsystems that may not exist
// yet. Get answers the installed set (a test's fake, later one standing over the real managers)
// or, while none is, the default set, which acts as if they were absent. T names the set itself
// and derives from InstalledServices<T>. Installing does not take ownership: the caller keeps the
// set alive while it is installed.
#pragma once

#include <atomic>

template <class T> class InstalledServices
{
public:
    // The installed set, or the default one.
    static T& Get()
    {
        T* installed = s_installed.load(std::memory_order_acquire);
        return installed != nullptr ? *installed : Default();
    }
    // Installs a set (null: the default).
    static void Install(T* services) { s_installed.store(services, std::memory_order_release); }

private:
    static T& Default()
    {
        // Never destroyed: the round's and turn's teardown reaches it from the process's exit
        // handlers, which run after the function-local statics made later than them are gone.
        static T* const services = new T;
        return *services;
    }

    static inline constinit std::atomic<T*> s_installed{nullptr};
};
