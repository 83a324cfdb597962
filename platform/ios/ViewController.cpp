#include "ios/ViewController.h"

#include <algorithm>
#include <string>
#include <vector>

#include "HuxInput/InputService.h"
#include "Skurls/App/GameShell.h"
#include "Skurls/App/LinkGameClasses.h"
#include "Skurls/Input/GameControllerPlatform.h"
#include "ios/GamePadControllerManagerImpl.h"
#include "ios/IOSSaveStorage.h"
#include "ios/HardwareKeyboard.h"
#include "XApp/HuxAppShell.h"
#include "XApp/HuxTaskAppBase.h"
#include "XApp/SplitCommandLine.h"
#include "XBase/HuxBaseLogStreams.h"
#include "XBase/HuxClass.h"
#include "XBase/HuxComponentRegistry.h"
#include "XBase/HuxLogChannelNames.h"
#include "XBase/HuxLogLineGuard.h"
#include "XBase/HuxLogRouting.h"
#include "XBase/HuxModule.h"
#include "XBase/HuxModuleStartRecord.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"
#include "XBase/IHuxmo.h"
#include "XBase/XEventLogStream.h"
#include "XRender/metal/HMetalDevice.h"
#include "XSound/XAudioManager.h"
#include "XTask/TaskManager.h"
#include "host/AVAudioSession.h"
#include "host/HostClassRegistry.h"
#include "host/NSLocale.h"
#include "host/NSLog.h"
#include "host/UIApplication.h"
#include "host/UIScreen.h"
#include "ios/ConsoleStream.h"

HOST_REGISTER_CLASS(ViewController);

namespace
{
constexpr const char* kLogChannelName = "Hux.Log";

ViewController* s_pPublished = nullptr;
uint32_t s_drawableWidth = 0;
uint32_t s_drawableHeight = 0;
bool s_loggingReady = false;
HuxPtr<IXSequentialStream> s_pDebugOutput;

// The start-up's own lines: the message stream of the second base set.
XEventLogStream* Log()
{
    return HuxGetBaseLogStream(1, 0);
}

uint32_t CountChain(HuxClass* head)
{
    uint32_t count = 0;
    for (HuxClass* record = head; record != nullptr; record = record->GetLink())
        ++count;
    return count;
}

// The log streams once per process: null and debug-output sinks, the "%7d | " time stream,
// the channel name, both channel sets and the eight event-log streams, the level mask applied.
bool SetUpLogging()
{
    if (s_loggingReady)
        return true;
    if (!s_pDebugOutput)
        s_pDebugOutput = ConsoleStream::Create();
    // A log channel, not a debug channel: its name goes to the log channel names.
    HuxAddLogChannelName(kLogChannelName);
    if (!s_pDebugOutput || FAILED(HuxCreateBaseLogStreams(s_pDebugOutput)))
    {
        host::NSLog("The log streams could not be made");
        return false;
    }
    s_loggingReady = true;
    return true;
}

void LogModules()
{
    for (HuxModule* module = HuxGetFirstModule(); module != nullptr; module = module->next)
    {
        // One line of several writes: whole, whatever other threads log meanwhile.
        HuxLogLineGuard guard;
        Log()->Printf("module %-10s log set %u %s:", module->name, module->logSet,
                      module->started != 0 ? "started" : "not started");
        for (HuxModuleStartRecord* record = module->startRecords; record != nullptr; record = record->next)
            Log()->Printf(" %s(%d)", record->name, record->priority);
        *Log() << "\n";
    }
}

// The phone passes no arguments; the host's program arguments (none unless given) stand in,
// quoted where they hold blanks, so the same split reads them.
std::string CommandLineText()
{
    std::string text;
    for (const std::string& argument : host::UIApplication::sharedApplication().GetProgramArguments())
    {
        if (!text.empty())
            text += ' ';
        const bool quote = argument.find_first_of(" \t\n\v\f\r") != std::string::npos;
        if (quote)
            text += '"';
        text += argument;
        if (quote)
            text += '"';
    }
    return text;
}
} // namespace

ViewController* ViewController::GetPublished()
{
    return s_pPublished;
}

uint32_t ViewController::GetDrawableWidth()
{
    return s_drawableWidth;
}

uint32_t ViewController::GetDrawableHeight()
{
    return s_drawableHeight;
}

void ViewController::SetDebugOutput(IXSequentialStream* stream)
{
    s_pDebugOutput = stream;
}

ViewController::~ViewController()
{
    // The phone drops a deallocated observer's registrations; the host must be told.
    host::NSNotificationCenter::defaultCenter().removeObserver(this);
    if (InputService::GetApplication() == &m_inputApplication)
        InputService::SetApplication(nullptr);
    if (HuxAppShell::GetMetalView() == m_pMetalView.get())
        HuxAppShell::SetMetalView(nullptr);
    HMetalDevice::GetInstance()->DetachView(m_pMetalView.get());
    if (s_pPublished == this)
        s_pPublished = nullptr;
    // The run is over: the match it leaves running is taken down at exit before the statics
    // its objects came to use during the run.
    GameShell::KeepTearDownAfterLaterStatics();
}

