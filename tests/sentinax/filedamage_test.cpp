// Every file the monitor reads (CONFIG.DAT, a history file, the discovery
// override file, the settings file, a backup archive) crossed with what a
// disk, a person or a failing write does to it, run through the code the
// program runs on it. In every case the program goes on, its memory stays
// bounded whatever a stored count, length or size says, the user is told of
// what went wrong, and every byte the user had is still on disk: in the file
// itself, or in a copy whose name the user was told.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <numeric>
#include <optional>

#include "core/memoryfile.h"
#include "platform/program.h"
#include "platform/settings.h"
#include "sentinax/model/backup.h"
#include "sentinax/model/configfile.h"
#include "sentinax/model/connectgates.h"
#include "sentinax/model/emailserver.h"
#include "sentinax/model/historydlg.h"
#include "sentinax/model/replacefile.h"
#include "sentinax/model/sentinaxdlg.h"
#include "sentinax/model/serveraddress.h"
#include "sentinax/record_edit.h"
#include "sentinax/sentinaxdlg_peer.h"
#include "support/file_faults.h"
#include "support/temp_dir.h"
#include "support/virtual_clock.h"

namespace {

// The main window's logic without a screen: what it shows and where it puts
// the window is noted; every question is answered yes.
class DamageView final : public CSentinaxView {
public:
    void EnableCommand(int, bool) override {}
    void RedrawRow(int) override {}
    Answer AskYesNoCancel(const std::string&) override { return kYes; }
    bool RunSystemDialog(CSystem& system) override {
        EditRecord(system, [&](CSystemRecord& record) {
            record.name = "Added";
            record.adapterName = "Brenvik: 77-77-" + std::to_string(++m_added);
        });
        return true;
    }
    void ShowSystemErrors(CSystem&) override {}
    void ShowHistory(CSystem&) override {}
    void ShowAbout() override {}
    bool RunEmailSettings() override { return true; }
    CEmailLogDlg* OpenEmailLog() override { return nullptr; }
    void RaiseEmailLog() override {}
    void DestroyEmailLog() override {}
    void ShowContextMenu(int, int) override {}
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    bool AskYesNo(const std::string&) override { return true; }
    bool RunBackupReminder() override { return false; }
    std::optional<bool> RunBackupOptions() override { return true; }
    std::optional<std::string> AskArchiveName(bool) override { return archive; }
    void Maximise() override { maximised = true; }
    void PlaceWindow(int left, int top, int width, int height) override { placed = {left, top, width, height}; }
    void GetWindowPlace(int& left, int& top, int& width, int& height) override {
        left = 10;
        top = 20;
        width = 800;
        height = 500;
    }
    void ApplyColumnWidths() override {}
    void PostIdlePump() override {}

    std::vector<std::string> messages;
    bool maximised = false;
    std::optional<std::array<int, 4>> placed;
    std::string archive;

private:
    int m_added = 0;
};

class QuietHistoryView final : public CHistoryView {
public:
    void EnableDeleteEntries(bool) override {}
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ShowNotice(const std::string& text) override { notice = text; }
    std::vector<std::string> messages;
    std::string notice;
};

std::string LittleEndian(int32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
    return bytes;
}

// `image` with the int at `offset` replaced.
std::string WithInt(std::string image, size_t offset, int32_t value) {
    return image.replace(offset, 4, LittleEndian(value));
}

std::string Garbage(size_t size) {
    std::string bytes(size, '\0');
    uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245 + 12345;
        byte = static_cast<char>(state >> 16);
    }
    return bytes;
}

// The peak of the process's memory in kilobytes.
long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A stored count, length or size of 2 GiB or more that drove an allocation
// would pass this at once; the program's own work stays far below it.
constexpr long kMemoryBoundKilobytes = 512 * 1024;

// The system whose history file the table damages.
constexpr char kAdapter[] = "Brenvik: 01-23-45";

int32_t IntAt(const std::string& image, size_t offset) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4 && offset + i < image.size(); ++i)
        value |= static_cast<uint32_t>(static_cast<uint8_t>(image[offset + i])) << (8 * i);
    return static_cast<int32_t>(value);
}

