#pragma once
// The schedule pages' blocking requests of i32 values.
#include <cstdint>
#include <initializer_list>

#include "core/zvmsg.h"
#include "core/zvquery.h"

// Sends the request `id` with the values and waits for the answer, which stays the query's; 1
// when it came.
int AskSchedule(CZVQuery& query, CZVMSG** answer, uint16_t id, std::initializer_list<int32_t> values);
