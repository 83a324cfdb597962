// Sanitizer settings built into every test program and the sanitized game program, so they hold
// however a program is started (ctest, a debugger, the program alone) and need no environment.
extern "C" {
// Mesa's CPU Vulkan driver keeps small allocations of its shader threads alive past exit, and
// whether a report shows depends on timing; the allocations are the driver's, not ours.
const char* __lsan_default_suppressions()
{
    return "leak:libvulkan_lvp.so\n";
}

const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}
}
