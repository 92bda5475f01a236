// Messaging answers and phone notices of any bytes: the first byte chooses
// the message (a box's list, a message's body, the viewer's title, a list
// change, or a call notice), the rest is the payload.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>

#include "core/messages/mediamessages.h"
#include "core/zvmsg.h"
#include "core/zvserver.h"
#include "fuzz/readerfuzz.h"
#include "support/window_search.h"
#include "vistrel/media/messaging/messagelist.h"
#include "vistrel/media/messaging/messageviewer.h"
#include "vistrel/media/phone/calllogpage.h"

namespace {

constexpr uint16_t kViewerMessages[] = {ZVM_MESSAGES_GETLISTA, ZVM_MESSAGES_GETMESSAGEA, ZVM_MESSAGES_OPENVIEWERA,
                                        ZVM_UI_LISTCHANGED};
constexpr uint16_t kCallMessages[] = {ZVM_PHONE_CALLERID, ZVM_PHONE_CALLENDED, ZVM_PHONE_CALLAUDIO,
                                      ZVM_PHONE_STATECHANGED};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzing::FeedChosen(data, size, [](const fuzzing::ChosenInput& input, CZVServer& server) {
        if (input.choice & 0x80) {
            CCallLogPage& page = fuzzing::Kept<CCallLogPage>(0, nullptr, CZVRect(0, 0, 480, 300), 6, server);
            page.Show(false, true);
            page.OnMessage(input.Message(kCallMessages[input.choice % std::size(kCallMessages)]).get());
            return;
        }
        CMessageViewerCtl& viewer = fuzzing::Kept<CMessageViewerCtl>(0, nullptr, CZVRect(0, 0, 480, 300), 12, 3,
                                                                     CMessageViewerCtl::kBodyType, server);
        viewer.Show(false, true);
        CMessageList* list = testsupport::FindWindow<CMessageList>(&viewer);
        // A body needs a selected message: a list read first gives one when it holds any.
        list->OnMessage(input.Message(ZVM_MESSAGES_GETLISTA).get());
        // A message the list answer has no bytes for is never listed.
        fuzzing::Check(list->GetCount() == 0 ||
                       sizeof(int32_t) + static_cast<size_t>(list->GetCount()) * CMessageList::kMinMessageBytes <=
                           input.restSize);
        list->SelectIndex(0, false);
        viewer.OnCommand(CMessageViewerCtl::kRowTouched);
        const std::unique_ptr<CZVMSG> message =
            input.Message(kViewerMessages[input.choice % std::size(kViewerMessages)]);
        if (message->GetId() == ZVM_MESSAGES_GETLISTA || message->GetId() == ZVM_UI_LISTCHANGED)
            list->OnMessage(message.get());
        else
            viewer.OnMessage(message.get());
    });
}
