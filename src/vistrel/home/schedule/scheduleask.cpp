/*
 * Packs the values, in the order given, into one request and waits for its answer.
 */
#include "vistrel/home/schedule/scheduleask.h"

int AskSchedule(CZVQuery& query, CZVMSG** answer, uint16_t id, std::initializer_list<int32_t> values) {
    CZVMSG request(0, id);
    for (int32_t value : values) request.WriteInt(value);
    return query.Query(answer, &request);
}
