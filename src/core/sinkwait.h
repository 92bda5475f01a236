#pragma once
// WaitForSink: a bounded wait for what the gateway sends to one sink that
// stays registered beyond the wait. The asker sends its request with the
// sink's id, waits one slice here, and returns to its loop when the answer
// did not come: the answer that comes later reaches the sink as the loop
// polls, so that a slow or silent gateway never holds the caller longer than
// the slice.
//
//   if (!WaitForSink(server, page.GetId(), CZVQuery::kDefaultTimeout, [&] { return page.HasAnswer(); })) ...
#include <cstdint>
#include <functional>

#include "core/zvserver.h"

// Polls the manager for the sink id's messages until `arrived` holds or `slice` ms passed, then
// takes what came during the last rest without resting again. False once the connection is
// down.
bool WaitForSink(CZVServer& server, uint16_t sinkId, uint32_t slice, const std::function<bool()>& arrived);
