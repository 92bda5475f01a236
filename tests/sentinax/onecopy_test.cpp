// Two monitors started on one data folder, as two real processes: the second one says so and
// ends, so that neither can save its list of systems over a change the other made.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/namedlock.h"
#include "platform/program.h"
#include "platform/settings.h"
#include "sentinax/model/configfile.h"
#include "sentinax/model/discoveryclient.h"
#include "sentinax/model/emailserver.h"
#include "sentinax/model/serveraddress.h"
#include "sentinax/program.h"
#include "sentinax/record_edit.h"
#include "support/child_program.h"
#include "support/net_config_sandbox.h"
#include "support/temp_dir.h"
#include "support/wait.h"

namespace {

constexpr char kAlreadyRuns[] = "Sentinax already runs on the data folder ";

class NoDns final : public CMxResolver {
public:
    bool QueryMx(const std::string&, std::vector<std::string>&, int& error) override {
        error = 1;
        return false;
    }
};

// The monitor program without a display, on the test's data and settings folders; its systems ask
// the test program's loopback discovery service.
class Monitor : public testsupport::ChildProgram {
public:
    Monitor() : ChildProgram(ZV_SENTINAX, {}, Display::kNone) {}
};

class OneCopy : public ::testing::Test {
protected:
    OneCopy() {
        // The settings the monitor reads are its own program's: written under its name.
        const CDiscoveryConfig& discovery = GetDiscoveryConfig();
        EXPECT_TRUE(platform::WriteSettingString("Discovery", "Host", discovery.host));
        EXPECT_TRUE(platform::WriteSettingInt("Discovery", "Port", discovery.port));
        CMonitorConfig config;
        for (const char* name : {"Alpha House", "Beta House"}) {
            auto system = std::make_shared<CSystem>();
            EditRecord(*system, [&](CSystemRecord& record) {
                record.name = name;
                record.adapterName = std::string("Brenvik: ") + name;
            });
            config.systems.push_back(system);
        }
        CEmailServer email(std::make_unique<NoDns>());
        EXPECT_TRUE(SaveConfig(GetConfigPath(), config, email));
        saved = testsupport::ReadFileText(GetConfigPath());
    }

    // Whether a running monitor holds the folder.
    bool FolderHeld() const { return CNamedLock(kFolderLockName, folder).IsHeldElsewhere(); }

    testsupport::NetConfigSandbox sandbox{"sentinax"};
    testsupport::TempDir data;
    testsupport::ScopedEnv dataDir{"ZAVORO_DATA_DIR", data.Path().c_str()};
    testsupport::ScopedEnv offscreen{"QT_QPA_PLATFORM", "offscreen"};
    const std::string folder = platform::GetProgramFolder();
    std::string saved;
};

TEST_F(OneCopy, ASecondMonitorOnTheSameFolderSaysSoAndEndsWithoutWriting) {
    auto first = std::make_unique<Monitor>();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return FolderHeld(); })) << "the first monitor never held its folder";

    Monitor second;
    ASSERT_TRUE(second.WaitForError(kAlreadyRuns + folder)) << "the second monitor did not say the folder is taken";
    // Its message box waits for the user; a termination request answers it as OK does.
    std::string error;
    EXPECT_EQ(second.Interrupt(&error), 1) << error;
    EXPECT_EQ(testsupport::ReadFileText(GetConfigPath()), saved) << "the second monitor wrote the configuration";
    EXPECT_TRUE(FolderHeld()) << "the first monitor lost its folder";

    EXPECT_EQ(first->Interrupt(&error), 0) << error;
    first.reset();
    // The folder is free again once the first has ended: the next monitor runs on it.
    Monitor next;
    EXPECT_TRUE(testsupport::WaitUntil([&] { return FolderHeld(); })) << "the next monitor never held the folder";
    EXPECT_EQ(next.Interrupt(&error), 0) << error;
}

}  // namespace
