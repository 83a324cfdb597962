// cIP2_2DMenu: a whole menu screen, or a panel inside one. An activator callback, asked with
// the menu's data context every frame, shows or hides it; while shown it holds the data
// updates of a lock item; it offers its legend text to the scene's top-menu choice and reports
// its screen name to the analytics hook once each time it is refreshed; a click on it may
// close the scene's context item and sends its data on like any clickable item. It draws
// nothing of its own while the UI runs. Scenes own it.
#pragma once

#include <cstdint>

#include "ui/Base/cIPB_String.h"
#include "ui/Items/cIP2_2DP.h"

class cIP2_2DMenu : public cIP2_2DP
{
public:
    static constexpr uint16_t kType = kType_Menu;
    static constexpr int32_t kShowEvent = 5;
    // Told a screen's name each time a shown menu is refreshed (the game's analytics).
    typedef void (*ScreenReport)(const char* screenName);

    cIP2_2DMenu();
    ~cIP2_2DMenu() override;

    cIP2_2DP* Clone() const override;
    uint16_t GetType() const override { return kType; }
    void Reset() override;
    bool IsMenu() const override { return true; }
    void Render() override;
    void SetActive(bool active) override;
    bool OnClick(uint32_t flags) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
    bool IsDataDirty() const override { return m_bDataDirty != 0; }
    void ClearDataDirty() override { m_bDataDirty = 0; }
    void SetDataDirty() override { m_bDataDirty = 1; }
    void RemapIDs() override;
    void ReplaceID(uint32_t oldId, uint32_t newId, bool noRecursion = false) override;
    bool AnalyseIDs() override;

    uint32_t GetActivatorID() const override { return m_ActivatorID; }
    // Shows or hides the menu by its activator callback, or by its data context's validity.
    void CheckActivator() override;
    void RequestScreenReport() override { m_bScreenReport = 1; }
    bool IsListener() const override { return m_bListener != 0; }
    const char* GetLegendText() const override
    {
        return m_legendText.IsEmpty() ? nullptr : m_legendText.GetString();
    }
    // The item base's showing and hiding, without the focus refresh; showing refreshes the data.
    virtual void Show(bool shown);
    // The focused item of the menu's scene.
    cIP2_2DP* GetFocusedItem() const;

    static void SetScreenReportHook(ScreenReport hook);
    static ScreenReport GetScreenReportHook();

    void SetActivatorID(uint32_t id) { m_ActivatorID = id; }
    uint8_t GetActivatorState() const { return m_ActivatorState; }
    void SetActivatorState(uint8_t state) { m_ActivatorState = state; }
    void SetIgnoreNullContext(bool on) { m_bIgnoreNullContext = on ? 1 : 0; }
    void SetIgnoreDirtyFocusSystem(bool on) { m_bIgnoreDirtyFocusSystem = on ? 1 : 0; }
    void SetDisallowDirtyingDataChildren(bool on) { m_bDisallowDirtyingDataChildren = on ? 1 : 0; }
    void SetCanCloseContextMenu(bool on) { m_bCanCloseContextMenu = on ? 1 : 0; }
    void SetListener(bool on) { m_bListener = on ? 1 : 0; }
    uint32_t GetLockItemID() const { return m_LockItemID; }
    void SetLockItemID(uint32_t id) { m_LockItemID = id; }
    void SetLegendText(const char* text) { m_legendText.Set(text); }
    void SetAnalyticsScreenName(const char* name) { m_analyticsScreenName.Set(name); }
    bool IsRegistered() const { return m_bRegistered != 0; }
    bool IsScreenReportPending() const { return m_bScreenReport != 0; }

private:
    void ResetFields();
    void Register();
    void Unregister();
    // The lock item of the ID, looked up in the scene each time: the scene may have deleted
    // the one a menu last held (a list's rows, a scene cleared).
    cIP2_2DP* LockItem() const;
    // The data context; rule tells whether, when no callback answers, the context's validity
    // decides the menu's visibility.
    uint32_t Context(bool* rule);
    void ShowSequence();
    void Hide();

    uint8_t m_bIgnoreNullContext = 0;
    uint8_t m_ActivatorState = 1;
    uint8_t m_bListener = 0;
    uint8_t m_bIgnoreDirtyFocusSystem = 0;
    uint8_t m_bDisallowDirtyingDataChildren = 0;
    uint8_t m_bDataDirty = 0;
    uint8_t m_bRegistered = 0;
    uint8_t m_bScreenReport = 0;
    uint8_t m_bCanCloseContextMenu = 0;
    uint32_t m_ActivatorID = 0;
    cIPB_String m_legendText;
    cIPB_String m_analyticsScreenName;
    uint32_t m_LockItemID = 0;
};
