// cIP2_RFlowNavigation: the stack of flow items in play (the active list, bottom first), the
// returnable scenes that were left (parked), the items leaving this frame (removed at the next
// render) and the scene shown behind the others. Every entry is a clone of a template and is
// owned here. Main thread, inside the flow system's update and render.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/Flow/cIP2_RFlowBase.h"

class cIP2_2DP;
class cIP2_2DScene;
class cIP2_RFlowScene;
class cIP2_RFlowSystem;

class cIP2_RFlowNavigation
{
public:
    explicit cIP2_RFlowNavigation(cIP2_RFlowSystem& flow) : m_flow(flow) {}
    ~cIP2_RFlowNavigation();

    // Every clone deleted, the background slot empty, enabled.
    void Reset();

    cIP2_RFlowBase* Navigate(cIP2_RFlowBase* target, cIP2_2DP* trigger, uint32_t data);
    void SetBackgroundScene(uint32_t id);
    bool Update(bool suspend, float frameStep, double time);
    bool Render(bool suspend, float timeStep);

    cIP2_RFlowScene* FindCurrentScene(bool activeOnly, bool searchList, bool systemMenus, bool focusDisabled) const;
    cIP2_RFlowScene* GetTopActiveScene(bool focusDisabled) const;
    cIP2_RFlowScene* GetBackgroundScene(bool activeOnly, bool focusDisabled) const;
    cIP2_RFlowBase* FindReturnScene(bool flag) const;
    bool IsSceneShown(const char* name) const;
    uint32_t CountDrawingSlots() const;
    bool IsTopOfStack(const cIP2_RFlowBase* item, bool skipFocusDisabled) const;
    void DeleteAllNonSystem();
    void DeleteSystemMenus();
    void CloseByID(uint32_t id);
    void CloseAllButTop();
    // Every entry above that entry, or above the first made from that template, is to go.
    void CloseAbove(const cIP2_RFlowBase* item);
    // Every clone here lets go of what it holds of a 2D scene about to go.
    void ForgetScene(const cIP2_2DScene* scene);
    bool IsLoadingScreenShown() const { return m_bLoadingScreen; }
    // Until the next step works it out again from the active list.
    void SetLoadingScreenShown(bool on) { m_bLoadingScreen = on; }
    void SetEnabled(bool on) { m_bEnabled = on; }

    const std::vector<std::unique_ptr<cIP2_RFlowBase>>& GetActive() const { return m_active; }
    const std::vector<std::unique_ptr<cIP2_RFlowBase>>& GetParked() const { return m_parked; }
    const std::vector<std::unique_ptr<cIP2_RFlowBase>>& GetRemoved() const { return m_removed; }
    cIP2_RFlowScene* GetBackgroundSlot() const;

private:
    // Empties the list, then deletes what it held.
    static void Discard(std::vector<std::unique_ptr<cIP2_RFlowBase>>& list);
    void ChooseBackground(cIP2_RFlowScene* scene);
    // The removal rule's return scene: the one entry when it is a scene, else the second-highest
    // active scene, else the highest.
    cIP2_RFlowBase* ReturnSceneForRemoval() const;
    void Reenter(cIP2_RFlowScene* scene, bool setActivateData);
    void Insert(std::unique_ptr<cIP2_RFlowBase> clone);
    void MakeCurrent(cIP2_RFlowBase* back);

    cIP2_RFlowSystem& m_flow;
    bool m_bEnabled = true;
    bool m_bLoadingScreen = false;
    // Numbers the step passes, so an entry knows whether this pass still has to step it.
    uint32_t m_stepPass = 0;
    std::vector<std::unique_ptr<cIP2_RFlowBase>> m_active;
    std::vector<std::unique_ptr<cIP2_RFlowBase>> m_parked;
    std::vector<std::unique_ptr<cIP2_RFlowBase>> m_removed;
    std::unique_ptr<cIP2_RFlowBase> m_background;
};
