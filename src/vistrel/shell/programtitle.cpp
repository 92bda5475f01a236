/*
 * Keeps the title in one file-wide string, cut on setting, so HasMarquelTitle searches only what
 * was kept.
 */
#include "vistrel/shell/programtitle.h"

#include "vistrel/shell/cmdline.h"

namespace {

std::string g_title;

}  // namespace

const std::string& GetTitle() { return g_title; }
void SetTitle(const std::string& title) { g_title = title.substr(0, kTitleLimit); }
bool HasMarquelTitle() { return g_title.find("Marquel") != std::string::npos; }
