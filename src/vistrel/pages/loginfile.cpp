/*
 * Reads and writes the login record as two strings followed by the choice, an order both sides
 * must keep.
 */
#include "vistrel/pages/loginfile.h"

#include "core/zvfile.h"
#include "platform/program.h"

std::string CLoginFile::GetPath() { return platform::GetProgramFilePath(platform::GetProgramName() + ".dat"); }

CLoginFile CLoginFile::Read(const std::string& path) {
    CLoginFile read;
    CZVFile file(path, ZVVariant::Tablet);
    if (path.empty() || !file.Exists() || !file.Open(CZVFile::kRead)) return read;
    // Filled apart from the defaults, so a file that breaks off after the name, or holds a choice
    // outside 0 to 2, gives the defaults and not a half-read record.
    CLoginFile held;
    if (!file.ReadString(&held.userName) || !file.ReadString(&held.password) || !file.ReadInt(held.choice) ||
        held.choice < kSaveNothing || held.choice > kSaveBoth)
        return read;
    return held;
}

bool CLoginFile::Write(const std::string& path) const {
    if (path.empty() || !platform::CreatePrivateFile(path)) return false;
    CZVFile file(path, ZVVariant::Tablet);
    if (!file.Open(CZVFile::kCreate)) return false;
    const bool written = file.WriteString(choice == kSaveNothing ? "" : userName) &&
                         file.WriteString(choice == kSaveBoth ? password : "") && file.WriteInt(choice);
    // Close stands first so that it runs even after a failed write.
    return file.Close() && written;
}
