// samplegateway: serves the sample house on a loopback port until it is interrupted, so that
// the programs can be tried by hand.
//
//   samplegateway [--house <file>] [--style plain|standard|themed|compact|dropdowns]
//                 [--home full|cameras|climate] [--update <program file>] [--state <file>]
//                 [--clock machine|house] [--port <port>] [--help]
//
// Without --house the house file is samplehouse.ini beside the program, else the one in the
// installation's share/zavoro. The style is the tablet's look: the built-in unthemed one (plain),
// the tablet's own tables with the menu's captions beside its icons (standard, the default), the
// themed one, the compact one with its skin picture, or the themed one with drop-downs (a tab row
// too long for its page, and a zone's many sources, drop down a panel to choose from). --update
// offers the file as the tablet's new program. --home cameras shows the cameras' home page in place of the full
// one. --state keeps what the clients change in the house in that file and takes it back at the
// next start; a file that cannot be taken is reported and set aside as <file>.bad. The gateway's
// clock is the machine's (--clock house: the house's clock answer standing still, so that every
// run shows the same date and time), moved by what the clients set. --port listens on that port
// of 127.0.0.1 (else on a free one), so that the gateway can be stopped and started again where
// the programs wait for it. Beside the gateway it runs the discovery
// service, which tells the remote monitor where the house's adapter is, and the address server
// and the relay, through which the monitor and the programs in remote mode reach it by the
// adapter's name: on the ports the monitor's settings name ("Network", "AddressServerPort" and
// "RelayPort"), else on free ones; every port is printed.
// When the configuration program's settings name a search port ("Network", "SearchPort"), its
// subnet search is answered there, on 127.0.0.1, and the broadcast search it repeats while it
// has no gateway at the loopback broadcast address they name ("BroadcastAddress"), so that a
// gateway started after its first search is still found; when they name the e-mail locator's port
// ("EmailLocatorPort"), the locator and the e-mail settings server answer its alert dialog. Typed
// on standard input: "update" asks the tablet to update itself, "web <url>" opens its web page on
// the address. --help prints the usage and ends.
#include <arpa/inet.h>
#include <pthread.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>

#include "platform/process.h"
#include "platform/program.h"
#include "platform/settings.h"
#include "samplegateway/common/addressserver.h"
#include "samplegateway/common/discovery.h"
#include "samplegateway/common/emailservices.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/house.h"
#include "samplegateway/common/pacer.h"
#include "samplegateway/common/relay.h"
#include "samplegateway/common/searchanswer.h"
#include "samplegateway/common/style.h"
#include "samplegateway/cues.h"
#include "samplegateway/home/poolequipment.h"
#include "samplegateway/servehouse.h"

namespace {

constexpr char kHouseFile[] = "samplehouse.ini";
constexpr uint32_t kPacerStepMs = 10;

// A port that a program's settings name in section "Network", read under that program's name
// before any thread starts; 0 when they name none.
uint16_t SettingsPort(const char* program, const char* key) {
    const std::string own = platform::GetProgramName();
    platform::SetProgramName(program);
    int32_t port = 0;
    const bool named = platform::ReadSettingInt("Network", key, port) && port > 0 && port <= 0xFFFF;
    platform::SetProgramName(own);
    return named ? static_cast<uint16_t>(port) : 0;
}

uint16_t ConfiguratorPort(const char* key) { return SettingsPort("basinsetup", key); }

// The broadcast address the configuration program's settings name (network order), read as
// SettingsPort reads.
std::optional<uint32_t> ConfiguratorBroadcastAddress() {
    const std::string own = platform::GetProgramName();
    platform::SetProgramName("basinsetup");
    std::string text;
    in_addr address{};
    const bool named = platform::ReadSettingString("Network", "BroadcastAddress", text) &&
                       inet_pton(AF_INET, text.c_str(), &address) == 1;
    platform::SetProgramName(own);
    return named ? std::optional<uint32_t>(address.s_addr) : std::nullopt;
}

// A port named on the command line: a whole number from 1 to 65535.
std::optional<uint16_t> PortNamed(const std::string& text) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int port = std::stoi(text);
    return port >= 1 && port <= 0xFFFF ? std::optional<uint16_t>(static_cast<uint16_t>(port)) : std::nullopt;
}
uint16_t MonitorPort(const char* key) { return SettingsPort("sentinax", key); }

// Tells of a program's settings file that is there but cannot be read: the ports and addresses it
// would name are not used, each service takes its default.
void TellUnreadableSettings(const char* program) {
    const std::string own = platform::GetProgramName();
    platform::SetProgramName(program);
    const std::string notice = platform::SettingsFileNotice();
    platform::SetProgramName(own);
    if (!notice.empty()) std::fprintf(stderr, "samplegateway: %s\n", notice.c_str());
}

