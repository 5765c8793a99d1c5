#include "loader/kiln_download.h"

#include "loader/address_list.h"
#include "loader/log_text.h"
#include "platform/gui/dialogs.h"

namespace kiln {

namespace {

template <class Control>
Control* Place(platform::Form& form, const char* name, int left, int top, int width, int height,
               int tabOrder) {
  auto* control = new Control(&form, &form);
  control->SetName(name);
  control->SetBounds(left, top, width, height);
  control->SetTabOrder(tabOrder);
  return control;
}

}  // namespace

TKilnDownload::TKilnDownload(LoaderSettings settings) : download_(*this, std::move(settings)) {
  SetName("KilnDownload");
  SetCaption("Kiln FTP Download 1.0 (001)");
  SetPosition(192, 107);
  SetClientSize(485, 374);
  SetColour(platform::kButtonFace);
  SetFont(platform::Font{"MS Sans Serif", 8, false, platform::kBlack});

  SelUnit = Place<platform::Label>(*this, "SelUnit", 56, 16, 56, 17, 4);
  // Grows with its text: the substitute for the designer's face may be wider.
  SelUnit->SetAutoSize(true);
  SelUnit->SetCaption("Select Unit");

  IPList = Place<platform::ComboBox>(*this, "IPList", 120, 16, 129, 21, 1);
  IPList->SetItemHeight(13);
  IPList->SetHint("Select IP address of Kiln");
  IPList->SetShowHint(true);
  IPList->OnExit = [this] { CheckIPList(); };

  Download = Place<platform::Button>(*this, "Download", 272, 16, 65, 33, 0);
  Download->SetCaption("Download");
  Download->SetHint("Click to begin download");
  Download->SetShowHint(true);
  Download->SetHandCursor(true);
  Download->OnClick = [this] { DownloadClick(); };

  Dbg = Place<platform::Memo>(*this, "Dbg", 16, 72, 441, 193, 2);
  Dbg->SetHint("Download status information");
  Dbg->SetShowHint(true);

  Progress = Place<platform::Label>(*this, "Progress", 20, 280, 4, 4, 3);
  Progress->SetAutoSize(true);

  ProgressBar = Place<platform::ProgressBar>(*this, "ProgressBar", 16, 304, 441, 25, 5);
  ProgressBar->SetHint("Progress of downloads");
  ProgressBar->SetShowHint(true);
  ProgressBar->SetRange(0, 100);
  ProgressBar->SetSmooth(true);
  ProgressBar->SetVisible(false);

  OnActivate = [this] { FormActivate(); };
}

TKilnDownload::~TKilnDownload() = default;

void TKilnDownload::FormActivate() {
  IPList->ClearItems();
  IPList->SetText("");
  for (const std::string& entry : LoadAddressList(kAddressListFile)) IPList->AddItem(entry);
  IPList->SetText(IPList->ItemCount() > 0 ? IPList->Item(0) : "");
  busy_ = false;
}

void TKilnDownload::CheckIPList() {
  std::vector<std::string> entries;
  for (int index = 0; index < IPList->ItemCount(); ++index) entries.push_back(IPList->Item(index));
  const CheckedEntry checked = CheckEntry(IPList->Text(), entries);
  if (checked.Text != IPList->Text()) IPList->SetText(checked.Text);
  if (!checked.Append) return;
  IPList->AddItem(checked.Text);
  AppendAddress(kAddressListFile, checked.Text);
}

void TKilnDownload::DownloadClick() {
  if (busy_) return;
  busy_ = true;
  Download->SetVisible(false);
  // Back to idle however the run ends.
  struct BackToIdle {
    TKilnDownload& window;
    ~BackToIdle() {
      window.Download->SetVisible(true);
      window.busy_ = false;
    }
  } idle{*this};
  download_.Run(IPList->Text());
}

void TKilnDownload::LogLine(const std::string& text) {
  const std::string line = LogText(text);
  if (line.empty()) return;
  if (Dbg->LineCount() >= kMaxLogLines) Dbg->DeleteLine(0);
  Dbg->AddLine(line);
}

void TKilnDownload::ShowProgress(std::int64_t bytesSent, std::int64_t bytesTotal) {
  if (!ProgressBar->Visible()) ProgressBar->SetVisible(true);
  Progress->SetCaption(ProgressText(bytesSent, bytesTotal));
  ProgressBar->SetPosition(ProgressPercent(bytesSent, bytesTotal));
}

void TKilnDownload::HideProgress() {
  Progress->SetCaption("");
  ProgressBar->SetVisible(false);
}

void TKilnDownload::ShowError(const std::string& message) { platform::ShowErrorBox(message); }

}  // namespace kiln
