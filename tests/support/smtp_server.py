"""A real SMTP server (aiosmtpd) on a loopback port for the mail client's tests.

Prints "PORT <n>" once it listens. Every accepted message is appended to the
record file as "TLS" (when the session ran inside TLS), "AUTH <login> <password>"
(when the session signed in), "FROM", "TO" and "DATA" lines, the content, and a
line "END". Every byte the server receives unencrypted is appended to the file
of --clear. Recipients that begin with "refused" are refused, and so is the
sign-in with the password "refused". With --no-auth the server offers no
sign-in. With --tls-cert and --tls-key it offers STARTTLS, requires it before
mail, and offers sign-in only inside TLS, as submission servers do.
"""
import argparse
import asyncio
import socket
import ssl

from aiosmtpd.smtp import SMTP, AuthResult


class Recorder:
    def __init__(self, path):
        self.path = path

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("refused"):
            return "550 5.1.1 No such user here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        lines = []
        if session.ssl is not None:
            lines.append("TLS")
        if session.authenticated and session.auth_data is not None:
            lines.append("AUTH %s %s" % (session.auth_data.login.decode("latin-1"),
                                         session.auth_data.password.decode("latin-1")))
        lines.append("FROM " + envelope.mail_from)
        for rcpt in envelope.rcpt_tos:
            lines.append("TO " + rcpt)
        lines.append("DATA")
        lines.append(envelope.original_content.decode("latin-1"))
        lines.append("END")
        with open(self.path, "a", encoding="latin-1", newline="") as record:
            record.write("\n".join(lines) + "\n")
        return "250 Message accepted for delivery"


class ClearRecordingSMTP(SMTP):
    """Appends what arrives before TLS starts to a file: what anyone on the way could read."""

    def __init__(self, *args, clear_path, **kwargs):
        super().__init__(*args, **kwargs)
        self.clear_path = clear_path

    def data_received(self, data):
        if self._tls_protocol is None:
            with open(self.clear_path, "ab") as clear:
                clear.write(data)
        super().data_received(data)


def accept_unless_refused(server, session, envelope, mechanism, auth_data):
    if auth_data.password == b"refused":
        return AuthResult(success=False, handled=False)
    return AuthResult(success=True, auth_data=auth_data)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--record", required=True)
    parser.add_argument("--clear", required=True)
    parser.add_argument("--no-auth", action="store_true")
    parser.add_argument("--tls-cert")
    parser.add_argument("--tls-key")
    args = parser.parse_args()
    tls_context = None
    if args.tls_cert:
        tls_context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        tls_context.load_cert_chain(args.tls_cert, args.tls_key)

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    recorder = Recorder(args.record)

    def session():
        return ClearRecordingSMTP(recorder, hostname="test.invalid", authenticator=accept_unless_refused,
                                  auth_require_tls=args.no_auth or tls_context is not None,
                                  auth_required=False, tls_context=tls_context,
                                  require_starttls=tls_context is not None, clear_path=args.clear)

    loop = asyncio.new_event_loop()
    loop.run_until_complete(loop.create_server(session, sock=listener))
    print("PORT", listener.getsockname()[1], flush=True)
    loop.run_forever()


if __name__ == "__main__":
    main()
