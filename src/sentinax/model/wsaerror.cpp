/*
 * Turns errno values into the socket library's numbers, and those numbers into short texts, by
 * searching two constant tables from the top. LastWsaErrorText chains both steps for the calling
 * thread's errno: on Linux, ECONNREFUSED (111) becomes 10061 and then "Connection refused." A
 * value found in neither table is not an error here: it passes through the first step unchanged
 * and reads as "Unknown." after the second.
 */
#include "sentinax/model/wsaerror.h"

#include <cerrno>

namespace {

struct CodeText {
    int code;
    const char* text;
};

// Holds more codes than the errno table leads to: 11001, for one, is reached only when a caller
// passes the number itself. A text does not identify its code, since 10102 and 10110 read the
// same. The search is linear, so the ascending order only helps the reader, but a code added to
// the errno table needs a row here too, or it reads as "Unknown."
const CodeText kTexts[] = {
    {10004, "Interrupted function call."},
    {10009, "File handle is not valid."},
    {10013, "Permission denied."},
    {10014, "Bad address."},
    {10022, "Invalid argument."},
    {10024, "Too many open files."},
    {10035, "Resource temporarily unavailable."},
    {10036, "Operation now in progress."},
    {10037, "Operation already in progress."},
    {10038, "Socket operation on nonsocket."},
    {10039, "Destination address required."},
    {10040, "Message too long."},
    {10041, "Protocol wrong type for socket."},
    {10042, "Bad protocol option."},
    {10043, "Protocol not supported."},
    {10044, "Socket type not supported."},
    {10045, "Operation not supported."},
    {10046, "Protocol family not supported."},
    {10047, "Address family not supported by protocol family."},
    {10048, "Address already in use."},
    {10049, "Cannot assign requested address."},
    {10050, "Network is down."},
    {10051, "Network is unreachable."},
    {10052, "Network dropped connection on reset."},
    {10053, "Software caused connection abort."},
    {10054, "Connection reset by peer."},
    {10055, "No buffer space available."},
    {10056, "Socket is already connected."},
    {10057, "Socket is not connected."},
    {10058, "Cannot send after socket shutdown."},
    {10059, "Too many references."},
    {10060, "Connection timed out."},
    {10061, "Connection refused."},
    {10062, "Cannot translate name."},
    {10063, "Name too long."},
    {10064, "Host is down."},
    {10065, "No route to host."},
    {10066, "Directory not empty."},
    {10067, "Too many processes."},
    {10068, "User quota exceeded."},
    {10069, "Disk quota exceeded."},
    {10070, "Stale file handle reference."},
    {10071, "Item is remote."},
    {10091, "Network subsystem is unavailable."},
    {10092, "Winsock.dll version out of range."},
    {10093, "Successful WSAStartup not yet performed."},
    {10101, "Graceful shutdown in progress."},
    {10102, "No more results."},
    {10103, "Call has been canceled."},
    {10104, "Procedure call table is invalid."},
    {10105, "Service provider is invalid."},
    {10106, "Service provider failed to initialize."},
    {10107, "System call failure."},
    {10108, "Service not found."},
    {10109, "Class type not found."},
    {10110, "No more results."},
    {10111, "Call was canceled."},
    {10112, "Database query was refused."},
    {11001, "Host not found."},
    {11002, "Nonauthoritative host not found."},
    {11003, "This is a nonrecoverable error."},
    {11004, "Valid name, no data record of requested type."},
    {11005, "QoS receivers."},
    {11006, "QoS senders."},
    {11007, "No QoS senders."},
    {11008, "QoS no receivers."},
    {11009, "QoS request confirmed."},
    {11010, "QoS admission error."},
    {11011, "QoS policy failure."},
    {11012, "QoS bad style."},
    {11013, "QoS bad object."},
    {11014, "QoS traffic control error."},
    {11015, "QoS generic error."},
    {11016, "QoS service type error."},
    {11017, "QoS flowspec error."},
    {11018, "Invalid QoS provider buffer."},
    {11019, "Invalid QoS filter style."},
    {11020, "Invalid QoS filter type."},
    {11021, "Incorrect QoS filter count."},
    {11022, "Invalid QoS object length."},
    {11023, "Incorrect QoS flow count."},
    {11024, "Unrecognized QoS object."},
    {11025, "Invalid QoS policy object."},
    {11026, "Invalid QoS flow descriptor."},
    {11027, "Invalid QoS provider-specific flowspec."},
    {11028, "Invalid QoS provider-specific filterspec."},
    {11029, "Invalid QoS shape discard mode object."},
    {11030, "Invalid QoS shaping rate object."},
    {11031, "Reserved policy QoS element type."},
};

// Several errno values may share a code, as ESHUTDOWN and EPIPE both give 10058, so a code cannot
// be turned back into one errno.
struct ErrnoCode {
    int errnoValue;
    int code;
};

// The socket library numbers its codes after the BSD errno values, which
// Linux numbers differently.
const ErrnoCode kErrnoCodes[] = {
    {EINTR, 10004},         {EBADF, 10009},        {EACCES, 10013},          {EFAULT, 10014},
    {EINVAL, 10022},        {EMFILE, 10024},       {EAGAIN, 10035},          {EINPROGRESS, 10036},
    {EALREADY, 10037},      {ENOTSOCK, 10038},     {EDESTADDRREQ, 10039},    {EMSGSIZE, 10040},
    {EPROTOTYPE, 10041},    {ENOPROTOOPT, 10042},  {EPROTONOSUPPORT, 10043}, {ESOCKTNOSUPPORT, 10044},
    {EOPNOTSUPP, 10045},    {EPFNOSUPPORT, 10046}, {EAFNOSUPPORT, 10047},    {EADDRINUSE, 10048},
    {EADDRNOTAVAIL, 10049}, {ENETDOWN, 10050},     {ENETUNREACH, 10051},     {ENETRESET, 10052},
    {ECONNABORTED, 10053},  {ECONNRESET, 10054},   {ENOBUFS, 10055},         {EISCONN, 10056},
    {ENOTCONN, 10057},      {ESHUTDOWN, 10058},    {ETOOMANYREFS, 10059},    {ETIMEDOUT, 10060},
    {ECONNREFUSED, 10061},  {ELOOP, 10062},        {ENAMETOOLONG, 10063},    {EHOSTDOWN, 10064},
    {EHOSTUNREACH, 10065},  {ENOTEMPTY, 10066},    {EUSERS, 10068},          {EDQUOT, 10069},
    {ESTALE, 10070},        {EREMOTE, 10071},      {EPIPE, 10058},
};

}  // namespace

