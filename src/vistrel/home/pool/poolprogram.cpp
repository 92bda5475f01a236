/*
 * Moves pool programs between gateway messages and CPoolProgram values, sorts them for display,
 * and turns their fields into texts. Reading and writing use one field order, and times are
 * minutes of the day that wrap at midnight.
 */
#include "vistrel/home/pool/poolprogram.h"

#include "core/basinsetup.h"
#include "core/dayminutes.h"
#include "core/msgreader.h"
#include "core/zvtime.h"

namespace {

// Eight 32-bit fields make one record of 32 bytes; it has to change together with ReadProgram and
// WritePoolProgram.
constexpr int32_t kProgramBytes = 8 * 4;

int ReadProgram(CZVMSG& message, CPoolProgram* out) {
    // Filled aside first, so a record that breaks off halfway leaves the caller's program
    // untouched.
    CPoolProgram read;
    if (!CMsgReader(message)
             .Int(read.programId)
             .Int(read.circuitId)
             .Int(read.start)
             .Int(read.stop)
             .Int(read.dayMask)
             .Int(read.flags)
             .Int(read.heatCommand)
             .Int(read.setPoint))
        return 0;
    *out = read;
    return 1;
}

}  // namespace

int ReadPoolPrograms(CZVMSG& message, std::vector<CPoolProgram>* out) {
    out->clear();
    int32_t count = 0;
    if (!message.ReadInt(count)) return 0;
    return ReadRecords(message, count, kProgramBytes, [&](int32_t) {
        CPoolProgram program;
        if (!ReadProgram(message, &program)) return 0;
        out->push_back(program);
        return 1;
    });
}

void WritePoolProgram(CZVMSG& message, const CPoolProgram& program) {
    for (int32_t value : {program.programId, program.circuitId, program.start, program.stop, program.dayMask,
                          program.flags, program.heatCommand, program.setPoint})
        message.WriteInt(value);
}

std::vector<CPoolProgram> OrderPoolPrograms(const CBasinSetup& model, const std::vector<CPoolProgram>& programs,
                                            int32_t lastId) {
    std::vector<CPoolProgram> ordered;
    const CPoolProgram* last = nullptr;
    for (int i = 0; i < model.GetCircuitCount(); ++i) {
        const int32_t circuitId = model.GetCircuit(i)->GetCircuitId();
        for (const CPoolProgram& program : programs) {
            if (program.circuitId != circuitId) continue;
            // The first program with lastId is held back; a second one with the same id would stay
            // in its place. The pointer remains valid because the input list is not changed here.
            if (program.programId == lastId && !last)
                last = &program;
            else
                ordered.push_back(program);
        }
    }
    if (last) ordered.push_back(*last);
    return ordered;
}

int StepMinute(int minute, bool up, int step) {
    const int moved = up ? minute + step : minute - step;
    // The remainder of a negative number is negative in C++, hence the added day and the second
    // remainder: minute 10 less 30 gives -20, then 1420, which is 23:40.
    return ((moved % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
}

void SetStopFromRunTime(CPoolProgram* program, int runTime) {
    if (runTime < 0 || runTime >= kMinutesPerDay || runTime == kPoolNoRunTime) return;
    // A start of 1380 (23:00) with a run time of 120 gives 1500, which wraps to 60, or 01:00.
    program->stop = StepMinute(program->start, true, runTime);
}

std::string DaysText(int32_t mask) {
    // Bits above the seven days are masked off, so a mask with nothing but such bits reads as
    // "None".
    if ((mask & CPoolProgram::kEveryDay) == 0) return "None";
    if ((mask & CPoolProgram::kEveryDay) == CPoolProgram::kEveryDay) return "Every Day";
    std::string text;
    for (int day = 0; day < 7; ++day) {
        if (!(mask & (1 << day))) continue;
        if (!text.empty()) text += ", ";
        text += GetDayNameShort(day);
    }
    return text;
}

std::string HeatCommandText(const CBasinSetup& model, const CPoolProgram& program) {
    const CPoolCircuit* circuit = model.FindCircuitById(program.circuitId);
    if (!circuit || !circuit->IsPoolOrSpa()) return "";
    std::string mode;
    if (program.heatCommand != CPoolProgram::kDontChangeHeat) mode = model.GetHeatModeText(program.heatCommand);
    // Without the flag the set point is ignored. With the flag and heat command 4 the mode is
    // empty, so the set point stands alone without a colon.
    if (!(program.flags & CPoolProgram::kHeatSetPointFlag)) return mode;
    const std::string setPoint = model.GetTempText(program.setPoint);
    return mode.empty() ? setPoint : mode + ":" + setPoint;
}