// Where each field of `image` ends, read from `start` after `layout`: 'i' an
// int, 't' a time record, 's' a counted string, and lists of them behind a
// count: 'w' of ints, 'p' of int pairs, 'l' of strings. The offsets a cut
// at every field boundary takes.
std::vector<size_t> FieldEnds(const std::string& image, size_t& start, const std::string& layout) {
    std::vector<size_t> ends;
    const auto counted = [&](size_t itemSize) {
        const auto count = static_cast<size_t>(IntAt(image, start));
        start += 4;
        ends.push_back(start);
        for (size_t i = 0; i < count; ++i) ends.push_back(start += itemSize);
    };
    for (char kind : layout) {
        switch (kind) {
        case 'i': ends.push_back(start += 4); break;
        case 't': ends.push_back(start += 16); break;
        case 'w': counted(4); break;
        case 'p': counted(8); break;
        case 's':
        case 'l': {
            const size_t strings = kind == 's' ? 1 : static_cast<size_t>(IntAt(image, start));
            if (kind == 'l') ends.push_back(start += 4);
            for (size_t i = 0; i < strings; ++i) {
                const auto length = static_cast<size_t>(IntAt(image, start));
                ends.push_back(start += 4);
                ends.push_back(start += length);
            }
            break;
        }
        default: ADD_FAILURE() << "no field kind " << kind;
        }
    }
    return ends;
}

std::vector<size_t> EveryByte(const std::string& image) {
    std::vector<size_t> sizes(image.size());
    std::iota(sizes.begin(), sizes.end(), 0);
    return sizes;
}

// The layouts of what the monitor stores: a system's settings record and a
// history record (with its alarm pairs) as version 348 writes them.
constexpr char kSettingsLayout[] =
    "sssslii"
    "iisssssi"
    "iisi";
constexpr char kHistoryLayout[] = "itipiiiiiisiiiiisiiiiiiiiiiiiiiii";

// The test program's discovery settings, put back when it goes.
class KeptDiscoveryConfig {
public:
    KeptDiscoveryConfig() : m_kept(GetDiscoveryConfig()) {}
    ~KeptDiscoveryConfig() { SetDiscoveryConfig(m_kept); }
    KeptDiscoveryConfig(const KeptDiscoveryConfig&) = delete;
    KeptDiscoveryConfig& operator=(const KeptDiscoveryConfig&) = delete;

private:
    CDiscoveryConfig m_kept;
};

// One row of a file's table: the damage, how it is made, and a piece of what
// the user is told (empty: nothing is told, as nothing went wrong).
struct DamageCase {
    std::string damage;
    std::function<void()> make;
    std::string told;
};

class FileDamage : public ::testing::Test {
protected:
    // What the folder holds: each plain file's bytes by path.
    using Files = std::map<std::string, std::string>;

