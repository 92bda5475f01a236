// Arbitrary location tables: the first three bytes choose the ZIP code
// looked for, the rest is the file. A hit must give a time zone in range.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "basinsetup/model/ziplookup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const int zip = (data[0] << 16 | data[1] << 8 | data[2]) % 100000;
    const int fd = memfd_create("zip.csv", 0);
    if (fd < 0) return 0;
    const bool written = write(fd, data + 3, size - 3) == static_cast<ssize_t>(size - 3);
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    double latitude = 0, longitude = 0;
    int zone = 0;
    if (written && LookupZipInFile(path, zip, latitude, longitude, zone) && (zone < -12 || zone > 13)) __builtin_trap();
    close(fd);
    return 0;
}
