#pragma once
// A wizard step's logic on the model of a connected session with the sample
// installation, a view that keeps what the dialog shows and takes the user's
// input, and readers of the writes that reach the fake gateway.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basinsetup/basinsetupdlg_peer.h"
#include "basinsetup/model/dialogcontrols.h"
#include "basinsetup/model/dialoglogic.h"
#include "basinsetup/model/dialogquestion.h"
#include "basinsetup/model/dialogview.h"
#include "basinsetup/setup_session.h"
#include "samplegateway/common/payloadreader.h"

namespace bstest {

// What a dialog shows, as its window would: each control's rows, selection,
// check, text and state as the logic last set them or the user left them,
// and what only the view sees (messages, the dialog's end, the default
// button). The user's input reaches the logic through it, as through the
// window's controls.
class ScreenView : public CDialogView {
public:
    void ShowItems(int id, const std::vector<CListItem>& items) override { m_shown.SetItems(id, items); }
    void ShowItemText(int id, int row, const std::string& text) override { m_shown.SetItemText(id, row, text); }
    void ShowSelection(int id, int row) override { m_shown.Select(id, row); }
    void ShowChecked(int id, bool on) override { m_shown.SetChecked(id, on); }
    void ShowText(int id, const std::string& text) override { m_shown.SetText(id, text); }
    void EnableControl(int id, bool on) override { m_shown.Enable(id, on); }
    void ShowControl(int id, bool shown) override { m_shown.Show(id, shown); }
    void SetDefaultButton(int id) override { defaultButton = id; }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void EndDialog(int result) override { ended.push_back(result); }
    void StartTimer(uint32_t) override { timerOn = true; }
    void StopTimer() override { timerOn = false; }
    void ShowWaiting(bool on) override { waiting = on; }
    // No event loop here: the call runs at once (the messages it shows are only kept).
    void CallSoon(std::function<void()> call) override { call(); }

    // What the controls show.
    const CDialogControls& Shown() const { return m_shown; }

    // The user's picks, checks, clicks and typing: a disabled control
    // changes nothing, yet its logic is told, as it may be by any caller.
    void Pick(CDialogLogic& dialog, int id, int row) {
        if (m_shown.IsEnabled(id)) m_shown.Picked(id, row);
        dialog.Pick(id, row);
    }
    void PickRows(CDialogLogic& dialog, int id, const std::vector<int>& rows) {
        if (m_shown.IsEnabled(id)) m_shown.PickedRows(id, rows);
        dialog.PickRows(id, rows);
    }
    void Check(CDialogLogic& dialog, int id, bool on) {
        if (m_shown.IsEnabled(id)) m_shown.Clicked(id, on);
        dialog.Check(id, on);
    }
    void Click(CDialogLogic& dialog, int id) { dialog.Click(id); }
    void Edit(CDialogLogic& dialog, int id, const std::string& text) {
        if (m_shown.IsEnabled(id)) m_shown.Edited(id, text);
        dialog.Edit(id, text);
    }

    int defaultButton = 0;
    std::vector<std::string> messages;
    std::vector<int> ended;
    bool timerOn = false;
    bool waiting = false;

private:
    // Where the shown state's own echo goes.
    class Unseen : public CDialogView {
    public:
        void ShowItems(int, const std::vector<CListItem>&) override {}
        void ShowItemText(int, int, const std::string&) override {}
        void ShowSelection(int, int) override {}
        void ShowChecked(int, bool) override {}
        void ShowText(int, const std::string&) override {}
        void EnableControl(int, bool) override {}
        void ShowControl(int, bool) override {}
        void SetDefaultButton(int) override {}
        void ShowMessage(const std::string&) override {}
        void EndDialog(int) override {}
        void StartTimer(uint32_t) override {}
        void StopTimer() override {}
        void ShowWaiting(bool) override {}
        void CallSoon(std::function<void()>) override {}
    };

