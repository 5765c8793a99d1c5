#pragma once
// What the read step knows of one connection's reply besides its pictures: the head (status
// line, transfer coding) and, for a chunked body, where the chunk framing stands.
#include "client/chunked_body.h"
#include "client/response_status.h"

struct ReplyFraming {
  ResponseHead Head;
  ChunkedBody Body;

  void Reset() {
    Head.Reset();
    Body.Reset();
  }
};
