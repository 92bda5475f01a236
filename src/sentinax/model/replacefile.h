#pragma once
// Writing one of the monitor's files through CZVFile so that no reader, and
// no failure half-way, ever finds half of it (see platform::ReplaceFile),
// and keeping a damaged one before it is written again.
#include <functional>
#include <string>
#include <vector>

#include "core/zvfile.h"

// A file that could not be read whole is copied to its name with this
// suffix (then ".BAD2", ".BAD3", ... beside earlier copies) before the
// program writes it again, so that what it held is not lost.
inline constexpr char kDamagedCopySuffix[] = ".BAD";

// Opens the file to read. False when it cannot be: `reason` then says why
// (the system's text), or stays empty when the file is missing. A folder or
// anything else that is no plain file is not read.
bool OpenToRead(CZVFile& file, std::string& reason);

// "<path>.new".
std::string TemporaryNameFor(const std::string& path);

// Copies the file to the first name of kDamagedCopySuffix's series that no
// file has yet (mode 0600 when `secret`): an earlier copy is never
// overwritten. The copy's name, or empty when none could be made.
std::string KeepDamagedCopy(const std::string& path, bool secret);
// The copies of the file that KeepDamagedCopy made and that are still
// there, in the order of the series.
std::vector<std::string> KeptDamagedCopies(const std::string& path);

// Creates the temporary file (mode 0600 when `secret`, since it holds a
// password), lets `write` fill it and puts it in place of `path`. On any
// failure the temporary file is removed and `path` is left as it was.
bool WriteFileReplacing(const std::string& path, const std::string& temporary, bool secret,
                        const std::function<bool(CZVFile&)>& write);
// The same through TemporaryNameFor(path).
bool WriteFileReplacing(const std::string& path, bool secret, const std::function<bool(CZVFile&)>& write);
