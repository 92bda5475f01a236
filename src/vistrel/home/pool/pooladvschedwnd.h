#pragma once
// The programs of one schedule type of the pool page's Schedule tab, with
// the editor of the selected one. A program edited that no schedule notice
// confirms within CUnconfirmedChange::kConfirmWait shows the gateway's last
// programs again.
#include <memory>
#include <vector>

#include "core/zvserver.h"
#include "vistrel/home/pool/poolprogram.h"
#include "vistrel/shell/subpanel.h"
#include "widgets/window/unconfirmedchange.h"
#include "widgets/window/zvwindow.h"

class CColumnListWnd;
class CPoolSchedCircuitWnd;

class CZV3DButton;

class CPoolAdvSchedWnd : public CZVWindow, public CSocketSink {
public:
    enum : int { kListId = 1000, kChangedId = 1001, kAddId = 1003, kDeleteId = 1004 };
    static constexpr int kRunOnce = 1;

    CPoolAdvSchedWnd(CZVWindow* parent, CZVRect rect, CBasinSetup* model, CZVServer& server, int type);
    ~CPoolAdvSchedWnd() override;

    // Asks the gateway for the programs; the one with lastId goes last. 1
    // when both types were counted.
    int Load(bool redraw, int32_t lastId);
    int OnCommand(int id) override;
    IdleResult OnIdle(bool busy) override;
    void OnMessage(CZVMSG* message) override;

    bool IsLimitReached() const;
    CColumnListWnd* GetList() const { return m_list; }
    // The program of the row; null outside the list.
    CPoolProgram* GetProgram(int row) const;

private:
    friend struct CPoolAdvSchedWndTestPeer;

    // The programs of the gateway's last answer in rows; the one with lastId goes last.
    void ShowLastWord(int32_t lastId);
    void FillRow(int row);
    void UpdateAddButton(bool redraw);
    void CloseEditor();
    void OpenEditor();
    void SelectProgram(int32_t programId);
    void AddProgram();
    void DeleteProgram();
    void SendProgram(const CPoolProgram& program);
    // The programs loaded again (or, without load, as the gateway last gave them) with the
    // selected one's editor.
    void ShowSchedule(bool load);
    void OnRunTimeChanged(CZVMSG& message);

    int m_type;
    CBasinSetup* m_model;
    CColumnListWnd* m_list = nullptr;
    std::vector<std::unique_ptr<CPoolProgram>> m_programs;  // in row order
    std::vector<CPoolProgram> m_lastWord;                   // as the gateway last gave them
    CUnconfirmedChange m_programSent;
    CZVRect m_editorRect;
    CZVRect m_deleteRect;
    CPoolSchedCircuitWnd* m_editor = nullptr;
    CZV3DButton* m_add = nullptr;
    CZV3DButton* m_delete = nullptr;
    int m_otherCount = 0;
};