    static Files PlainFiles(const std::string& where) {
        Files files;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(where, error)) {
            if (entry.is_regular_file()) files[entry.path().string()] = testsupport::ReadFileText(entry.path());
        }
        return files;
    }

    // An empty program folder and no faults, before each row.
    void Reset() {
        faults.Clear();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::remove(settingsPath);
    }

    // Every file of `before` holds its bytes still (a history may have had
    // records added after them), or a copy of them lies under a name the
    // user was told.
    static void ExpectEveryByteKept(const Files& before, const std::vector<std::string>& told) {
        for (const auto& [path, bytes] : before) {
            if (std::filesystem::is_regular_file(path) && testsupport::ReadFileText(path).starts_with(bytes)) continue;
            bool kept = false;
            for (const auto& [copy, copied] : PlainFiles(std::filesystem::path(path).parent_path())) {
                const bool named = std::any_of(told.begin(), told.end(), [&copy = copy](const std::string& text) {
                    return text.find(copy) != std::string::npos;
                });
                kept = kept || (copy != path && copied == bytes && named);
            }
            EXPECT_TRUE(kept) << path << " lost " << bytes.size() << " bytes";
        }
    }

    static void ExpectTold(const std::vector<std::string>& messages, const std::string& told) {
        if (told.empty()) {
            EXPECT_EQ(messages, std::vector<std::string>{});
            return;
        }
        ASSERT_EQ(messages.size(), 1u) << "told once: " << told;
        EXPECT_NE(messages[0].find(told), std::string::npos) << messages[0];
    }

    void ExpectMemoryBounded() const { EXPECT_LT(PeakKilobytes() - m_startPeak, kMemoryBoundKilobytes); }

    // The monitor started, its work done, and closed, as the user runs it.
    DamageView RunMonitor(const std::function<void(CSentinaxDlg&, DamageView&)>& work = {}) {
        DamageView view;
        CEmailServer email;
        CConnectGates gates;
        CSentinaxDlg dialog{email, gates, view, [](CSystem&, const CRefreshContext&) {}, RosterThreads::kNone};
        dialog.OnInitDialog();
        if (work) work(dialog, view);
        dialog.OnDestroy();
        return view;
    }

    // A CONFIG.DAT of two systems, in a window at 10,20 sized 800x500.
    std::string GoodConfig(int32_t width = 800, int32_t height = 500) {
        CMonitorConfig config;
        config.left = 10;
        config.top = 20;
        config.width = width;
        config.height = height;
        for (const char* name : {"Hollis", "Orchard"}) {
            auto system = std::make_shared<CSystem>();
            EditRecord(*system, [&](CSystemRecord& record) {
                record.name = name;
                record.adapterName = std::string("Brenvik: ") + name;
            });
            config.systems.push_back(system);
        }
        CEmailServer email;
        email.SetSmtpServer("mail.example.com");
        const std::string path = dir.File("config.image");
        EXPECT_TRUE(SaveConfig(path, config, email));
        return testsupport::ReadFileText(path);
    }

    // Six history records, a day apart up to yesterday; `starts` gets the
    // offset of each.
    std::string GoodHistory(std::vector<size_t>& starts) {
        std::string image;
        for (uint16_t day = 26; day <= 31; ++day) {
            CSystemRecord record;
            record.airTemperature = day;
            record.poolHeatModeText = "Heater";
            CZVTime stamp;
            stamp.Set(2009, 12, 0, day, 0, 0, 0, 0);
            CMemoryFile file(ZVVariant::Monitor);
            EXPECT_TRUE(WriteHistoryRecord(file, record, stamp));
            starts.push_back(image.size());
            image.append(reinterpret_cast<const char*>(file.GetData()), static_cast<size_t>(file.GetDataLength()));
        }
        return image;
    }

    // The rows every file has: missing, empty, unreadable, a folder in its
    // place, and garbage.
    std::vector<DamageCase> CommonCases(const std::string& path, const std::string& toldEmpty,
                                        const std::string& toldGarbage) {
        return {
            {"missing", [] {}, ""},
            {"empty", [path] { testsupport::WriteFileText(path, ""); }, toldEmpty},
            {"unreadable",
             [this, path] {
                 testsupport::WriteFileText(path, "the user's bytes");
                 faults.DenyReading(path);
             },
             "Permission denied"},
            {"a folder in its place", [path] { std::filesystem::create_directory(path); }, "Is a directory"},
            {"1 MB of garbage", [path] { testsupport::WriteFileText(path, Garbage(1 << 20)); }, toldGarbage},
        };
    }

    static std::function<void()> Plant(const std::string& path, const std::string& bytes) {
        return [path, bytes] { testsupport::WriteFileText(path, bytes); };
    }

    // The rows where the file is whole but writes fail: in a read-only
    // folder, and on a disk that fills up after `room` bytes.
    std::vector<DamageCase> WriteFailures(const std::string& path, const std::string& good, const std::string& readOnly,
                                          size_t room, const std::string& told) {
        return {
            {"read-only folder",
             [this, path, good, readOnly] {
                 Plant(path, good)();
                 faults.MakeReadOnly(readOnly);
             },
             told},
            {"full disk",
             [this, path, good, room] {
                 Plant(path, good)();
                 faults.FillDiskAfter(room);
             },
             told},
        };
    }

    // A cut at each of `sizes`: each row tells `told(size)`.
    static std::vector<DamageCase> Truncations(const std::string& path, const std::string& image,
                                               const std::vector<size_t>& sizes,
                                               const std::function<std::string(size_t size)>& told) {
        std::vector<DamageCase> cases;
        for (size_t size : sizes) {
            if (size == 0 || size >= image.size()) continue;  // empty and whole have rows of their own
            cases.push_back({"cut to " + std::to_string(size) + " bytes",
                             [path, cut = image.substr(0, size)] { testsupport::WriteFileText(path, cut); },
                             told(size)});
        }
        return cases;
    }

    testsupport::VirtualClock clock;  // 1 January 2010
    testsupport::TempDir dir;
    testsupport::ScopedEnv data{"ZAVORO_DATA_DIR", dir.Path().c_str()};
    testsupport::ScopedEnv settingsFolder{"ZAVORO_CONFIG_DIR", dir.Path().c_str()};
    testsupport::FileFaults faults;
    std::string folder = platform::GetProgramFolder();
    std::string settingsPath = platform::GetSettingsFilePath();

