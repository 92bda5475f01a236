/*
 * Runs an outside program as the web viewer and fetches the gateway's favourites for it to show.
 * The viewer's command line comes from the settings, and one process-wide state holds the child
 * process, its last address and the page flags. FetchFavorites asks for the list of names and then
 * has DownloadFavorite get each file into a folder under the program's own. A name is checked
 * before it becomes a path, and a file already on disk is not asked for again.
 */
#include "vistrel/shell/webviewer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "core/messages/shellmessages.h"
#include "core/zvfile.h"
#include "core/zvquery.h"
#include "platform/process.h"
#include "platform/program.h"
#include "platform/settings.h"
#include "vistrel/shell/cmdline.h"

namespace {

constexpr char kDefaultCommand[] = "xdg-open";
// Windows as low as this get the smaller start page.
constexpr int kSmallWindowHeight = 480;

// The one viewer of the process. The busy and lastNoNavigation flags are only held here for
// callers; no function here decides by them.
struct ViewerState {
    platform::ChildProcess process;
    std::string url;  // of the last start
    bool favoritesFetched = false;
    bool busy = false;
    bool lastNoNavigation = false;
};

// The static is built at the first call, so its use does not depend on the order in which global
// objects are made.
ViewerState& State() {
    static ViewerState state;
    return state;
}

bool FileExists(const std::string& path) {
    // stat follows links, so a link to a regular file counts; a folder or a path that cannot be
    // examined does not.
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Splits the name at its separators; empty when a part is empty, "." or "..".
std::vector<std::string> PlainParts(const std::string& name) {
    // Starting with one empty part makes an empty name fail the check below. "ICONS\a.png" gives
    // "ICONS" and "a.png", while "/a", "a//b" and "a/" each hold an empty part and are refused, as
    // is "a/../b".
    std::vector<std::string> parts(1);
    for (char c : name) {
        if (c == '\\' || c == '/')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    for (const std::string& part : parts)
        if (part.empty() || part == "." || part == "..") return {};
    return parts;
}

bool WriteWhole(const std::string& path, const uint8_t* bytes, int32_t count) {
    CZVFile file(path, ZVVariant::Tablet);
    if (!file.Open(CZVFile::kCreate)) return false;
    const bool written = count == 0 || file.Write(bytes, count);
    // Close stands first so that a failed write cannot skip it, and a failed close fails the whole
    // write.
    return file.Close() && written;
}

}  // namespace

std::vector<std::string> GetWebViewerCommand() {
    std::string command = kDefaultCommand;
    platform::ReadSettingString("WebViewer", "Command", command);
    return SplitCommandFile(command);
}

bool EnsureWebViewerFile() {
    const std::vector<std::string> command = GetWebViewerCommand();
    // Only looks the program up; nothing is started or created.
    return !command.empty() && !platform::FindProgram(command.front()).empty();
}

bool StartWebViewer(const std::string& url) {
    std::vector<std::string> command = GetWebViewerCommand();
    if (command.empty()) return false;
    // A copy, because the erase below moves the remaining arguments over the first element.
    const std::string program = command.front();
    command.erase(command.begin());
    // The address goes last, after the command's own arguments: "viewer -k" is started as "viewer"
    // with "-k" and the address.
    if (!url.empty()) command.push_back(url);
    // Recorded before the start, so GetWebViewerUrl gives this address even when the program fails
    // to start.
    State().url = url;
    return State().process.Start(program, command);
}

std::string GetWebViewerUrl() { return State().url; }

bool IsWebViewerRunning() { return State().process.IsRunning(); }

bool HasWebViewerFailed() { return State().process.EndedWithFailure(); }

void CloseWebViewer() {
    ViewerState& state = State();
    if (!state.process.IsRunning()) return;
    // The address and the favourites flag outlast this close, unlike the one at start-up.
    state.process.End(platform::ChildProcess::kEndLimitMs);
    state.busy = false;
}

// Puts the state back to that of a new process. It is static and outlives a run, so a second run
// in the same process would otherwise begin with the first one's address and flags.
void CloseWebViewerAtStart() {
    ViewerState& state = State();
    state.process.End(platform::ChildProcess::kEndLimitMs);
    state.url.clear();
    state.favoritesFetched = false;
    state.busy = false;
    state.lastNoNavigation = false;
}

void SetWebViewerBusy(bool busy) { State().busy = busy; }
bool IsWebViewerBusy() { return State().busy; }
bool GetLastWebNoNavigation() { return State().lastNoNavigation; }
void SetLastWebNoNavigation(bool noNavigation) { State().lastNoNavigation = noNavigation; }

std::string GetFavoritesFolder() {
    const std::string folder = platform::GetProgramFolder();
    return folder.empty() ? std::string() : folder + "/zvfavorites";
}

std::string GetFavoritesStartPage(int windowHeight) {
    const std::string folder = GetFavoritesFolder();
    if (folder.empty()) return {};
    // A height of 480 still takes favorites2.html, 481 takes favorites.html. If the chosen page is
    // not on disk the result is empty; the other page is not tried.
    const std::string page = folder + (windowHeight <= kSmallWindowHeight ? "/favorites2.html" : "/favorites.html");
    return FileExists(page) ? "file://" + page : std::string();
}

std::string GetFavoritePath(const std::string& name) {
    const std::string folder = GetFavoritesFolder();
    const std::vector<std::string> parts = PlainParts(name);
    // A refused name has no parts, and without this check the loop below would return the bare
    // folder as if it were a file.
    if (folder.empty() || parts.empty()) return {};
    std::string path = folder;
    for (const std::string& part : parts) path += "/" + part;
    return path;
}

bool DownloadFavorite(CZVServer& server, const std::string& name) {
    const std::string path = GetFavoritePath(name);
    if (path.empty()) return false;
    if (FileExists(path)) return true;
    // The path was joined with "/", so rfind finds one, and the cut leaves the folder the file
    // goes into.
    if (!platform::MakeDirectories(path.substr(0, path.rfind('/')))) return false;
    CZVQuery query(server);
    CZVMSG request(0, ZVM_UPDATE_GETFAVORITEFILEQ);
    // The gateway gets the name as the caller gave it; the split form serves only the local path.
    request.WriteString(name);
    CZVMSG* answer = nullptr;
    if (!query.Query(&answer, &request) || answer->GetId() != ZVM_UPDATE_GETFAVORITEFILEA) return false;
    if (WriteWhole(path, answer->GetData(), answer->GetLength())) return true;
    // A file left half written would pass the FileExists test above at the next try and never be
    // fetched again.
    std::remove(path.c_str());
    return false;
}

bool FetchFavorites(CZVServer& server) {
    ViewerState& state = State();
    if (state.favoritesFetched) return true;
    const std::string folder = GetFavoritesFolder();
    if (folder.empty() || !platform::MakeDirectories(folder + "/ICONS") ||
        !platform::MakeDirectories(folder + "/IMAGES"))
        return false;
    CZVQuery query(server);
    CZVMSG* answer = nullptr;
    CZVMSG request(0, ZVM_UPDATE_GETFAVORITESQ);
    if (!query.Query(&answer, &request) || answer->GetId() != ZVM_UPDATE_GETFAVORITESA) return false;
    int32_t count = 0;
    if (!answer->ReadInt(count)) return false;
    // A count beyond the names sent ends at the first name that cannot be read.
    state.favoritesFetched = true;
    // A file that fails clears the flag, but the rest are still tried. The next call asks for the
    // list again and downloads only what is not yet on disk. A count of 0 or less fetches nothing
    // and counts as done.
    for (int32_t i = 0; i < count; ++i) {
        std::string name;
        if (!answer->ReadString(name)) {
            state.favoritesFetched = false;
            break;
        }
        if (!DownloadFavorite(server, name)) state.favoritesFetched = false;
    }
    return state.favoritesFetched;
}
