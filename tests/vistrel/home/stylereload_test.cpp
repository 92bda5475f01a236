// A style reload over the sample house's home page: the picture caches are
// emptied while the page they replace still stands.
#include <gtest/gtest.h>

#include "support/assert_counter.h"
#include "support/mainwnd_peer.h"
#include "support/shell_fixture.h"
#include "vistrel/home/homepages.h"
#include "vistrel/pages/homepage.h"

namespace {

// The sample house's home page with every control, its style taken at the
// connection, on an 800 x 600 screen.
class SampleHomePageTest : public vistreltest::ShellTest {
protected:
    void SetUp() override {
        RegisterHomePages();
        testsupport::ServeSampleInstallation(gateway);
        ReplaceWithLargerWindow(800, 600);
        Connect();
    }
};

// An earlier page of the same look, gone, left its corners' pictures in the
// cache, and the shown page draws with them; the reload empties the cache,
// and the next idle pass deletes the page. Its corners end after the cache
// let go of their pictures, and quietly.
TEST_F(SampleHomePageTest, ThePageAStyleReloadReplacesLetsGoOfItsCachedCornersQuietly) {
    {
        CHomePage earlier(window.get(), window->GetPageArea());
        window->AddChild(&earlier);
        earlier.Paint(nullptr, CZVWindow::Backdrop::kFill);
        window->RemoveChild(&earlier);
    }
    window->StartPages();
    CZVWindow* page = window->GetCurrentPage();
    ASSERT_NE(dynamic_cast<CHomePage*>(page), nullptr);
    window->PaintAll();
    testsupport::AssertCounter asserts;
    CMainWndTestPeer::ReloadStyle(*window);
    window->OnIdle(false);
    EXPECT_NE(window->GetCurrentPage(), page);
    EXPECT_EQ(asserts.Count(), 0);
}

}  // namespace
