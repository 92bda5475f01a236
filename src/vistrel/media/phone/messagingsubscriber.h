#pragma once
// What a phone window that hears of a call asks of the page that holds it.

class CZVWindow;

// The page that holds phone windows and asks the gateway for the change
// notices of its messaging sources (the messaging page, above this family).
class CMessagingSubscriber {
public:
    virtual ~CMessagingSubscriber() = default;
    virtual void Subscribe() = 0;
};

// Makes the messaging page that holds the window send its subscriptions
// again (a call came in); nothing when no such page holds it.
void ResubscribeMessaging(CZVWindow* window);