private:
    long m_startPeak = PeakKilobytes();
};

// CONFIG.DAT: read at start, saved at each change and at close. A damaged
// file is kept as CONFIG.DAT.BAD and its window place is not taken; one that
// cannot be read is never saved over; a failed save is told once.
TEST_F(FileDamage, ConfigFile) {
    const std::string path = GetConfigPath();
    const std::string good = GoodConfig();
    constexpr size_t kColumnCount = 20, kSystemCount = 24, kFirstName = 28;
    const std::string damaged = "CONFIG.DAT is damaged";
    const std::string unsaved = "could not be saved in " + folder;
    std::vector<DamageCase> cases = CommonCases(path, damaged, damaged);
    const std::vector<DamageCase> more = {
        {"system count huge", Plant(path, WithInt(good, kSystemCount, 0x7FFFFFFF)), damaged},
        {"system count negative", Plant(path, WithInt(good, kSystemCount, -3)), damaged},
        {"system count past the end", Plant(path, WithInt(good, kSystemCount, 3)), damaged},
        {"column count huge", Plant(path, WithInt(good, kColumnCount, 0x7FFFFFFF)), damaged},
        {"name length huge", Plant(path, WithInt(good, kFirstName, 0x7FFFFFF0)), damaged},
        {"name length negative", Plant(path, WithInt(good, kFirstName, -5)), damaged},
        {"damaged, its window 100000x100000", Plant(path, GoodConfig(100000, 100000).substr(0, 60)), damaged},
    };
    cases.insert(cases.end(), more.begin(), more.end());
    for (DamageCase& failure : WriteFailures(path, good, folder, 100, unsaved)) cases.push_back(failure);
    // Version, placement, column widths, the systems, the mail account and
    // the backup reminder.
    size_t at = 0;
    std::vector<size_t> fields = FieldEnds(good, at, "iiiiiwi");
    for (int system = 0; system < 2; ++system) {
        const std::vector<size_t> record = FieldEnds(good, at, kSettingsLayout);
        fields.insert(fields.end(), record.begin(), record.end());
    }
    const std::vector<size_t> tail = FieldEnds(good, at, "ssssi");
    fields.insert(fields.end(), tail.begin(), tail.end());
    ASSERT_EQ(at, good.size()) << "every field found";
    for (DamageCase& cut : Truncations(path, good, fields, [&](size_t) -> const std::string& { return damaged; }))
        cases.push_back(cut);

    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.damage);
        Reset();
        c.make();
        const Files before = PlainFiles(folder);
        // Two systems added, then closed: three saves.
        const DamageView view = RunMonitor([](CSentinaxDlg& dialog, DamageView&) {
            dialog.OnAddSystem();
            dialog.OnAddSystem();
        });
        ExpectTold(view.messages, c.told);
        ExpectEveryByteKept(before, view.messages);
        if (c.told == damaged) {
            EXPECT_TRUE(view.maximised && !view.placed) << "a damaged file's place is not taken";
        }
        EXPECT_TRUE(c.damage != "a folder in its place" || std::filesystem::is_directory(path)) << "the folder stays";
        ExpectMemoryBounded();
    }
}

