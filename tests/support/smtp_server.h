#pragma once
// A real SMTP server for tests: tests/support/smtp_server.py on python3's
// aiosmtpd, started on a loopback port for the object's lifetime. Accepted
// messages are recorded in a file, and what reached it unencrypted in another
// (see the script). With a certificate it offers STARTTLS and requires it.
//
//   if (testsupport::SmtpServer::FindPython().empty()) GTEST_SKIP() << "...";
//   testsupport::SmtpServer server(script, dir.File("mail.txt"));
#include <sys/types.h>

#include <cstdint>
#include <string>

namespace testsupport {

// The files of a throwaway certificate authority and of a server certificate
// and key that it issued.
struct ServerCertificate {
    std::string authority;
    std::string certificate;
    std::string key;
};

// Makes them in `folder` with the openssl command line: a new authority, and a
// certificate from it whose subjectAltName is `subject` ("IP:127.0.0.1",
// "DNS:mail.example.com"). False when openssl is missing or fails.
bool MakeServerCertificate(const std::string& folder, const std::string& subject, ServerCertificate& made);

class SmtpServer {
public:
    // A python3 that has aiosmtpd; empty when there is none.
    static std::string FindPython();

    // Without `offerAuth` the server offers no sign-in; with `tls` it offers
    // STARTTLS with that certificate, and sign-in only inside TLS.
    SmtpServer(const std::string& script, const std::string& recordFile, bool offerAuth = true,
               const ServerCertificate* tls = nullptr);
    ~SmtpServer();
    SmtpServer(const SmtpServer&) = delete;
    SmtpServer& operator=(const SmtpServer&) = delete;

    // 0 when the server did not come up.
    uint16_t Port() const { return m_port; }
    // What the server recorded so far.
    std::string Record() const;
    // Every byte the server received unencrypted so far.
    std::string ClearText() const;

private:
    std::string m_record;
    pid_t m_pid = -1;
    uint16_t m_port = 0;
};

}  // namespace testsupport
