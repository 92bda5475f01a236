/*
 * Ties the shell's own page commands to functions that make their pages, and hands the table over
 * in one call. The makers share one signature, and each creates its page under the host's root
 * window.
 */
#include "vistrel/pages/shellpages.h"

#include "vistrel/pages/fontpage.h"
#include "vistrel/pages/homepage.h"
#include "vistrel/pages/loginpage.h"
#include "vistrel/pages/updatepage.h"
#include "vistrel/pages/webpage.h"
#include "vistrel/shell/pagecommands.h"
#include "vistrel/shell/pagehost.h"
#include "vistrel/shell/pagemakers.h"
#include "widgets/window/mainwnd.h"

namespace {

// Fits a page whose constructor takes just a parent and a rectangle; one that needs more gets its
// own maker.
template <class Page>
std::unique_ptr<CZVWindow> MakeShellPage(IPageHost& host, int, CZVRect rect) {
    return std::make_unique<Page>(&host.GetRoot(), rect);
}

// The web page offers navigation unless the jump that opens it says otherwise.
std::unique_ptr<CZVWindow> MakeWebPage(IPageHost& host, int, CZVRect rect) {
    return std::make_unique<CWebPage>(&host.GetRoot(), rect, host.GetWebJumpNoNavigation());
}

}  // namespace

void RegisterShellPages() {
    // Static, so the rows stay valid after this function returns.
    static constexpr CPageMakerRow kPages[] = {
        {kCommandLogin, MakeShellPage<CLoginPage>},
        {CHomePage::kPageId, MakeShellPage<CHomePage>},
        {kCommandWeb, MakeWebPage},
        {kPageFont, MakeShellPage<CFontPage>},
        {kPageUpdate, MakeShellPage<CUpdatePage>},
    };
    RegisterPageMakers(kPages);
}