// A history file: appended to or rewritten after each refresh. A damaged
// one is kept as <name>.LOG.BAD before it is rewritten; one that cannot be
// read or written is left as it is; the user is told once, in the log, and
// the history window names the kept copy whenever it shows the history.
TEST_F(FileDamage, HistoryFile) {
    const std::string path = HistoryFilePath(kAdapter, false);
    std::vector<size_t> starts;
    const std::string good = GoodHistory(starts);
    // Record 3's alarm count follows its version, stamp and air temperature;
    // its first text follows six more ints.
    const size_t alarmCount = starts[2] + 24, firstText = starts[2] + 52;
    const std::string damaged = "was damaged. It has been kept as " + path + ".BAD";
    const std::string unwritten = "could not be written";
    std::vector<DamageCase> cases = CommonCases(path, "", damaged);
    const std::vector<DamageCase> more = {
        {"record 3's alarm count huge", Plant(path, WithInt(good, alarmCount, 0x7FFFFFFF)), damaged},
        {"record 3's alarm count negative", Plant(path, WithInt(good, alarmCount, -3)), damaged},
        {"record 3's alarm count past the end", Plant(path, WithInt(good, alarmCount, 1000)), damaged},
        {"record 3's text length huge", Plant(path, WithInt(good, firstText, 0x7FFFFFF0)), damaged},
        {"record 3's text length negative", Plant(path, WithInt(good, firstText, -5)), damaged},
    };
    cases.insert(cases.end(), more.begin(), more.end());
    // A full disk leaves less room than one record: an append fails as a rewrite does.
    for (DamageCase& failure : WriteFailures(path, good, folder, 100, unwritten)) cases.push_back(failure);
    // Every field boundary of record 3, and the end of every record.
    size_t at = starts[2];
    std::vector<size_t> fields = FieldEnds(good, at, kHistoryLayout);
    ASSERT_EQ(at, starts[3]) << "every field of record 3 found";
    fields.insert(fields.end(), starts.begin(), starts.end());
    const auto cutTold = [&](size_t size) {
        return std::find(starts.begin(), starts.end(), size) != starts.end() ? "" : damaged;
    };
    for (DamageCase& cut : Truncations(path, good, fields, cutTold)) cases.push_back(cut);

    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.damage);
        Reset();
        c.make();
        const Files before = PlainFiles(folder);
        // As in a program started anew, no failure of the file was told yet.
        {
            HistoryFile& file = HistoryFileAt(path);
            std::lock_guard<std::mutex> lock(file.lock);
            file.failureTold = false;
        }
        // The history window reads it; two refreshes of a system started
        // anew write to it.
        CSystem system;
        EditRecord(system, [](CSystemRecord& record) { record.adapterName = kAdapter; });
        QuietHistoryView historyView;
        {
            CHistoryDlg window(system, historyView);
            window.LoadHistory();
        }
        std::vector<std::string> told;
        for (int refresh = 0; refresh < 2; ++refresh) {
            std::string notice;
            system.AppendHistory(&notice);
            if (!notice.empty()) told.push_back(notice);
        }
        ExpectTold(told, c.told);
        // The window tells only of a file it cannot read at all.
        const bool unreadable = c.told == "Permission denied" || c.told == "Is a directory";
        ExpectTold(historyView.messages, unreadable ? c.told : "");
        {
            CHistoryDlg window(system, historyView);
            window.LoadHistory();
        }
        EXPECT_EQ(historyView.notice.find(path + kDamagedCopySuffix) != std::string::npos, c.told == damaged)
            << historyView.notice;
        ExpectEveryByteKept(before, told);
        EXPECT_TRUE(c.damage != "a folder in its place" || std::filesystem::is_directory(path)) << "the folder stays";
        ExpectMemoryBounded();
    }
}

