#pragma once
// The popup "Configure Custom Scene": the scene's devices, one
// CSceneDeviceRow each with its level or on/off choice, and every device of
// the home, any of which can be added to the scene.
#include <cstdint>

#include "core/zvserver.h"
#include "widgets/compose/popupwnd.h"

class CScrollPanel;
class CTextList;

class CSceneConfigPage : public CPopupWnd, public CSocketSink {
public:
    enum : int { kAddDeviceId = 1002 };

    CSceneConfigPage(CZVWindow* owner, CZVRect rect, CZVServer& server, int32_t sceneId);
    ~CSceneConfigPage() override;

    int OnCommand(int id) override;
    void OnMessage(CZVMSG* message) override;
    void OnConnect(bool) override {}

    // Asks for the scene's devices; the answer replaces the rows.
    void RequestDevices();

private:
    friend struct CSceneConfigPageTestPeer;

    void TakeAllDevices(CZVMSG& message);
    void TakeSceneDevices(CZVMSG& message);

    int32_t m_sceneId;
    CScrollPanel* m_rows = nullptr;
    CTextList* m_devices = nullptr;
};
