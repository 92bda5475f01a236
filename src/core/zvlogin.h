#pragma once
// The pieces of the remote login that need no connection manager: the address server, which
// says where a system is, its request and the reading of its answer; the relay server, which
// carries the gateway protocol when the system cannot be reached directly; the field splitter,
// the client names, the arguments that hand a remote login to another program, and the
// progress lines, which go to an optional status sink. The login itself is CLoginCredentials
// (core/logincredentials.h).
#include <netinet/in.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/statussink.h"
#include "core/zvvariant.h"

// Progress line for a status sink that may be null.
void ZVStatus(CStatusSink* status, const std::string& text);
// Whether to go on: true without a status sink.
bool ZVContinue(CStatusSink* status);

// Takes the next field off the front of `text`: the part before the first separator, which the
// text then loses together with the separator. Without a separator the field is the whole text
// and the text stays, so that further calls repeat the last field. Returns 1.
int SplitField(std::string& field, char separator, std::string& text);

// The name a remote client logs in with, by client type (-1 counts as 0).
const char* ZVClientName(ZVVariant variant, int clientType);

// The login request carries the response to the gateway's challenge as a counted block of
// this many bytes, and after it this trailer value.
inline constexpr int32_t kLoginResponseSize = 16;
inline constexpr int32_t kLoginTrailer = 2;

// The window title every program of the suite starts another with.
inline constexpr char kTitleArgument[] = "/TITLE:Marquel";
// The arguments that start a program signed in remotely: "/R", the user and the password,
// each whole in one argument, and the title.
std::vector<std::string> RemoteLoginArguments(const std::string& user, const std::string& password);
// The same for a program of the suite that reads the password from the descriptor
// it was handed (platform::StartProgram's input): "/PASSFD:3" in place of "/PASS:",
// so that no other local user can read the password off the command line.
std::vector<std::string> HandedPasswordLoginArguments(const std::string& user);

// The address server's HTTP/1.0 request, sent as two texts.
std::string AddressServerHeader(const std::string& host, size_t bodyLength);
std::string AddressServerBody(const std::string& systemName);

// The relay's request: the system's name, zero-filled to kRelayNameSize bytes (at most one
// byte less of it), then the port and padding; its answer: a zero-terminated challenge of
// kRelayAnswerSize bytes, after which the connection carries the gateway protocol.
inline constexpr size_t kRelayRequestSize = 38;
inline constexpr size_t kRelayNameSize = 32;
inline constexpr size_t kRelayAnswerSize = 32;

// The relay's request for the system of that name at that port.
std::string RelayRequest(const std::string& systemName, uint16_t port);

// The answer is gathered in a buffer of this size, one byte of it kept for a terminator.
constexpr size_t kAddressAnswerSize = 2000;
constexpr size_t kAddressAnswerRoom = kAddressAnswerSize - 1;

// The Content-Length announced by an HTTP head; false when there is none or it is not a number.
bool ContentLength(std::string_view head, size_t* length);

// True once the answer holds its whole head and as many body bytes as its Content-Length
// announces. Without that header only the server's close completes the answer.
bool AddressAnswerComplete(std::string_view answer);

// What the address server says of a system.
struct ZVSystemLocation {
    std::string address;  // dotted quad
    std::string port;     // decimal
    std::string challenge;
};

// Reads a complete answer for the system asked for: a "200 OK" status, a head ended by an
// empty line, and a body of "|"-separated fields whose second names the system. With
// `alternative` the second address and port are taken. Reports what went wrong to the status
// sink; 1 with `location` filled, or 0 with it untouched.
int ParseAddressAnswer(std::string_view answer, const std::string& systemName, bool alternative,
                       ZVSystemLocation* location, CStatusSink* status);

// Where the address server says the system is: its address and port into `address`, its
// challenge text. 1 or 0, with both untouched.
int FindSystem(CStatusSink* status, const std::string& name, bool alternative, sockaddr_in* address,
               std::string* challenge);
// One HTTP exchange with the address server on a connected socket.
int QueryAddressServer(int socket, const std::string& name, bool alternative, ZVSystemLocation* location,
                       CStatusSink* status);
// The relay handshake: the connected relay socket, which carries the gateway protocol from then
// on, or -1.
int ConnectRelay(CStatusSink* status, const std::string& name, std::string* challenge);