// Dadidedezo.dat: only read, at each lookup. One that is there but names no
// host and port is told of at start; the default service is asked.
TEST_F(FileDamage, DiscoveryOverrideFile) {
    const std::string path = platform::GetProgramFilePath(kOverrideFileName);
    const std::string good = "127.0.0.1:4500";
    const std::string unused = "names no host and port";
    std::vector<DamageCase> cases = CommonCases(path, unused, unused);
    const std::vector<DamageCase> more = {
        {"port huge", Plant(path, "127.0.0.1:99999999999"), unused},
        {"port negative", Plant(path, "127.0.0.1:-5"), unused},
        {"longer than is read", Plant(path, std::string(40, 'h') + ":4500"), unused},
    };
    cases.insert(cases.end(), more.begin(), more.end());
    for (DamageCase& failure : WriteFailures(path, good, folder, 0, "")) cases.push_back(failure);
    // A cut file names a host and port (another port) up to its last digit.
    const auto cutTold = [&](size_t size) { return size <= good.find(':') + 1 ? unused : ""; };
    for (DamageCase& cut : Truncations(path, good, EveryByte(good), cutTold)) cases.push_back(cut);

    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.damage);
        Reset();
        c.make();
        const Files before = PlainFiles(folder);
        std::string host;
        uint16_t port = 0;
        CServerAddress::ReadOverrideFile(host, port);
        // The start's notices, without the configuration's own.
        std::vector<std::string> told;
        for (const std::string& message : RunMonitor().messages) {
            if (message.find(kOverrideFileName) != std::string::npos) told.push_back(message);
        }
        ExpectTold(told, c.told);
        ExpectEveryByteKept(before, told);
        ExpectMemoryBounded();
    }
}

// The settings file: only read. One that is there but cannot be read is told
// of at start; every setting takes its default.
TEST_F(FileDamage, SettingsFile) {
    const std::string good = "[Discovery]\nHost=discovery.example\nPort=4500\n";
    const std::string path = settingsPath;
    std::vector<DamageCase> cases = CommonCases(path, "", "");
    const std::vector<DamageCase> more = {
        {"too large for a settings file", Plant(path, std::string(2 << 20, '#')), "File too large"},
        {"port huge", Plant(path, "[Discovery]\nPort=99999999999\n"), ""},
        {"port negative", Plant(path, "[Discovery]\nPort=-5\n"), ""},
    };
    cases.insert(cases.end(), more.begin(), more.end());
    for (DamageCase& failure : WriteFailures(path, good, dir.Path(), 0, "")) cases.push_back(failure);
    for (DamageCase& cut : Truncations(path, good, EveryByte(good), [](size_t) { return ""; })) cases.push_back(cut);

    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.damage);
        Reset();
        c.make();
        const Files before = PlainFiles(dir.Path());
        {
            const KeptDiscoveryConfig kept;
            LoadDiscoveryConfig();
            EXPECT_GE(GetDiscoveryConfig().port, 1) << "a port the settings give, or the default";
        }
        std::vector<std::string> told;
        for (const std::string& message : RunMonitor().messages) {
            if (message.find(path) != std::string::npos) told.push_back(message);
        }
        ExpectTold(told, c.told);
        ExpectEveryByteKept(before, told);
        ExpectMemoryBounded();
    }
}

