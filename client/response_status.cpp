#include "client/response_status.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// Field lines are kept up to this length; a transfer coding list never comes near it.
constexpr std::size_t kLongestLineKept = 256;

std::string_view AsText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

}  // namespace

ResponseStatus CheckResponseStatus(std::span<const std::uint8_t, 12> statusLine) {
  const std::string_view status = AsText(statusLine);
  if (status == "HTTP/1.0 401" || status == "HTTP/1.1 401") return ResponseStatus::Discard401;
  if (status == "HTTP/1.0 200" || status == "HTTP/1.1 200") return ResponseStatus::Ok200;
  return ResponseStatus::Other;
}

bool ResponseHead::CollectStatusLine(std::span<const std::uint8_t> read) {
  if (status_ != ResponseStatus::NotYet) return false;
  const std::size_t count = std::min(read.size(), kStatusLength - statusBytes_);
  std::copy_n(read.data(), count, statusLine_.data() + statusBytes_);
  statusBytes_ += count;
  if (statusBytes_ < kStatusLength) return false;
  status_ = CheckResponseStatus(statusLine_);
  // Only HTTP/1.1 has transfer codings; an HTTP/1.0 reply is never read beyond its status.
  fieldsDue_ = status_ == ResponseStatus::Ok200 && AsText(statusLine_).starts_with("HTTP/1.1");
  return true;
}

void ResponseHead::KeepStatusLine(std::span<const std::uint8_t> read) {
  if (statusLineKept_ || read.empty()) return;
  const auto* lineFeed = static_cast<const std::uint8_t*>(std::memchr(read.data(), '\n', read.size()));
  const std::size_t length = lineFeed ? std::size_t(lineFeed - read.data()) : read.size();
  const std::size_t kept = std::min(length, kLongestStatusLineKept - statusLineText_.size());
  statusLineText_.append(reinterpret_cast<const char*>(read.data()), kept);
  statusLineKept_ = lineFeed || statusLineText_.size() == kLongestStatusLineKept;
  if (lineFeed && statusLineText_.ends_with('\r')) statusLineText_.pop_back();
}

std::span<const std::uint8_t> ResponseHead::ReadFields(std::span<const std::uint8_t> read) {
  const std::uint8_t* p = read.data();
  const std::uint8_t* const end = p + read.size();
  while (fieldsDue_ && p < end) {
    const auto* lineFeed = static_cast<const std::uint8_t*>(std::memchr(p, '\n', std::size_t(end - p)));
    const std::uint8_t* const lineEnd = lineFeed ? lineFeed : end;
    const std::size_t length = std::size_t(lineEnd - p);
    const std::size_t kept = std::min(length, kLongestLineKept - line_.size());
    line_.append(reinterpret_cast<const char*>(p), kept);
    lineCut_ = lineCut_ || kept < length;
    headBytes_ += length;
    p = lineEnd;
    if (lineFeed) {
      ++headBytes_;
      ++p;
      EndLine();
    }
    if (fieldsDue_ && headBytes_ > kLongestHead) {
      fieldsDue_ = false;
      chunked_ = false;
    }
  }
  if (fieldsDue_) return {};
  return {p, end};
}

void ResponseHead::EndLine() {
  std::string_view line = line_;
  if (!lineCut_ && line.ends_with('\r')) line.remove_suffix(1);
  if (inStatusLine_) {
    inStatusLine_ = false;
  } else if (line.empty() && !lineCut_) {
    fieldsDue_ = false;  // the blank line: the body follows
  } else if (const auto colon = line.find(':'); colon != std::string_view::npos &&
             EqualIgnoringCase(TrimBlanks(line.substr(0, colon)), "Transfer-Encoding")) {
    // The codings are listed in the order they were applied; chunked, when used, comes last.
    const std::string_view codings = line.substr(colon + 1);
    const auto comma = codings.rfind(',');
    const std::string_view last = TrimBlanks(comma == std::string_view::npos ? codings : codings.substr(comma + 1));
    chunked_ = !lineCut_ && EqualIgnoringCase(last, "chunked");
  }
  line_.clear();
  lineCut_ = false;
}
