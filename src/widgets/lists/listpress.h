#pragma once
// CListPress: the finger on a touch list: whether one is down, where it last was, and what it
// does: not decided yet, scrolling the list, or selecting the rows it moves over (a long press
// turns it into that: CListDragSelect).
class CListPress {
public:
    enum State { kUndecided = 0, kScrolling = 1, kDragSelect = 2 };

    // A finger went down at y; one that catches a flick scrolls from the start.
    void Begin(int y, bool scrolling) {
        m_down = true;
        m_lastY = y;
        m_state = scrolling ? kScrolling : kUndecided;
    }
    void Lift() { m_down = false; }
    bool IsDown() const { return m_down; }
    State GetState() const { return m_state; }
    void SetState(State state) { m_state = state; }
    int GetLastY() const { return m_lastY; }
    void SetLastY(int y) { m_lastY = y; }

private:
    bool m_down = false;
    int m_lastY = 0;
    State m_state = kUndecided;
};
