#pragma once
#include <memory>
#include <string>

#include "sentinax/model/emailmessage.h"

// The outgoing mail queue.
class CMailQueue {
public:
    virtual ~CMailQueue() = default;
    virtual void Queue(std::unique_ptr<CEmailMessage> message) = 0;
    // Empty when the mail account names none.
    virtual std::string GetDefaultRecipient() const = 0;
};