void ViewController::viewDidLoad()
{
    host::UIViewController::viewDidLoad();

    // A run before this one in the process (the host's tests run the program more than once)
    // left its game standing, for the exit to take down: it goes now, and this run's game starts
    // on a record of its own.
    GameShell::EndProcessRun();

    const std::vector<std::string> languages = host::NSLocale::preferredLanguages();
    GameShell::Process().SetLanguage(languages.empty() ? nullptr : languages.front().c_str());

    s_pPublished = this;

    if (!initMetal())
        return;

    const uint32_t linked = LinkGameClasses();
    // The game reads the controllers through the shell's manager.
    SetGameControllerPlatform(GamePadGetGamePlatform());
    AttachHardwareKeyboard();
    // The gamers' saves live in the device's support folder.
    IOSSaveStorage::InstallForProcess();

    if (!SetUpLogging())
        return;
    Log()->Printf("base log streams ready on \"%s\", debug-output flags 0x%02X\n", kLogChannelName,
                  HuxGetDebugOutputFlags());
    Log()->Printf("language %s, drawable %u x %u\n", (const char*)GameShell::Process().GetLanguage(),
                  s_drawableWidth, s_drawableHeight);
    Log()->Printf("class chain: %u records\n", linked);

    HuxRegisterClasses();
    IHuxmo* manager = HuxGetApplicationObjectManager();
    Log()->Printf("class registration: %u creatable classes, %u records pending initialisation\n",
                  manager != nullptr ? manager->GetCreatableClassCount() : 0u,
                  CountChain(HuxClass::GetPendingHead()));

    HuxComponentRegistry::RunPass();
    uint32_t components = 0;
    for (uint32_t kind = 0; kind < HuxComponentRegistry::kKindCount; ++kind)
        components += HuxComponentRegistry::GetCount(kind);
    Log()->Printf("component registry: %u records\n", components);

    // A failing module start ends the module pass; start-up goes on regardless.
    const HRESULT started = HuxStartModules();
    HuxClass::SetRegistrationDone(true);
    Log()->Printf("module start: 0x%08X\n", static_cast<unsigned>(started));
    LogModules();
    Log()->Printf("class registration done\n");

    // The engine's bases know neither the input nor the sound library: the platform names the
    // classes they make. The game turns the input service off at construction and makes it
    // itself later; the task manager makes the audio manager on its first logic step.
    HuxHelp::HuxTaskAppBase::SetInputServiceClassId(&CLSID_InputService);
    InputService::SetApplication(&m_inputApplication);
    TaskManager::SetAudioClassId(&CLSID_XAudioManager);

    // The command line exists only while the application is created; its one reader is the
    // application's initialisation.
    XStringVector commandLine;
    SplitCommandLine(commandLine, CommandLineText().c_str());
    HuxAppShell::SetCommandLine(&commandLine);
    const HRESULT created = GameShell::Process().CreateApplication();
    HuxAppShell::SetCommandLine(nullptr);
    Log()->Printf("application created: 0x%08X, %s\n", static_cast<unsigned>(created),
                  GameShell::Process().IsReady() ? "ready" : "not ready");
}

bool ViewController::initMetal()
{
    m_pMetalView = std::dynamic_pointer_cast<host::MTKView>(viewRef());
    if (!m_pMetalView)
    {
        host::NSLog("The view controller's view is not a Metal view");
        return false;
    }
    HuxAppShell::SetMetalView(m_pMetalView.get());

    m_pMetalView->setColorPixelFormat(host::MTLPixelFormatBGRA8Unorm);
    m_pMetalView->setDepthStencilPixelFormat(host::MTLPixelFormatDepth32Float);
    m_pMetalView->setPreferredFramesPerSecond(60);
    m_pMetalView->setDelegate(this);

    // The game always draws landscape, in native pixels.
    const host::CGRect native = host::UIScreen::mainScreen().nativeBounds();
    const double longer = std::max(native.size.width, native.size.height);
    const double shorter = std::min(native.size.width, native.size.height);
    m_pMetalView->setDrawableSize(host::CGSize{longer, shorter});
    const host::CGSize drawable = m_pMetalView->drawableSize();
    s_drawableWidth = drawable.width > 0.0 ? static_cast<uint32_t>(drawable.width) : 0u;
    s_drawableHeight = drawable.height > 0.0 ? static_cast<uint32_t>(drawable.height) : 0u;
    HuxAppShell::SetDrawableSize(s_drawableWidth, s_drawableHeight);

    initKeyboard();

    host::AVAudioSession& session = host::AVAudioSession::sharedInstance();
    host::NSNotificationCenter::defaultCenter().addObserver(
        this, host::AVAudioSessionInterruptionNotification, &session,
        [this](const host::NSNotification& notification) { HandleAudioSessionInterruption(notification); });

    // The device lives for the process: a run after another in it finds it made, its last view
    // detached, and draws this view on it.
    HMetalDevice* metal = HMetalDevice::GetInstance();
    if (metal->IsInitialised())
        metal->AttachView(m_pMetalView.get());
    else
        metal->Initialise(m_pMetalView.get());

    if (!m_pMetalView->device())
    {
        host::NSLog("Metal is not supported on this device");
        return false;
    }
    return true;
}

void ViewController::mtkViewDrawableSizeWillChange(host::MTKView*, host::CGSize) {}

void ViewController::drawInMTKView(host::MTKView*)
{
    // A tick of 0 is an application that has quit (the flow's exit stops it): nothing will
    // tick again, so the program ends rather than presenting idle frames to its frame limit.
    if (GameShell::Process().TickIfUiReady() == 0)
    {
        host::UIApplication::sharedApplication().Terminate();
        return;
    }
    m_oskBridge.Step();
    updateKeyboard();
}

host::UIRectEdge ViewController::preferredScreenEdgesDeferringSystemGestures() const
{
    return host::UIRectEdgeAll;
}
