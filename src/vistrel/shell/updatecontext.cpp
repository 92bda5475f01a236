/*
 * Keeps the run's context as a borrowed pointer; nothing is copied, so the context must live until
 * it is cleared.
 */
#include "vistrel/shell/updatecontext.h"

namespace {

const CUpdateContext* g_context = nullptr;

}  // namespace

void SetUpdateContext(const CUpdateContext* context) { g_context = context; }

const CUpdateContext* GetUpdateContext() { return g_context; }
