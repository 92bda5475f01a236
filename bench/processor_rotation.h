#pragma once
// The timed thread started on each of the machine's processors in turn, so that every run of a
// bench meets all of them alike.
//
// Why: on a machine shared with other work (a virtual one above all) the processors are not
// equally fast at one moment: one may share its core with another guest's busy thread, and code
// that keeps the core's units busy then takes a third longer there, while a copy bound by memory
// hardly slows. Left alone, the thread of a quiet machine stays on the processor it started on
// for the whole run, and so does its figure: two runs of one binary differed by a third,
// depending on where each happened to land. Moved on to the next processor every
// kProcessorTurn, the thread's repeats spread over all of them. It is moved, not held there:
// where the processor is busy the scheduler takes it elsewhere, as it would the program's, and
// its processor time does not take turns with another program's.
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace bench {

// How long the timed thread is left on one processor: twice within a repeat of a tenth of a
// second, and long enough that the caches it fills again after a move cost next to nothing.
constexpr std::chrono::milliseconds kProcessorTurn{50};

class ProcessorRotation {
public:
    // Rotates the calling thread until destroyed; does nothing where the process may run on
    // one processor only.
    ProcessorRotation() : ProcessorRotation(std::vector<pid_t>{CurrentThread()}) {}
    // Rotates the threads of this process, each a processor further on than the one before.
    explicit ProcessorRotation(std::vector<pid_t> threads) : m_threads(std::move(threads)) {
        CPU_ZERO(&m_allowed);
        if (sched_getaffinity(0, sizeof m_allowed, &m_allowed) != 0) return;
        for (int processor = 0; processor < CPU_SETSIZE; ++processor)
            if (CPU_ISSET(processor, &m_allowed)) m_processors.push_back(processor);
        if (m_processors.size() < 2) return;
        MoveTo(0);
        m_rotator = std::thread([this] { Rotate(); });
    }
    ~ProcessorRotation() {
        if (!m_rotator.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_rotator.join();
    }
    ProcessorRotation(const ProcessorRotation&) = delete;
    ProcessorRotation& operator=(const ProcessorRotation&) = delete;

private:
    static pid_t CurrentThread() { return static_cast<pid_t>(syscall(SYS_gettid)); }

    // Each thread onto its processor of the turn, then free to go wherever it was allowed.
    void MoveTo(size_t turn) {
        for (size_t i = 0; i < m_threads.size(); ++i) {
            cpu_set_t only;
            CPU_ZERO(&only);
            CPU_SET(m_processors[(turn + i) % m_processors.size()], &only);
            sched_setaffinity(m_threads[i], sizeof only, &only);
            sched_setaffinity(m_threads[i], sizeof m_allowed, &m_allowed);
        }
    }

    void Rotate() {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (size_t turn = 1; !m_wake.wait_for(lock, kProcessorTurn, [this] { return m_stop; }); ++turn) MoveTo(turn);
    }

    const std::vector<pid_t> m_threads;
    cpu_set_t m_allowed;
    std::vector<int> m_processors;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_rotator;
};

}  // namespace bench
