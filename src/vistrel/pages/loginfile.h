#pragma once
// CLoginFile: what the remote login keeps of the system name and password,
// in the program folder.
#include <cstdint>
#include <string>

// What the login file keeps. The password is kept as typed, so the file is
// readable by its owner only.
struct CLoginFile {
    enum Choice : int32_t { kSaveNothing = 0, kSaveUserName = 1, kSaveBoth = 2 };

    std::string userName;
    std::string password;
    int32_t choice = kSaveUserName;

    // vistrel.dat in the program folder.
    static std::string GetPath();
    // A missing or cut-short file leaves empty fields and choice 1.
    static CLoginFile Read(const std::string& path);
    // What the choice keeps of the two, written with mode 0600; false when
    // the file could not be written.
    bool Write(const std::string& path) const;
};
