/*
 * Keeps the pool's programs in memory, one list for each of two types, and answers the requests
 * that list, add, delete and change them. The lists are filled once from the house's own schedule
 * answer; later edits touch only these lists, under one mutex. The configuration request and the
 * circuits' run times go to the live house instead and leave the lists alone.
 */
#include "samplegateway/home/poolschedules.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "core/messages/coremessages.h"
#include "core/messages/schedulemessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/livehouse.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/requestvalues.h"

namespace samplegateway {

namespace {

constexpr const char* kCircuits = "tablet_circuits";
// Counted from 0 with the circuit's id at 0, like the name columns that poolconfig.cpp writes in
// the same table.
constexpr size_t kRunTimeColumn = 10;
constexpr int kTypes = 2;

using Program = std::array<int32_t, 8>;  // id, circuit, start, stop, days, flags, heat, set point

// A new program: 8:00 AM to 9:00 AM every day, the heat left as it is.
constexpr Program kNewProgram = {0, 0, 480, 540, 0x7F, 0, 4, 0};

// The programs of the house's answer to {0, type}.
std::vector<Program> HouseProgramsOf(const House& house, int32_t type) {
    // Reads the house's programs by building the request a client would send and parsing the
    // answer: a count, then eight numbers for each program. If the payload ends early, the
    // programs read whole are kept and the partial one is dropped.
    std::vector<Program> programs;
    const auto answers = house.Respond({0, ZVM_POOL_GETSCHEDULESQ, PayloadWriter().Int(0).Int(type)});
    if (answers.empty()) return programs;
    PayloadReader in(answers.front().payload);
    int32_t count = 0;
    if (!in.Int(&count)) return programs;
    for (int32_t i = 0; i < count; ++i) {
        Program program{};
        for (int32_t& value : program)
            if (!in.Int(&value)) return programs;
        programs.push_back(program);
    }
    return programs;
}

class ScheduleState {
public:
    explicit ScheduleState(std::shared_ptr<LiveHouse> house) : m_house(std::move(house)) {
        for (int32_t type = 0; type < kTypes; ++type)
            m_programs[type] = m_house->Look([type](const House& h) { return HouseProgramsOf(h, type); });
    }

    std::vector<Frame> Programs(const Frame& request) {
        const auto values = LeadingInts<2>(request);
        if (!values || !IsType((*values)[1])) return {};
        // Held until the answer is written, so that no other request changes the list between its
        // count and its programs.
        std::lock_guard lock(m_mutex);
        PayloadWriter out;
        const auto& programs = m_programs[(*values)[1]];
        out.Int(static_cast<int32_t>(programs.size()));
        for (const Program& program : programs)
            for (int32_t value : program) out.Int(value);
        return {{request.sender, ZVM_POOL_GETSCHEDULESQ + 1, out}};
    }
    std::vector<Frame> Add(const Frame& request) {
        const auto values = LeadingInts<2>(request);
        if (!values || !IsType((*values)[1])) return {};
        std::lock_guard lock(m_mutex);
        Program program = kNewProgram;
        // The id is chosen and the program stored under the same lock; otherwise two clients
        // adding at once could get the same id.
        program[0] = NextId();
        program[1] = FirstCircuit();
        m_programs[(*values)[1]].push_back(program);
        return {{request.sender, ZVM_POOL_ADDPROGRAMQ + 1, PayloadWriter().Int(program[0])}};
    }
    std::vector<Frame> Delete(const Frame& request) {
        const auto values = LeadingInts<2>(request);
        if (!values) return {};
        std::lock_guard lock(m_mutex);
        // Ids are unique across both types, so the request's type isn't needed. An unknown id
        // removes nothing and is acknowledged all the same.
        for (auto& programs : m_programs)
            std::erase_if(programs, [&](const Program& p) { return p[0] == (*values)[1]; });
        return {{request.sender, ZVM_POOL_DELETEPROGRAMQ + 1, {}}};
    }
    std::vector<Frame> Store(const Frame& request) {
        const auto values = LeadingInts<9>(request);
        if (!values) return {};
        std::lock_guard lock(m_mutex);
        // The nine values are the controller and then a whole program, id first, so the copy from
        // the second value on leaves the id as it was. The program stays in its type's list, an
        // unknown id adds nothing, and the sender gets no answer.
        for (auto& programs : m_programs)
            for (Program& program : programs)
                if (program[0] == (*values)[1]) std::copy(values->begin() + 1, values->end(), program.begin());
        return {};
    }
    std::vector<Frame> Config(const Frame& request) { return m_house->Respond(request); }
    // {controller, circuit, minutes}: every sink of the client hears of it.
    std::vector<Frame> SetRunTime(const Frame& request) {
        const auto values = LeadingInts<3>(request);
        if (!values) return {};
        const int32_t circuit = (*values)[1];
        const int32_t minutes = (*values)[2];
        // The other clients are told only when the house took the change. The mutex isn't needed
        // here, as the programs aren't touched.
        if (!m_house->Change(
                [&](House& h) { return h.SetRecordField(kCircuits, circuit, kRunTimeColumn, int64_t{minutes}); }))
            return {};
        return {{kEverySink, ZVM_POOL_RUNTIMECHANGED, PayloadWriter().Int(circuit).Int(minutes)}};
    }

private:
    // Guards the index into m_programs, since the type comes straight from the client.
    static bool IsType(int32_t type) { return type >= 0 && type < kTypes; }
    // The caller must hold m_mutex. Takes the highest id of both lists plus one: 3 and 7 beside 5
    // give 8, and empty lists give 1. Once 7 is deleted, the next is 6, so ids can come back.
    int32_t NextId() const {
        int32_t id = 0;
        for (const auto& programs : m_programs)
            for (const Program& program : programs) id = std::max(id, program[0]);
        return id + 1;
    }
    // The circuit of the first program there is; a new program switches it.
    int32_t FirstCircuit() const {
        for (const auto& programs : m_programs)
            if (!programs.empty()) return programs.front()[1];
        return 0;
    }

    std::mutex m_mutex;
    std::shared_ptr<LiveHouse> m_house;
    std::array<std::vector<Program>, kTypes> m_programs;
};

}  // namespace

void ServePoolSchedules(Gateway& gateway, const std::shared_ptr<LiveHouse>& house) {
    // The handlers share this one state, so a program added by one request is seen by the next.
    // The house's programs are read here, once.
    auto state = std::make_shared<ScheduleState>(house);
    const Served<ScheduleState> table[] = {
        {ZVM_POOL_GETSCHEDULESQ, &ScheduleState::Programs}, {ZVM_POOL_ADDPROGRAMQ, &ScheduleState::Add},
        {ZVM_POOL_DELETEPROGRAMQ, &ScheduleState::Delete},  {ZVM_POOL_SETPROGRAM, &ScheduleState::Store},
        {ZVM_POOL_GETCONFIGQ, &ScheduleState::Config},      {ZVM_POOL_SETRUNTIME, &ScheduleState::SetRunTime},
    };
    ServeTable(gateway, state, table);
}

}  // namespace samplegateway