// A backup archive restored: nothing is put in place unless the whole
// archive reads well and its CONFIG.DAT loads; the program folder stays as
// it was byte for byte and the user is told why.
TEST_F(FileDamage, BackupArchiveRestored) {
    const std::string archive = dir.File("save.BAK");
    // The archive holds another configuration and history than the folder.
    const std::string other = dir.File("other");
    std::filesystem::create_directory(other);
    std::vector<size_t> starts;
    const std::string history = GoodHistory(starts);
    testsupport::WriteFileText(other + "/CONFIG.DAT", GoodConfig(640, 480));
    const std::string historyName = HistoryFileBase(kAdapter) + ".LOG";
    testsupport::WriteFileText(other + "/" + historyName, history);
    ASSERT_TRUE(CreateBackup(other, archive, true));
    const std::string good = testsupport::ReadFileText(archive);
    testsupport::WriteFileText(other + "/CONFIG.DAT", GoodConfig(640, 480).substr(0, 70));
    const std::string damagedConfigArchive = dir.File("damaged.BAK");
    ASSERT_TRUE(CreateBackup(other, damagedConfigArchive, true));
    const std::string withDamagedConfig = testsupport::ReadFileText(damagedConfigArchive);

    // The table of contents: version, count, then each entry's name length,
    // name and size, in the order of the names: the history file first.
    constexpr size_t kCount = 4, kFirstNameLength = 8;
    const size_t kFirstSize = kFirstNameLength + 4 + historyName.size();
    const std::string failed = kRestoreErrorText;
    std::vector<DamageCase> cases = CommonCases(archive, failed, failed);
    const std::vector<DamageCase> more = {
        {"entry count huge", Plant(archive, WithInt(good, kCount, 0x7FFFFFFF)), failed},
        {"entry count negative", Plant(archive, WithInt(good, kCount, -3)), failed},
        {"entry count past the end", Plant(archive, WithInt(good, kCount, 3)), failed},
        {"name length huge", Plant(archive, WithInt(good, kFirstNameLength, 0x7FFFFFF0)), failed},
        {"name length negative", Plant(archive, WithInt(good, kFirstNameLength, -5)), failed},
        {"entry size huge", Plant(archive, WithInt(good, kFirstSize, 0x7FFFFFFF)), failed},
        {"entry size past the end", Plant(archive, WithInt(good, kFirstSize, static_cast<int32_t>(good.size()))),
         failed},
        {"its CONFIG.DAT damaged", Plant(archive, withDamagedConfig), kRestoreDamagedText},
    };
    cases.insert(cases.end(), more.begin(), more.end());
    for (DamageCase& failure : WriteFailures(archive, good, folder, 400, failed)) cases.push_back(failure);
    // The table's fields, then the end of each file's bytes.
    size_t at = 0;
    std::vector<size_t> fields = FieldEnds(good, at, "ii");
    std::vector<size_t> sizes;
    for (int entry = 0; entry < 2; ++entry) {
        const std::vector<size_t> name = FieldEnds(good, at, "s");
        sizes.push_back(static_cast<size_t>(IntAt(good, at)));
        const std::vector<size_t> size = FieldEnds(good, at, "i");
        fields.insert(fields.end(), name.begin(), name.end());
        fields.insert(fields.end(), size.begin(), size.end());
    }
    for (size_t size : sizes) fields.push_back(at += size);
    ASSERT_EQ(at, good.size()) << "every field found";
    for (DamageCase& cut : Truncations(archive, good, fields, [&](size_t) -> const std::string& { return failed; }))
        cases.push_back(cut);
    // A restore says only that it failed, whatever the archive's damage.
    for (DamageCase& c : cases) {
        if (c.told != kRestoreDamagedText) c.told = failed;
    }

    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.damage);
        Reset();
        std::filesystem::remove_all(archive);
        testsupport::WriteFileText(GetConfigPath(), GoodConfig());
        testsupport::WriteFileText(folder + "/" + historyName, history.substr(0, starts[3]));
        c.make();
        const Files before = PlainFiles(folder);
        const Files archiveBefore = PlainFiles(dir.Path());
        // The files as the restore left them; the close saves the program's
        // own state after it.
        RunMonitor([&](CSentinaxDlg& dialog, DamageView& view) {
            view.archive = archive;
            dialog.OnRestore();
            ExpectTold(view.messages, c.told);
            ExpectEveryByteKept(before, view.messages);
            ExpectEveryByteKept(archiveBefore, view.messages);
        });
        ExpectMemoryBounded();
    }
}

