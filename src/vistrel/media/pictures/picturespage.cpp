/*
 * Fetches the album tree with one query that the constructor waits for, reads it into m_root and
 * then builds the views on it. The tree has to be filled first, because the choice between panel
 * and viewer depends on its sub-albums.
 */
#include "vistrel/media/pictures/picturespage.h"

#include <memory>

#include "core/messages/mediamessages.h"
#include "core/zvquery.h"
#include "vistrel/media/pictures/picturealbumpanel.h"
#include "vistrel/shell/pagehost.h"
#include "vistrel/shell/pagemakers.h"

CPicturesSummaryPage::CPicturesSummaryPage(CZVWindow* parent, CZVRect rect, CZVServer& server)
    : CPageBase(parent, rect), m_root(std::make_unique<CPictureFolder>(server)) {
    CZVQuery query(server);
    CZVMSG request(0, ZVM_PICTURES_GETSUMMARYQ);
    request.WriteInt(1);
    CZVMSG* answer = nullptr;
    // On a failed query or another answer the tree stays empty, and the page shows a viewer
    // without pictures.
    if (query.Query(&answer, &request) && answer && answer->GetId() == ZVM_PICTURES_GETSUMMARYA) {
        answer->ResetPosition();
        m_root->Read(answer);
    }
    CZVRect area;
    GetContentRect(&area, nullptr);
    InsetContentRect(&area);
    m_content = &CPictureAlbumPanel::AddAlbumView(*this, area, m_root.get());
    SendPageShown();
}

CPicturesSummaryPage::~CPicturesSummaryPage() {
    // The windows hold pointers into the tree: they go first.
    DestroyChild(m_content);
}

void RegisterPicturePages() {
    // Static, so the table still exists after registration returns.
    static const CPageMakerRow kPages[] = {{CPicturesSummaryPage::kPageId, MakeServedPage<CPicturesSummaryPage>}};
    RegisterPageMakers(kPages);
}