int WsaErrorCode(int errnoValue) {
    // No error stays 0, which has no text of its own: WsaErrorText(0) gives "Unknown."
    if (errnoValue == 0) return 0;
    // The first match wins. EWOULDBLOCK needs no row because on Linux it is the same value as
    // EAGAIN, and so gives 10035.
    for (const ErrnoCode& entry : kErrnoCodes) {
        if (entry.errnoValue == errnoValue) return entry.code;
    }
    // An errno without a counterpart keeps its own number, below every code.
    return errnoValue;
}

// Expects a code that WsaErrorCode has already mapped or a number of the table. A raw errno is not
// translated here: 111 would give "Unknown.", although 10061 has a text.
std::string WsaErrorText(int code) {
    for (const CodeText& entry : kTexts) {
        if (entry.code == code) return entry.text;
    }
    return "Unknown.";
}

std::string LastWsaErrorText(int* code) {
    // Read errno before anything else runs, since later library calls, even the allocation of the
    // returned string, may overwrite it. For the same reason a caller must come here straight
    // after the failed socket call, before logging or closing. errno itself is not reset.
    const int value = WsaErrorCode(errno);
    // The number is handed out even when it has no text, so that a report can still tell such
    // failures apart: ENOENT gives 2 with "Unknown."
    if (code) *code = value;
    return WsaErrorText(value);
}