// The options: one home for the parser and the usage. Each takes the value named after it.
struct Option {
    const char* name;
    const char* value;
};
constexpr char kHelp[] = "--help";
constexpr Option kOptions[] = {
    {"--house", "<file>"},
    {"--style", "plain|standard|themed|compact|dropdowns"},
    {"--home", "full|cameras|climate"},
    {"--update", "<file>"},
    {"--state", "<file>"},
    {"--clock", "machine|house"},
    {"--port", "<port>"},
};

bool IsOption(std::string_view name) {
    for (const Option& option : kOptions)
        if (name == option.name) return true;
    return false;
}

std::string Usage() {
    std::string usage = "usage: samplegateway";
    for (const Option& option : kOptions) usage += std::string(" [") + option.name + " " + option.value + "]";
    return usage + " [" + kHelp + "]\n";
}

// Prints where a service of the product line answers, or why it does not.
template <class Service>
void Announce(const Service& service, const char* what, uint16_t asked) {
    if (service.Listening())
        std::printf("%s on 127.0.0.1 port %u\n", what, static_cast<unsigned>(service.Port()));
    else
        std::fprintf(stderr, "samplegateway: no %s on port %u\n", what, static_cast<unsigned>(asked));
}

// Takes the state file's changes into the house; a file that cannot be taken is reported and set
// aside, so that the changes of this run never write over it.
void TakeStateFile(samplegateway::House& house, const std::string& path) {
    std::string problem;
    if (samplegateway::TakeState(house, path, &problem)) return;
    const std::string aside = path + ".bad";
    const bool kept = std::rename(path.c_str(), aside.c_str()) == 0;
    std::fprintf(stderr, "samplegateway: %s; the house starts as its file has it%s%s\n", problem.c_str(),
                 kept ? ", and the state file is kept as " : "", kept ? aside.c_str() : "");
}

}  // namespace

