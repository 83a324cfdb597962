// XDisplayManager: numbers the displays (ids 1 to 99; 0 means none), keeps them in a table by id,
// owns them, and remembers the current display that a frame is drawn for. The Metal window
// registers the physical display as id 1; the game adds logical displays under it and draws one
// by selecting it, rendering and releasing back to its parent. One per process, from its first
// use to the end; main thread only. Its reports go to the renderer's error log.
#pragma once

#include <cstdint>

#include "XBase/XUID.h"

class XDisplayBase;
class XDisplayLogical;

class XDisplayManager
{
public:
    static constexpr uint32_t kCapacity = 101;
    // Get's answers.
    static constexpr int32_t kGet_Current = 0;
    static constexpr int32_t kGet_NoDisplay = 3;
    static constexpr int32_t kGet_OtherCurrent = 10;

    // The manager, made on first use (which also lets scene passes find displays by name).
    static XDisplayManager* GetInstance();

    // Takes the display (reset by the caller), registers it under the name and initialises it
    // with its id and the native view; the id, or 0 (the display deleted) on failure.
    uint32_t Create(XDisplayBase* display, const char* name, void* nativeView);
    // Registers a logical display under the parent display of that name (not initialised); the
    // id, or 0 (the display deleted) on failure. A parent that is the display or draws into it is
    // refused with a report, and the display is registered without one. A display registered
    // already is refused with a report and kept as it is.
    uint32_t AddDisplay(XDisplayLogical* display, const char* name, const char* parentName);
    // Null or "" names display 1; otherwise the first display of that exact name.
    XDisplayBase* FindByName(const char* name) const;
    // 0: the display is (now) current; 10: another display is current, nothing changed; 3: no
    // such display.
    int32_t Get(uint32_t id);
    // Get, but while another display is current the logical displays step back to their
    // parents first (at most one step a display); a physical display in the way, or an id
    // without display, is reported. Answers what Get finally answered.
    int32_t MakeCurrent(uint32_t id);
    // A logical display whose parent is current becomes current.
    bool Select(uint32_t id);
    // From a current logical display back to its parent.
    void Release();
    // Deletes every display and starts the ids again.
    void Reset();

    // The display of the id, null for an empty entry; an id the table does not reach is
    // reported (as Get reports it).
    XDisplayBase* GetDisplay(uint32_t id) const;
    XDisplayBase* GetCurrent() const { return m_pCurrent; }
    // The highest id in use.
    uint32_t GetDisplayCount() const { return m_ids.GetHighestID(); }
    uint32_t GetUsedCount() const { return m_ids.GetUsedCount(); }
    // Host only: tests lock it to make an allocation fail.
    XUID& GetIdAllocator() { return m_ids; }

    // The manager's reports: formatted into 1,024 bytes (longer text is cut) and logged.
    static void Report(const char* format, ...) __attribute__((format(printf, 1, 2)));

private:
    XDisplayManager();
    ~XDisplayManager() = delete;

    // A new id for a registration, or 0 with the failure reported.
    uint32_t TakeId();
    void ReportUnknownId(uint32_t id) const;

    uint8_t m_first = 1;
    uint8_t m_ready = 0;
    XUID m_ids;
    XDisplayBase* m_table[kCapacity] = {};
    XDisplayBase* m_pCurrent = nullptr;
};