    Unseen m_unseen;
    CDialogControls m_shown{m_unseen};
};

// The configuration byte tables 1 to 9 of a table write (index 0 unused).
struct TableWrite {
    int32_t controller = -1;
    std::vector<testsupport::Bytes> tables;
};

class StepSession : public SetupSession {
protected:
    explicit StepSession(const testsupport::SampleInstallation& sample = {}) : SetupSession(sample) {}

    void SetUp() override {
        Start(DirectArguments());
        ASSERT_TRUE(Connected());
        model = CBasinSetupDlgTestPeer::Model(*dialog);
        ASSERT_TRUE(model && model->IsLoaded());
        // The gateway is never outpaced by the test clock while it still answers.
        clock.HoldWhile([this] { return gateway.Owes(); });
        Mark();
    }
    void TearDown() override {
        clock.HoldWhile({});
        model.reset();
        SetupSession::TearDown();
    }

    // The dialog's timer, while it runs, ticked on the test clock until the dialog waits for no
    // answer of the gateway.
    bool TickUntilAnswered(CDialogLogic& dialog) {
        return testsupport::WaitUntil([this] { return !view.waiting; },
                                      [this, &dialog] {
                                          if (!view.timerOn) return false;
                                          clock.Advance(CDialogQuestion::kTimerInterval);
                                          dialog.OnTimer();
                                          return false;
                                      });
    }

    // Later readers see only the requests after this.
    void Mark() { mark = gateway.Requests().size(); }

    std::vector<testsupport::Bytes> Sent(uint16_t id) const {
        std::vector<testsupport::Bytes> payloads;
        const auto frames = gateway.Requests();
        for (size_t i = mark; i < frames.size(); ++i)
            if (frames[i].id == id) payloads.push_back(frames[i].payload);
        return payloads;
    }

    std::vector<std::vector<int32_t>> SentInts(uint16_t id) const {
        std::vector<std::vector<int32_t>> all;
        for (const testsupport::Bytes& payload : Sent(id)) {
            testsupport::PayloadReader reader(payload);
            std::vector<int32_t> ints;
            for (int32_t value = 0; reader.Left() >= 4 && reader.Int(&value);) ints.push_back(value);
            all.push_back(ints);
        }
        return all;
    }

    std::vector<TableWrite> TableWrites() const {
        std::vector<TableWrite> writes;
        for (const testsupport::Bytes& payload : Sent(ZVM_POOL_SETEXTCONFIGQ)) {
            testsupport::PayloadReader reader(payload);
            TableWrite write;
            write.tables.emplace_back();
            reader.Int(&write.controller);
            for (int32_t count = 0; reader.Left() > 0 && reader.Int(&count);) {
                testsupport::Bytes bytes(static_cast<size_t>(count));
                reader.Raw(bytes.data(), bytes.size());
                write.tables.push_back(bytes);
            }
            writes.push_back(write);
        }
        return writes;
    }

    // The tables of the one write since the mark.
    std::vector<testsupport::Bytes> OneTableWrite() const {
        const auto writes = TableWrites();
        EXPECT_EQ(writes.size(), 1u);
        return writes.empty() ? std::vector<testsupport::Bytes>(10) : writes.back().tables;
    }

    // The row (or item) whose text is the given one, -1 when none.
    static int Row(const CDialogControls& controls, int id, const std::string& text) {
        const auto texts = controls.Texts(id);
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i] == text) return static_cast<int>(i);
        return -1;
    }
    static std::string SelectedText(const CDialogControls& controls, int id) {
        const int row = controls.Selection(id);
        return row < 0 ? "" : controls.Items(id)[static_cast<size_t>(row)].text;
    }

    std::shared_ptr<CBasinSetup> model;
    ScreenView view;
    size_t mark = 0;
};

inline testsupport::SampleInstallation SampleWithType(uint8_t type) {
    testsupport::SampleInstallation sample;
    sample.controllerType = type;
    return sample;
}

}  // namespace bstest
