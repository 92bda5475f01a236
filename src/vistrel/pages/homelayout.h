#pragma once
// CHomeLayout: the home page's two layout questions, its bands and its
// controls, asked together with a sink of their own. Answers the tablet's
// answer cache holds are taken from there. The others are waited for one
// query's time-out at most (WaitSlice), so that the screen never freezes
// longer; an answer that comes later, within the layout's whole wait, reaches
// the sink as the main loop polls.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/zvmsg.h"
#include "core/zvserver.h"

class CHomeLayout : public CSocketSink {
public:
    // The layout's whole wait: the gateway may take this long to gather it.
    static constexpr uint32_t kWait = 10000;  // ms

    CHomeLayout(CZVServer& server, int layoutType);
    ~CHomeLayout() override;

    // Asks for what the cache does not hold: false when a question could not be sent.
    bool Ask();
    // Waits one query's time-out at most for both answers. When they did not come, the manager
    // knows that a question of the action went unanswered, as after a blocking query, and keeps
    // each question left without its answer, for the page to ask again without waiting.
    void WaitSlice();
    // Both answers came, each read from its start.
    bool HasBoth() const { return m_sections.answer && m_controls.answer; }
    // An answer may still come: neither refused nor past kWait.
    bool IsWaiting() const;
    CZVMSG& Sections() { return *m_sections.answer; }
    CZVMSG& Controls() { return *m_controls.answer; }

    void OnMessage(CZVMSG* message) override;

private:
    struct Question {
        std::unique_ptr<CZVMSG> request;
        std::unique_ptr<CZVMSG> answer;
    };
    // Takes the cached answer, or sends the request with the sink's id.
    bool AskOne(CZVServer& server, Question& question);
    // The requests whose answers have not come.
    std::vector<const CZVMSG*> Unanswered() const;
    // Keeps the answer and puts it into the answer cache.
    void Take(Question& question, const CZVMSG& answer);

    Question m_sections;
    Question m_controls;
    bool m_refused = false;
    uint32_t m_askTick = 0;
};
