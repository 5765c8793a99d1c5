#include "tools/pushcam_view/view_report.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "client/server_push_client.h"
#include "control/kesh_srv_push.h"
#include "display/kesh_srv_push_avi.h"
#include "platform/gui/image_view.h"
#include "platform/gui/panel.h"

namespace {

std::string Colour(platform::Color colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", platform::RedOf(colour), platform::GreenOf(colour),
                platform::BlueOf(colour));
  return JsonString(text);
}

std::string Bounds(const platform::Widget& widget) {
  const platform::Rect r = widget.Bounds();
  std::ostringstream out;
  out << "\"left\": " << r.Left << ", \"top\": " << r.Top << ", \"width\": " << r.Width
      << ", \"height\": " << r.Height;
  return out.str();
}

std::string Strip(const platform::Panel& panel) {
  return "{" + Bounds(panel) + ", \"visible\": " + (panel.Visible() ? "true" : "false") +
         ", \"caption\": " + JsonString(panel.Caption()) + ", \"colour\": " + Colour(panel.Colour()) + "}";
}

std::string HeldKind(const platform::ImageView& picture) {
  switch (picture.HeldKind()) {
    case platform::ImageView::PictureKind::Jpeg: return "\"jpeg\"";
    case platform::ImageView::PictureKind::Bitmap: return "\"bitmap\"";
    default: return "\"none\"";
  }
}

std::string Latency(const HandOverLatency& latency) {
  std::ostringstream out;
  out << "{\"count\": " << latency.Count() << ", \"median\": " << latency.Quantile(0.5).count()
      << ", \"p90\": " << latency.Quantile(0.9).count() << ", \"p99\": " << latency.Quantile(0.99).count()
      << ", \"largest\": " << latency.Largest().count() << "}";
  return out.str();
}

void WriteChannels(std::ostringstream& out, const TKeshSrvPush& control) {
  const TServerPushClient* client = control.GetClient();
  const int channels = client ? client->GetChannelCount() : 0;
  const ChannelTotals totals = control.CounterTotals();
  out << "  \"channels\": [";
  for (int n = 0; n < channels; ++n) {
    const ChannelTotal& total = totals.Channel(n);
    out << (n ? "," : "") << "\n    {\"channel\": " << n << ", \"status\": " << JsonString(control.Data.StatusText[n])
        << ", \"found\": " << total.Found << ", \"dropped\": " << total.Dropped
        << ", \"displayed\": " << total.Displayed + total.Routed << ", \"undecodable\": " << total.Undecodable
        << ", \"unshown\": " << total.Unshown
        << ", \"bytesReceived\": " << total.BytesReceived;
    if (const TServerPushDisplayThread* thread = client->GetDisplayThread(n)) {
      out << ",\n     \"handOverMicroseconds\": " << Latency(thread->GetLatency());
    }
    out << "}";
  }
  out << "\n  ]";
  if (channels > 0) {
    HandOverLatency all;
    for (int n = 0; n < channels; ++n)
      if (const TServerPushDisplayThread* thread = client->GetDisplayThread(n)) all.Merge(thread->GetLatency());
    out << ",\n  \"handOverMicroseconds\": " << Latency(all);
  }
}

void WritePanes(std::ostringstream& out, const TKeshSrvPush& control) {
  const TConnectionRecord& data = control.Data;
  out << "  \"panes\": [";
  for (int i = 0; i < TConnectionRecord::kPanes; ++i) {
    const platform::ImageView& picture = *data.Panes.ImageDisplay[i];
    const platform::Panel& header = *data.Panes.ImageHeader[i];
    const platform::Panel& footer = *data.Panes.ImageFooter[i];
    const platform::Bitmap& held = picture.HeldPixels();
    out << (i ? "," : "") << "\n    {\"pane\": " << i << ", \"visible\": " << (picture.Visible() ? "true" : "false")
        << ", \"camera\": " << data.Settings.PaneCamera[i] << ", \"name\": " << JsonString(header.Caption())
        << ", \"footerText\": " << JsonString(footer.Caption()) << ",\n     \"header\": " << Strip(header)
        << ",\n     \"picture\": {" << Bounds(picture) << ", \"heldWidth\": " << held.Width()
        << ", \"heldHeight\": " << held.Height() << ", \"picturesShown\": " << picture.PicturesShown() << ", \"heldKind\": " << HeldKind(picture) << "}"
        << ",\n     \"footer\": " << Strip(footer) << "}";
  }
  out << "\n  ]\n";
}

// The running recording, else the last one that ended; running only while frames are written.
void WriteRecording(std::ostringstream& out, const TKeshSrvPush& control) {
  TKeshSrvPush::RecordingEnd shown;
  if (const TKeshSrvPushAVI* writer = control.GetAVIWriter()) {
    shown = {writer->Path(), writer->Frames(), writer->Problem()};
  } else if (const TKeshSrvPush::RecordingEnd* last = control.GetLastRecording()) {
    shown = *last;
  }
  const bool running = control.GetRecordingAVI() && control.GetAVIWriter()->IsEnabled();
  std::error_code noFile;
  const std::uintmax_t bytes = shown.Path.empty() ? 0 : std::filesystem::file_size(shown.Path, noFile);
  out << "  \"recording\": {\"running\": " << (running ? "true" : "false") << ", \"file\": " << JsonString(shown.Path)
      << ", \"framesWritten\": " << shown.Frames << ", \"bytes\": " << (noFile ? 0 : bytes)
      << ", \"problem\": " << JsonString(shown.Problem) << "}";
}

}  // namespace

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", byte);
      out += escaped;
    } else if (byte >= 0x80) {
      // Single-byte text: each byte is its Latin-1 character, written as UTF-8.
      out += char(0xC0 | (byte >> 6));
      out += char(0x80 | (byte & 0x3F));
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string BuildViewReport(const TKeshSrvPush& control, const ProcessTimes& times, const std::string& programFields) {
  std::ostringstream out;
  out << "{\n  \"cpuSeconds\": " << times.CpuSeconds << ", \"wallSeconds\": " << times.WallSeconds
      << ", \"layoutKind\": " << control.Data.Settings.LayoutKind.Number() << ", \"connected\": "
      << (control.GetClient() ? "true" : "false") << ",\n" << programFields;
  // Whether credentials are held, never what they are.
  out << "  \"playControl\": " << int(control.GetPlayControl()) << ", \"lastGotoTime\": "
      << JsonString(control.GetLastGotoTime()) << ", \"lastGotoDate\": " << JsonString(control.GetLastGotoDate())
      << ", \"lastGotoMode\": " << (control.GetLastGotoMode() ? "true" : "false")
      << ", \"credentialsHeld\": " << (control.Data.Credentials.empty() ? "false" : "true") << ",\n";
  WriteChannels(out, control);
  out << ",\n";
  WriteRecording(out, control);
  out << ",\n";
  WritePanes(out, control);
  out << "}\n";
  return out.str();
}