// A backup written where it cannot be whole: the user is told, no archive
// is left, and an earlier one of that name stays.
TEST_F(FileDamage, BackupArchiveWritten) {
    const std::string target = dir.File("target");
    const std::string archive = target + "/save.BAK";
    const std::vector<DamageCase> cases = {
        {"read-only folder", [&] { faults.MakeReadOnly(target); }, kBackupErrorText},
        {"full disk", [&] { faults.FillDiskAfter(100); }, kBackupErrorText},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.damage);
        Reset();
        std::filesystem::create_directories(target);
        testsupport::WriteFileText(archive, "an earlier archive");
        testsupport::WriteFileText(GetConfigPath(), GoodConfig());
        c.make();
        const Files before = PlainFiles(target);
        std::vector<std::string> told;
        RunMonitor([&](CSentinaxDlg& dialog, DamageView& view) {
            view.archive = archive;
            dialog.OnBackup();
            told = view.messages;
        });
        ExpectTold(told, c.told);
        ExpectEveryByteKept(before, told);
        EXPECT_EQ(PlainFiles(target).size(), 1u) << "no half archive beside it";
    }
}

// A failed save is told once, naming the folder, and every later save tries
// again: once the disk has room the changes are on it.
TEST_F(FileDamage, AFailedSaveIsToldOnceAndTriedAgain) {
    Reset();
    const DamageView view = RunMonitor([&](CSentinaxDlg& dialog, DamageView&) {
        faults.FillDiskAfter(50);
        dialog.OnAddSystem();
        dialog.OnAddSystem();
        faults.Clear();
        EXPECT_TRUE(dialog.SaveConfig());
    });
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0], "CONFIG.DAT could not be saved in " + folder +
                                    ". Changes to the customer systems are kept while the program runs; it "
                                    "tries to save them again at every change and when it closes.");
    CMonitorConfig saved;
    CEmailServer email;
    ASSERT_TRUE(LoadConfig(GetConfigPath(), saved, email));
    EXPECT_EQ(saved.systems.size(), 2u);
}

// A CONFIG.DAT that cannot be read is named with the reason, and is never
// saved over in that run, though the user adds a system.
TEST_F(FileDamage, AnUnreadableConfigurationIsNamedAndNeverSavedOver) {
    Reset();
    const std::string path = GetConfigPath();
    testsupport::WriteFileText(path, GoodConfig());
    faults.DenyReading(path);
    const DamageView view = RunMonitor([](CSentinaxDlg& dialog, DamageView&) { dialog.OnAddSystem(); });
    EXPECT_EQ(view.messages, std::vector<std::string>{path + " could not be read: Permission denied. No customer "
                                                             "systems are shown, and nothing will be saved over the "
                                                             "file while the program runs."});
    faults.Clear();
    EXPECT_EQ(testsupport::ReadFileText(path), GoodConfig());
}

// A restore whose CONFIG.DAT does not load puts nothing in place: the
// systems, their histories and the files on disk stay as they were.
TEST_F(FileDamage, ARestoreWithADamagedConfigurationChangesNothing) {
    Reset();
    const std::string other = dir.File("other");
    std::filesystem::create_directory(other);
    testsupport::WriteFileText(other + "/CONFIG.DAT", GoodConfig().substr(0, 50));
    testsupport::WriteFileText(other + "/A.LOG", "archived history");
    ASSERT_TRUE(CreateBackup(other, dir.File("save.BAK"), true));
    testsupport::WriteFileText(GetConfigPath(), GoodConfig());
    testsupport::WriteFileText(folder + "/A.LOG", "current history");
    size_t systemsAfter = 0;
    const DamageView view = RunMonitor([&](CSentinaxDlg& dialog, DamageView& view) {
        view.archive = dir.File("save.BAK");
        dialog.OnRestore();
        systemsAfter = CSentinaxDlgTestPeer::Roster(dialog).GetSystems().size();
    });
    EXPECT_EQ(view.messages, std::vector<std::string>{kRestoreDamagedText});
    EXPECT_EQ(systemsAfter, 2u);
    EXPECT_EQ(testsupport::ReadFileText(folder + "/A.LOG"), "current history");
    CMonitorConfig config;
    CEmailServer email;
    ASSERT_TRUE(LoadConfig(GetConfigPath(), config, email));
    EXPECT_EQ(config.systems.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(GetConfigPath() + ".new"));
}

}  // namespace
