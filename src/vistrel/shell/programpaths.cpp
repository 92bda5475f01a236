#include "vistrel/shell/programpaths.h"

#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

namespace {

// The identifying bytes of an ELF file: its ident and machine; empty when
// the file is not ELF.
std::string ElfKind(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    Elf64_Ehdr header{};  // the 32-bit header has ident and machine at the same places
    const ssize_t got = read(fd, &header, sizeof header);
    close(fd);
    if (got < static_cast<ssize_t>(offsetof(Elf64_Ehdr, e_version)) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || (header.e_type != ET_EXEC && header.e_type != ET_DYN))
        return {};
    std::string kind(reinterpret_cast<const char*>(header.e_ident), EI_OSABI);
    kind.append(reinterpret_cast<const char*>(&header.e_machine), sizeof header.e_machine);
    return kind;
}

}  // namespace

CProgramPaths GetProgramPaths(const std::string& programFile) {
    return {programFile, programFile + ".new", programFile + ".old"};
}

void DeleteOldProgramFile(const std::string& programFile) {
    if (!programFile.empty()) unlink(GetProgramPaths(programFile).old.c_str());
}

bool IsProgramOfThisMachine(const std::string& candidate, const std::string& running) {
    const std::string kind = ElfKind(candidate);
    return !kind.empty() && kind == ElfKind(running);
}
