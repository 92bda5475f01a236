#pragma once
// TLS (OpenSSL) over a connected, non-blocking TCP socket, as a mail
// session starts it after STARTTLS. The server's certificate must chain to
// the system's certificate store (OpenSSL's default paths, which
// SSL_CERT_FILE and SSL_CERT_DIR can name) and be issued for the host the
// session asked for: its name (also sent as SNI) or its dotted address.
// TLS 1.2 or later.
#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

class CTlsChannel {
public:
    CTlsChannel() = default;
    // Ends the session without waiting for the peer; the socket stays open.
    ~CTlsChannel();
    CTlsChannel(const CTlsChannel&) = delete;
    CTlsChannel& operator=(const CTlsChannel&) = delete;

    // The handshake on `fd` with the host named `host`, within waitMs and
    // given up once `stop` is set. False, with Error() telling why, when it
    // failed or the certificate did not verify.
    bool Start(int fd, const std::string& host, uint32_t waitMs, const std::atomic<bool>& stop);
    // Why Start or a transfer failed.
    const std::string& Error() const { return m_error; }
    // The protocol and cipher in use ("TLSv1.3, TLS_AES_256_GCM_SHA384").
    std::string Description() const;

    // Sends all bytes within waitMs.
    bool SendAll(const void* data, size_t size, uint32_t waitMs);
    // One read without waiting: the bytes read, 0 when the peer has closed,
    // -1 on an error or when nothing waits (errno EAGAIN).
    ssize_t ReceiveSome(void* buffer, size_t size);

private:
    // What a failed call waits for before it is tried again: POLLIN or
    // POLLOUT, 0 for a failure that waiting does not mend.
    short WaitFor(int result);

    SSL_CTX* m_context = nullptr;
    SSL* m_ssl = nullptr;
    int m_fd = -1;
    std::string m_error;
};