int main(int argc, char** argv) {
    if (std::find(argv + 1, argv + argc, std::string_view(kHelp)) != argv + argc) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    TellUnreadableSettings("basinsetup");
    TellUnreadableSettings("sentinax");
    const uint16_t searchPort = ConfiguratorPort("SearchPort");
    const uint16_t emailLocatorPort = ConfiguratorPort("EmailLocatorPort");
    const std::optional<uint32_t> broadcastAddress = ConfiguratorBroadcastAddress();
    const uint16_t addressServerPort = MonitorPort("AddressServerPort");
    const uint16_t relayPort = MonitorPort("RelayPort");
    std::string path;
    std::string update;
    std::string statePath;
    std::optional<samplegateway::Style> style;
    // A home page in place of the full one: the switch that shows it, and what it is called.
    std::string homeSwitch;
    std::string homeName;
    bool machineClock = true;
    samplegateway::Gateway::Options listening;
    bool valid = true;
    for (int i = 1; i < argc && valid; i += 2) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc || !IsOption(option)) {
            valid = false;
        } else if (option == "--port") {
            const std::optional<uint16_t> port = PortNamed(argv[i + 1]);
            listening.port = port.value_or(0);
            valid = port.has_value();
        } else if (option == "--clock") {
            const std::string_view clock = argv[i + 1];
            machineClock = clock == "machine";
            valid = machineClock || clock == "house";
        } else if (option == "--home") {
            const std::string_view home = argv[i + 1];
            if (home == "cameras") {
                homeSwitch = "camera_home";
                homeName = "cameras'";
            } else if (home == "climate") {
                homeSwitch = "climate_home";
                homeName = "climate";
            } else {
                valid = home == "full";
            }
        } else if (option == "--state") {
            statePath = argv[i + 1];
        } else if (option == "--update") {
            update = argv[i + 1];
        } else if (option == "--house") {
            path = argv[i + 1];
        } else {
            style = samplegateway::StyleNamed(argv[i + 1]);
            valid = style.has_value();
        }
    }
    if (!valid) {
        std::fputs(Usage().c_str(), stderr);
        return 2;
    }
    if (path.empty()) path = platform::ShippedFilePath(kHouseFile);
    std::string error;
    std::optional<samplegateway::House> house = samplegateway::House::Load(path, &error);
    if (!house) {
        std::fprintf(stderr, "samplegateway: %s\n", error.c_str());
        return 1;
    }
    // The running gateway shows its pool equipment: the chlorinator and two pumps (a house file
    // without the tablet's equipment flags is served as it is).
    house->Set("tablet_equipment", samplegateway::kSampleEquipment);
    if (!homeSwitch.empty() && !(house->SetSwitch(homeSwitch, true) && house->SetSwitch("full_home", false))) {
        std::fprintf(stderr, "samplegateway: %s has no %s home page\n", path.c_str(), homeName.c_str());
        return 1;
    }
    if (style && !samplegateway::ApplyStyle(*house, *style)) {
        std::fprintf(stderr, "samplegateway: %s has no style answer to change\n", path.c_str());
        return 1;
    }
    // An interrupt is waited for, not handled: blocked here, before the gateway's thread
    // starts, so that only sigwait takes it.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    samplegateway::Gateway gateway(listening);
    if (!gateway.Listening()) {
        if (listening.port != 0)
            std::fprintf(stderr, "samplegateway: cannot listen on 127.0.0.1 port %u\n",
                         static_cast<unsigned>(listening.port));
        else
            std::fprintf(stderr, "samplegateway: no loopback port to listen on\n");
        return 1;
    }
    // The discovery service beside it, through which the remote monitor finds the house's
    // adapter: on this gateway, its public port open. A house without an adapter name has none.
    samplegateway::Gateway::Options lookups;
    lookups.expect_preamble = false;
    samplegateway::Gateway discovery(lookups);
    const std::optional<samplegateway::Value> adapter = house->Get("adapter_name");
    const std::string* adapterName = adapter ? std::get_if<std::string>(&*adapter) : nullptr;
    if (adapterName && !discovery.Listening()) {
        std::fprintf(stderr, "samplegateway: no loopback port for the discovery service\n");
        return 1;
    }
    if (adapterName) samplegateway::ServeDiscovery(discovery, {{*adapterName, "127.0.0.1", gateway.Port()}});
    // The address server and the relay, through which the monitor (for adapters of version 4)
    // and the programs in remote mode reach the house by its adapter's name.
    std::unique_ptr<samplegateway::AddressServer> addressServer;
    std::unique_ptr<samplegateway::Relay> relay;
    if (adapterName) {
        addressServer = std::make_unique<samplegateway::AddressServer>(addressServerPort, *adapterName, gateway.Port());
        relay = std::make_unique<samplegateway::Relay>(relayPort, *adapterName, gateway.Port());
    }
    if (!statePath.empty()) TakeStateFile(*house, statePath);
    samplegateway::ServeOptions serving;
    serving.keeping = {.path = statePath, .report = [](const std::string& problem) {
                           std::fprintf(stderr, "samplegateway: the changes are not kept: %s\n", problem.c_str());
                       }};
    serving.machineClock = machineClock;
    // The e-mail services the configuration program's alert dialog finds, when its settings name
    // the locator's port.
    samplegateway::Gateway emailSettings(lookups);
    std::unique_ptr<samplegateway::EmailLocator> emailLocator;
    if (emailLocatorPort != 0 && emailSettings.Listening()) {
        serving.emailSettings = &emailSettings;
        emailLocator = std::make_unique<samplegateway::EmailLocator>(emailLocatorPort, emailSettings.Port());
    }
    const std::shared_ptr<samplegateway::Pacer> pacer = samplegateway::Serve(gateway, *house, serving);
    samplegateway::ServeSkinPicture(gateway);
    if (!update.empty() && !samplegateway::OfferProgramUpdate(gateway, update)) {
        std::fprintf(stderr, "samplegateway: cannot read %s\n", update.c_str());
        return 1;
    }
    // Streams and late answers, in real time.
    std::thread([pacer] { pacer->RunInRealTime(kPacerStepMs); }).detach();
    // Commands typed on standard input, read by a thread of their own until the input ends; what a
    // cue starts, the pacer times from now.
    std::thread([&gateway, pacer] {
        for (std::string line; std::getline(std::cin, line);) {
            if (!samplegateway::RunCue(gateway, line))
                std::fprintf(stderr, "samplegateway: no cue \"%s\"\n", line.c_str());
            pacer->Nudge();
        }
    }).detach();
    // The configuration program started without "/IP:" finds the gateway by its subnet search.
    std::unique_ptr<samplegateway::SearchAnswer> search;
    if (searchPort != 0) {
        search = std::make_unique<samplegateway::SearchAnswer>(searchPort, gateway.Port(), broadcastAddress);
        if (search->Listening())
            std::printf("Search answered on 127.0.0.1 port %u\n", static_cast<unsigned>(searchPort));
        else
            std::fprintf(stderr, "samplegateway: cannot answer the search on port %u\n",
                         static_cast<unsigned>(searchPort));
    }
    if (emailLocator && emailLocator->Listening())
        std::printf("E-mail locator on 127.0.0.1 port %u\n", static_cast<unsigned>(emailLocatorPort));
    else if (emailLocatorPort != 0)
        std::fprintf(stderr, "samplegateway: cannot answer the e-mail locator on port %u\n",
                     static_cast<unsigned>(emailLocatorPort));
    std::printf("Sample gateway on 127.0.0.1 port %u\n", static_cast<unsigned>(gateway.Port()));
    if (adapterName) {
        std::printf("Discovery service on 127.0.0.1 port %u for %s\n", static_cast<unsigned>(discovery.Port()),
                    adapterName->c_str());
        Announce(*addressServer, "Address server", addressServerPort);
        Announce(*relay, "Relay", relayPort);
    }
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stop, &signal);
    // Ends without unwinding, so that the typing thread never outlives the gateway it uses.
    std::fflush(stdout);
    std::_Exit(0);
}
