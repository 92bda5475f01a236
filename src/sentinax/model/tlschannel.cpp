#include "sentinax/model/tlschannel.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

#include "core/zvsock.h"
#include "platform/clock.h"
#include "platform/socket.h"

namespace {

// The longest wait for the socket before the stop flag is looked at again.
constexpr uint32_t kHandshakePollMs = 50;

bool IsRetry(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

// The socket's descriptor: the channel's, which outlives the BIO.
int SocketOf(BIO* bio) { return *static_cast<const int*>(BIO_get_data(bio)); }

// The socket's reads and writes for OpenSSL. Writes go with MSG_NOSIGNAL: a server that has
// closed the connection fails the write instead of ending the program with SIGPIPE.
int SocketWrite(BIO* bio, const char* data, int size) {
    BIO_clear_retry_flags(bio);
    const ssize_t sent = send(SocketOf(bio), data, static_cast<size_t>(size), MSG_NOSIGNAL);
    if (sent < 0 && IsRetry(errno)) BIO_set_retry_write(bio);
    return static_cast<int>(sent);
}

int SocketRead(BIO* bio, char* data, int size) {
    BIO_clear_retry_flags(bio);
    const ssize_t got = recv(SocketOf(bio), data, static_cast<size_t>(size), 0);
    if (got < 0 && IsRetry(errno)) BIO_set_retry_read(bio);
    return static_cast<int>(got);
}

long SocketControl(BIO*, int command, long, void*) { return command == BIO_CTRL_FLUSH ? 1 : 0; }

int SocketCreate(BIO* bio) {
    BIO_set_init(bio, 1);
    return 1;
}

const BIO_METHOD* SocketMethod() {
    static BIO_METHOD* const method = [] {
        BIO_METHOD* made = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "non-blocking socket");
        if (made && (!BIO_meth_set_write(made, SocketWrite) || !BIO_meth_set_read(made, SocketRead) ||
                     !BIO_meth_set_ctrl(made, SocketControl) || !BIO_meth_set_create(made, SocketCreate))) {
            BIO_meth_free(made);
            made = nullptr;
        }
        return made;
    }();
    return method;
}

// The name, or the dotted address, the certificate must be issued for; a name also goes out as
// SNI.
bool SetPeerName(SSL* ssl, const std::string& host) {
    if (IsDottedQuad(host)) return X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host.c_str()) == 1;
    SSL_set_hostflags(ssl, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    return SSL_set_tlsext_host_name(ssl, host.c_str()) == 1 && SSL_set1_host(ssl, host.c_str()) == 1;
}

// Why the handshake failed: the certificate's fault where it had one, else OpenSSL's reason.
std::string HandshakeFailure(SSL* ssl) {
    const long verified = SSL_get_verify_result(ssl);
    if (verified != X509_V_OK)
        return std::string("the server's certificate did not verify: ") + X509_verify_cert_error_string(verified);
    const unsigned long error = ERR_peek_last_error();
    const char* reason = error != 0 ? ERR_reason_error_string(error) : nullptr;
    return reason ? reason : "the connection failed";
}

}  // namespace

CTlsChannel::~CTlsChannel() {
    SSL_free(m_ssl);
    SSL_CTX_free(m_context);
}

bool CTlsChannel::Start(int fd, const std::string& host, uint32_t waitMs, const std::atomic<bool>& stop) {
    m_fd = fd;
    m_context = SSL_CTX_new(TLS_client_method());
    if (!m_context || SSL_CTX_set_min_proto_version(m_context, TLS1_2_VERSION) != 1 ||
        SSL_CTX_set_default_verify_paths(m_context) != 1 || !SocketMethod()) {
        m_error = "TLS could not be set up";
        return false;
    }
    SSL_CTX_set_verify(m_context, SSL_VERIFY_PEER, nullptr);
    m_ssl = SSL_new(m_context);
    BIO* bio = m_ssl ? BIO_new(SocketMethod()) : nullptr;
    if (!bio) {
        m_error = "TLS could not be set up";
        return false;
    }
    BIO_set_data(bio, &m_fd);
    SSL_set_bio(m_ssl, bio, bio);
    if (!SetPeerName(m_ssl, host)) {
        m_error = "the host name " + host + " cannot be checked";
        return false;
    }
    const uint32_t start = platform::GetTickCount();
    for (;;) {
        ERR_clear_error();
        const int result = SSL_connect(m_ssl);
        if (result == 1) return true;
        const short events = WaitFor(result);
        const uint32_t waited = platform::TicksSince(start);
        if (events == 0) {
            m_error = HandshakeFailure(m_ssl);
            return false;
        }
        if (stop.load() || waited >= waitMs) {
            m_error = "the server did not finish the handshake";
            return false;
        }
        platform::WaitForSocket(fd, events, std::min(kHandshakePollMs, waitMs - waited));
    }
}

std::string CTlsChannel::Description() const {
    if (!m_ssl) return {};
    return std::string(SSL_get_version(m_ssl)) + ", " + SSL_get_cipher_name(m_ssl);
}

short CTlsChannel::WaitFor(int result) {
    switch (SSL_get_error(m_ssl, result)) {
    case SSL_ERROR_WANT_READ: return POLLIN;
    case SSL_ERROR_WANT_WRITE: return POLLOUT;
    default: return 0;
    }
}

bool CTlsChannel::SendAll(const void* data, size_t size, uint32_t waitMs) {
    const auto* bytes = static_cast<const char*>(data);
    const uint32_t start = platform::GetTickCount();
    while (size > 0) {
        ERR_clear_error();
        size_t written = 0;
        // A write that must wait is repeated with the same bytes, as OpenSSL wants.
        const int result = SSL_write_ex(m_ssl, bytes, size, &written);
        if (result == 1) {
            bytes += written;
            size -= written;
            continue;
        }
        const short events = WaitFor(result);
        const uint32_t waited = platform::TicksSince(start);
        if (events == 0 || waited >= waitMs) {
            m_error = "sending failed";
            return false;
        }
        platform::WaitForSocket(m_fd, events, waitMs - waited);
    }
    return true;
}

ssize_t CTlsChannel::ReceiveSome(void* buffer, size_t size) {
    ERR_clear_error();
    size_t got = 0;
    const int result = SSL_read_ex(m_ssl, buffer, size, &got);
    if (result == 1) return static_cast<ssize_t>(got);
    const int error = SSL_get_error(m_ssl, result);
    if (error == SSL_ERROR_ZERO_RETURN) return 0;
    // Wanting to write while reading happens only around a key update; the next look retries.
    errno = error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE ? EAGAIN : EIO;
    return -1;
}
