// The configuration program's writes, kept by the sample gateway: read back by the program
// started again against the same gateway, and by the program against a gateway started again
// from the state file the first one kept them in.
#include <arpa/inet.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "basinsetup/basinsetupdlg_peer.h"
#include "basinsetup/model/setpassdlg.h"
#include "basinsetup/model/step1dlg.h"
#include "basinsetup/step_session.h"
#include "core/messages/setupmessages.h"
#include "core/zvserver.h"
#include "samplegateway/common/house.h"
#include "support/temp_dir.h"

namespace bstest {
namespace {

// The state file, made before the gateway that keeps the changes in it.
struct StateFolder {
    testsupport::TempDir dir;
    std::string file = dir.File("state.ini");
};

testsupport::SampleInstallation KeptIn(const std::string& file) {
    testsupport::SampleInstallation sample;
    sample.keptIn = file;
    return sample;
}

// One query of the program's link; its answer, or null.
std::unique_ptr<CZVMSG> Ask(CBasinSetup& model, uint16_t id, const std::function<void(CZVMSG&)>& fill = {}) {
    CZVMSG request(0, id, 0, 1, model.GetVariant());
    if (fill) fill(request);
    return model.Link().Ask(request, kDefaultQueryTimeout);
}

int32_t FirstInt(CBasinSetup& model, uint16_t id) {
    int32_t value = -1;
    std::unique_ptr<CZVMSG> answer = Ask(model, id);
    if (answer) answer->ReadInt(value);
    return value;
}

// The pool's status as the gateway answers it now, read into the model.
void ReadStatus(CBasinSetup& model) {
    std::unique_ptr<CZVMSG> status = Ask(model, ZVM_POOL_GETSTATUSQ, [](CZVMSG& m) { m.WriteInt(0); });
    ASSERT_TRUE(status);
    model.ReadStatus(*status);
}

uint8_t TableByte(const CBasinSetup& model, int table, int index) { return model.GetTable(table)[index]; }

CZVTime SetTime() {
    CZVTime time;
    time.Set(2012, 3, 0, 4, 5, 6, 0, 0);
    time.Normalize();
    return time;
}

struct KeptWrite {
    const char* what;
    std::function<bool(CBasinSetup&)> write;
    std::function<void(CBasinSetup&)> expectKept;
};

const KeptWrite kWrites[] = {
    {"a custom name", [](CBasinSetup& m) { return m.SetCustomName(1, "Deck Lamp") == 1; },
     [](CBasinSetup& m) {
         ASSERT_EQ(m.GetCustomNames().size(), 3u);
         EXPECT_EQ(m.GetCustomNames()[1], "Deck Lamp");
         EXPECT_EQ(m.FindCircuitById(504)->GetName(), "Deck Lamp");  // the Waterfall's name
     }},
    {"a circuit, its name, function, page and freeze flag",
     [](CBasinSetup& m) {
         CPoolCircuit* spillway = m.FindCircuitById(541);
         spillway->SetNameIndex(3);
         spillway->SetFunction(16);
         spillway->SetInterface(4);
         spillway->SetFlags(1);
         return m.WriteCircuit(spillway) == 1;
     },
     [](CBasinSetup& m) {
         const CPoolCircuit* circuit = m.FindCircuitById(541);
         EXPECT_EQ(circuit->GetName(), "Aux 1");
         EXPECT_EQ(circuit->GetFunction(), 16);
         EXPECT_EQ(circuit->GetInterface(), 4);
         EXPECT_EQ(circuit->GetFlags(), 1);
     }},
    {"a light's colour position", [](CBasinSetup& m) { return m.SetLightParamsWait(m.FindCircuitById(503), 5) == 1; },
     [](CBasinSetup& m) {
         EXPECT_EQ(m.FindCircuitById(503)->GetColorPosition(), 5);
         EXPECT_EQ(m.FindCircuitById(503)->GetColorSet(), 3);
     }},
    {"the valves", [](CBasinSetup& m) { return m.SetTableByte2(6, 0x29) == 1; },
     [](CBasinSetup& m) { EXPECT_EQ(TableByte(m, 3, 6), 0x29); }},
    {"the spa-side remotes' buttons", [](CBasinSetup& m) { return m.SetTableByte3(1, 0x2A, true) == 1; },
     [](CBasinSetup& m) { EXPECT_EQ(TableByte(m, 4, 1), 0x2A); }},
    {"the heat settings", [](CBasinSetup& m) { return m.SetTableByte5(0, 0, true) == 1; },
     [](CBasinSetup& m) { EXPECT_EQ(TableByte(m, 6, 0), 0); }},
    {"a macro", [](CBasinSetup& m) { return m.SetTableByte6(7, 0x05, true) == 1; },
     [](CBasinSetup& m) { EXPECT_EQ(TableByte(m, 7, 7), 0x05); }},
    {"the manual operation priority", [](CBasinSetup& m) { return m.SetTableByte7(5, 0, true) == 1; },
     [](CBasinSetup& m) { EXPECT_EQ(TableByte(m, 8, 5), 0); }},
    {"the special lights", [](CBasinSetup& m) { return m.SetTableByte8(1, 0x0D, true) == 1; },
     [](CBasinSetup& m) { EXPECT_EQ(TableByte(m, 9, 1), 0x0D); }},
    {"a pump", [](CBasinSetup& m) { return m.SetTableByte9(2, 0x03, true) == 1; },
     [](CBasinSetup& m) { EXPECT_EQ(TableByte(m, 10, 2), 0x03); }},
    {"the chlorinator taken out",
     [](CBasinSetup& m) {
         return Ask(m, ZVM_POOL_SETCHLORINATORENABLEQ, [](CZVMSG& r) {
                    r.WriteInt(0);
                    r.WriteInt(0);
                }) != nullptr;
     },
     [](CBasinSetup& m) {
         int32_t installed = -1;
         const std::unique_ptr<CZVMSG> answer = Ask(m, ZVM_POOL_GETCHLORINATORQ, [](CZVMSG& r) { r.WriteInt(0); });
         ASSERT_TRUE(answer && answer->ReadInt(installed));
         EXPECT_EQ(installed, 0);
     }},
    {"the remotes switched off", [](CBasinSetup& m) { return m.EnableRemotes(false) == 1; },
     [](CBasinSetup& m) {
         ReadStatus(m);
         EXPECT_EQ(m.GetRemotesEnabled(), 0);
     }},
    // The scale: every temperature of the pool in Celsius, the other bits of its byte kept.
    {"Celsius", [](CBasinSetup& m) { return m.SetTableByte4(2, TableByte(m, 5, 2) | 1, true) == 1; },
     [](CBasinSetup& m) {
         EXPECT_TRUE(m.IsCelsius());
         EXPECT_EQ(TableByte(m, 5, 2), 0x41);
         ReadStatus(m);
         EXPECT_EQ(m.GetTempText(m.GetAirTemp()), "26 C");  // 78 F
         EXPECT_EQ(m.GetBody(0)->temperature, 27);          // 81 F
         EXPECT_EQ(m.GetBody(1)->setPoint, 39);             // 102 F
         EXPECT_EQ(m.GetBody(1)->setPointMax, 40);          // 104 F
     }},
    {"the system information",
     [](CBasinSetup& m) {
         std::unique_ptr<CZVMSG> answer = Ask(m, ZVM_SYSCONFIG_GETSYSTEMINFOQ);
         CSystemInfo info;
         if (!answer || !ReadSystemInfo(*answer, info)) return false;
         info.zip = "90210";
         info.gmtOffset = -8;
         info.g = "field g, changed";
         return Ask(m, ZVM_SYSCONFIG_SETSYSTEMINFOQ, [&](CZVMSG& r) { WriteSystemInfo(r, info); }) != nullptr;
     },
     [](CBasinSetup& m) {
         std::unique_ptr<CZVMSG> answer = Ask(m, ZVM_SYSCONFIG_GETSYSTEMINFOQ);
         CSystemInfo info;
         ASSERT_TRUE(answer && ReadSystemInfo(*answer, info));
         EXPECT_EQ(info.adapterName, "Backyard Adapter");
         EXPECT_EQ(info.zip, "90210");
         EXPECT_EQ(info.gmtOffset, -8);
         EXPECT_EQ(info.g, "field g, changed");
     }},
    {"the tablet's home page",
     [](CBasinSetup& m) { return Ask(m, ZVM_LAYOUT_SETHOMEPAGEQ, [](CZVMSG& r) { r.WriteInt(2); }) != nullptr; },
     [](CBasinSetup& m) { EXPECT_EQ(FirstInt(m, ZVM_LAYOUT_GETHOMEPAGEQ), 2); }},
    {"the time and date",
     [](CBasinSetup& m) {
         return Ask(m, ZVM_SYSCONFIG_SETCLOCKQ, [](CZVMSG& r) {
                    r.WriteTime(SetTime());
                    r.WriteInt(0);
                }) != nullptr;
     },
     [](CBasinSetup& m) {
         std::unique_ptr<CZVMSG> answer = Ask(m, ZVM_SYSCONFIG_GETCLOCKQ);
         CZVTime time;
         int32_t daylight = -1;
         ASSERT_TRUE(answer && answer->ReadTime(time) && answer->ReadInt(daylight));
         EXPECT_TRUE(time == SetTime()) << time.GetYear() << "-" << time.GetMonth() << "-" << time.GetDay() << " "
                                        << time.GetHour() << ":" << time.GetMinute();
         EXPECT_EQ(daylight, 0);
     }},
};

class KeptConfiguration : public StateFolder, public StepSession {
protected:
    KeptConfiguration() : StepSession(KeptIn(file)) {}

