#pragma once
// The sample adapter's e-mail settings on a fake settings server, found
// through a fake locator, on the virtual clock: remote access on with its
// password, two recipients and the owner's address.
#include "basinsetup/setup_session.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/fake_email_server.h"
#include "support/virtual_clock.h"

namespace bstest {

struct SampleEmailServer {
    SampleEmailServer() {
        clock.HoldWhile([this] { return locator.Owes() || settings.Owes(); });
        settings.SetAlerts("Backyard Adapter", testsupport::PayloadWriter()
                                                   .Int(1)
                                                   .String("remote pw")
                                                   .Int(1)
                                                   .Int(1)
                                                   .Int(0)
                                                   .Int(1)
                                                   .Int(2)
                                                   .String("owner@example.com")
                                                   .String("service@example.com")
                                                   .String("12 Palm Row")
                                                   .String("Springfield")
                                                   .String("30301"));
    }
    ~SampleEmailServer() { clock.HoldWhile({}); }

    LoopbackNet net;
    testsupport::VirtualClock clock;
    testsupport::FakeEmailSettings settings;
    testsupport::FakeEmailLocator locator{{.reply = testsupport::FakeEmailLocator::ReplyFor(settings.Address())}};
};

}  // namespace bstest
