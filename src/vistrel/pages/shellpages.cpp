#include "vistrel/pages/shellpages.h"

#include "vistrel/pages/fontpage.h"
#include "vistrel/pages/homepage.h"
#include "vistrel/pages/loginpage.h"
#include "vistrel/pages/updatepage.h"
#include "vistrel/pages/webpage.h"
#include "vistrel/shell/mainwnd.h"
#include "vistrel/shell/pagemakers.h"

namespace {

template <class Page>
std::unique_ptr<CZVWindow> MakeShellPage(CZVWindow* parent, int, CZVRect rect) {
    return std::make_unique<Page>(parent, rect);
}

// The web page offers navigation unless the jump that opens it says otherwise.
std::unique_ptr<CZVWindow> MakeWebPage(CZVWindow* parent, int, CZVRect rect) {
    const CMainWnd* main = GetTabletMainWnd();
    return std::make_unique<CWebPage>(parent, rect, main ? main->GetWebJumpNoNavigation() : 0);
}

}  // namespace

void RegisterShellPages() {
    static constexpr CPageMakerRow kPages[] = {
        {kCommandLogin, MakeShellPage<CLoginPage>},
        {CHomePage::kPageId, MakeShellPage<CHomePage>},
        {kCommandWeb, MakeWebPage},
        {kPageFont, MakeShellPage<CFontPage>},
        {kPageUpdate, MakeShellPage<CUpdatePage>},
    };
    RegisterPageMakers(kPages);
}
