/*
 * Climbs from a window, itself included, through its parents and has the nearest messaging page
 * subscribe again.
 */
#include "vistrel/media/phone/messagingsubscriber.h"

#include "widgets/window/zvwindow.h"

void ResubscribeMessaging(CZVWindow* window) {
    for (CZVWindow* w = window; w; w = w->GetParent()) {
        if (auto* page = dynamic_cast<CMessagingSubscriber*>(w)) {
            page->Subscribe();
            return;
        }
    }
}
