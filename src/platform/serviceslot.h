#pragma once
// ServiceSlot: the process-wide place of one service that the program or a test installs in place
// of what serves while none is installed (SDL's sound device for the tablet's, a virtual clock for
// the system's, a test's recording fake for the plain drawing), or that a service takes for itself
// while it lives (the style, the caches of the drawing). The caller keeps an installed service
// alive while it is installed. Any thread may read the slot while another installs.
#include <atomic>

namespace platform {

template <typename Service>
class ServiceSlot {
public:
    // The installed service, or null.
    Service* Installed() const { return m_installed.load(std::memory_order_acquire); }
    // The installed service, else `fallback`.
    Service& InstalledOr(Service& fallback) const {
        Service* installed = Installed();
        return installed ? *installed : fallback;
    }
    // Makes `service` the one in use (null: none); returns the one installed before (null for none).
    Service* Install(Service* service) { return m_installed.exchange(service, std::memory_order_acq_rel); }
    // Makes `service` the one in use unless one is installed already, which stays.
    void InstallUnlessTaken(Service* service) {
        Service* none = nullptr;
        m_installed.compare_exchange_strong(none, service, std::memory_order_acq_rel);
    }
    // Empties the slot while `service` is the one in use; one installed since stays.
    void Uninstall(Service* service) {
        m_installed.compare_exchange_strong(service, nullptr, std::memory_order_acq_rel);
    }

private:
    std::atomic<Service*> m_installed{nullptr};
};

}  // namespace platform
