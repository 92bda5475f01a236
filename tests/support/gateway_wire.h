#pragma once
// The gateway's framing under the fakes' names: the sample gateway's own reading of the wire
// format, which the tests hold the core's messages against.
#include "samplegateway/common/framedecoder.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/requestvalues.h"
#include "samplegateway/common/wire.h"

namespace testsupport {

using samplegateway::Bytes;
using samplegateway::EncodeFrame;
using samplegateway::EncodeHeader;
using samplegateway::Frame;
using samplegateway::FrameDecoder;
using samplegateway::IntsOf;
using samplegateway::Join;
using samplegateway::kEverySink;
using samplegateway::kHeaderSize;
using samplegateway::PayloadReader;
using samplegateway::PayloadWriter;

}  // namespace testsupport
