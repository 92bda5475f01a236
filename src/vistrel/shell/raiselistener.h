#pragma once
// The door a running tablet listens at: a Unix-domain socket on which a second
// copy knocks to have the first raise its window.
#include <string>

// The first copy's side: a listening socket at path (a stale one is
// replaced), never blocking.
class CRaiseListener {
public:
    CRaiseListener() = default;
    ~CRaiseListener();
    CRaiseListener(const CRaiseListener&) = delete;
    CRaiseListener& operator=(const CRaiseListener&) = delete;

    bool Open(const std::string& path);
    void Close();
    // Accepts every knock that waits; how many there were.
    int TakeRequests();
    // The listening socket, readable while a knock waits; -1 when closed.
    int GetHandle() const { return m_fd; }

private:
    std::string m_path;
    int m_fd = -1;
};

// The second copy's side: true when a first copy took the knock.
bool AskToRaise(const std::string& path);