    testsupport::FakeGateway again;  // served once the first one has kept the changes
    // The program ends, and with it its connection to the gateway.
    void End() {
        model.reset();
        app->SetDialog(nullptr);
        dialog.reset();
        app.reset();
    }
    // The program ends and starts again against the gateway.
    void Restart(testsupport::FakeGateway& against) {
        End();
        serving = &against;
        Start({"/IP:127.0.0.1", "/PORT:" + std::to_string(against.Port())});
        ASSERT_TRUE(Connected());
        model = CBasinSetupDlgTestPeer::Model(*dialog);
        ASSERT_TRUE(model && model->IsLoaded());
        clock.HoldWhile([&against] { return against.Owes(); });
    }
    void ExpectEveryWriteKept() {
        for (const KeptWrite& write : kWrites) {
            SCOPED_TRACE(write.what);
            write.expectKept(*model);
        }
    }
};

TEST_F(KeptConfiguration, EveryWriteIsReadBackAfterARestartAndFromTheStateFile) {
    for (const KeptWrite& write : kWrites) EXPECT_TRUE(write.write(*model)) << write.what;

    Restart(gateway);
    {
        SCOPED_TRACE("the program started again");
        ExpectEveryWriteKept();
    }

    // A gateway started again takes the changes from the state file.
    testsupport::ServeSampleInstallation(again, KeptIn(file));
    Restart(again);
    SCOPED_TRACE("a gateway started again from the state file");
    ExpectEveryWriteKept();
}

// The tablet's pool page names its circuits from the short configuration, which follows the names
// and functions the program gives, in the same run of the gateway and from the state file.
TEST_F(KeptConfiguration, TheTabletNamesTheCircuitsAsTheProgramNamedThem) {
    ASSERT_TRUE(model->SetCustomName(1, "Deck Lamp"));  // the Waterfall's name
    CPoolCircuit* spillway = model->FindCircuitById(541);
    spillway->SetNameIndex(3);
    spillway->SetFunction(16);
    ASSERT_TRUE(model->WriteCircuit(spillway));
    auto expectTabletNames = [this] {
        CBasinSetup tablet(app->Link(), ZVVariant::Tablet, 0);
        ASSERT_TRUE(tablet.IsLoaded());
        EXPECT_EQ(tablet.FindCircuitById(504)->GetName(), "Deck Lamp");
        EXPECT_EQ(tablet.FindCircuitById(541)->GetName(), "Aux 1");
        EXPECT_EQ(tablet.FindCircuitById(541)->GetFunction(), 16);
        // The others as they were, the tablet's own circuits beside the long form's too.
        EXPECT_EQ(tablet.FindCircuitById(502)->GetName(), "Pool Light");
        EXPECT_EQ(tablet.FindCircuitById(506)->GetName(), "Spa Light");
    };
    {
        SCOPED_TRACE("the same run of the gateway");
        expectTabletNames();
    }
    testsupport::ServeSampleInstallation(again, KeptIn(file));
    Restart(again);
    SCOPED_TRACE("a gateway started again from the state file");
    expectTabletNames();
}

// Whether a login to the gateway with the password is accepted.
bool LogsIn(const testsupport::FakeGateway& to, const std::string& password) {
    CZVServer server(ZVVariant::Monitor);
    server.SetLocalPassword(password);
    return server.ConnectLocal(htonl(INADDR_LOOPBACK), to.Port(), 3) == 1;
}

class ShownMessages : public CSetPassView {
public:
    void ShowMessage(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

// The remote password the program sets is the one a login must bring from then on, to the gateway
// as it runs and to one started again from the state file.
TEST_F(KeptConfiguration, TheRemotePasswordIsTheOneLoginsMustBring) {
    ShownMessages view;
    CSetPassDlg password(app->Link(), view);
    ASSERT_EQ(password.OnOK("Cabana", "Cabana"), CSetPassDlg::kClosedOk);
    EXPECT_EQ(view.shown, std::vector<std::string>{"New Password has been set."});
    End();  // the gateway serves one client at a time
    EXPECT_TRUE(LogsIn(gateway, "Cabana"));
    EXPECT_FALSE(LogsIn(gateway, "Lanai"));

    testsupport::ServeSampleInstallation(again, KeptIn(file));
    clock.HoldWhile([this] { return again.Owes(); });
    SCOPED_TRACE("a gateway started again from the state file");
    EXPECT_TRUE(LogsIn(again, "Cabana"));
    EXPECT_FALSE(LogsIn(again, "Lanai"));
}

// Synchronizing the house address ties the adapter to the house's one controller: answered, and
// kept in the state file; a controller the house does not have is not answered.
TEST_F(KeptConfiguration, TheHouseAddressIsKept) {
    auto synchronize = [this](int32_t controller) {
        return Ask(*model, ZVM_POOL_SETHOUSEADDRESSQ, [controller](CZVMSG& r) { r.WriteInt(controller); }) != nullptr;
    };
    EXPECT_TRUE(synchronize(0));
    std::string error;
    const std::optional<samplegateway::House> kept = samplegateway::House::Load(file, &error);
    ASSERT_TRUE(kept) << error;
    EXPECT_EQ(kept->Get("house_address_controller"), samplegateway::Value(int64_t{0}));

    // A gateway started again from the state file takes it, and answers the next one too.
    testsupport::ServeSampleInstallation(again, KeptIn(file));
    Restart(again);
    EXPECT_TRUE(synchronize(0));
    EXPECT_FALSE(synchronize(1));
}

}  // namespace
}  // namespace bstest
