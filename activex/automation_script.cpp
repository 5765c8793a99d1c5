#include "activex/automation_script.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "activex/hresult_text.h"
#include "activex/wide_text.h"

namespace automation {

namespace {

struct Token {
  std::string Text;
  bool Quoted = false;
};

// Words split at blanks; a double-quoted word may hold blanks, \" and \\.
std::optional<std::vector<Token>> Tokenize(std::string_view line, std::string& error) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    Token token;
    if (line[i] == '"') {
      token.Quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          token.Text.push_back(line[i++]);
        } else {
          token.Text.push_back(c);
        }
      }
      if (!closed) {
        error = "a quoted text is not closed";
        return std::nullopt;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') token.Text.push_back(line[i++]);
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

AutomationValue ValueOf(const Token& token) {
  if (token.Quoted) return AutomationValue::Text(token.Text);
  if (EqualIgnoringCase(token.Text, "true")) return AutomationValue::Bool(true);
  if (EqualIgnoringCase(token.Text, "false")) return AutomationValue::Bool(false);
  std::int32_t number = 0;
  const char* end = token.Text.data() + token.Text.size();
  const auto [last, error] = std::from_chars(token.Text.data(), end, number);
  if (error == std::errc() && last == end) return AutomationValue::I4(number);
  return AutomationValue::Text(token.Text);
}

std::string Shown(const AutomationValue& value) {
  if (value.Type() == VarType::BSTR) return "\"" + value.Display() + "\"";
  return value.Display();
}

class ScriptRunner {
 public:
  ScriptRunner(MemberTarget& object, std::ostream& report, const ScriptWait& wait)
      : object_(object), report_(report), wait_(wait) {}

  // A wait was cut: the host's run is over.
  bool Ended() const { return ended_; }

  // True when the line succeeded or had nothing to do (blank, comment).
  bool RunLine(std::string_view line) {
    std::string error;
    const auto tokens = Tokenize(line, error);
    if (!tokens) return Report(line, false, error);
    if (tokens->empty() || tokens->front().Text.starts_with('#')) return true;
    const std::string& verb = tokens->front().Text;
    const std::size_t arguments = tokens->size() - 1;
    if (verb == "wait") {
      double seconds = 0;
      if (arguments != 1 || !ParseSeconds((*tokens)[1].Text, seconds)) return Report(line, false, "wait takes a number of seconds");
      if (wait_ && !wait_(seconds)) {
        ended_ = true;
        return Report(line, true, "cut");
      }
      return Report(line, true, "done");
    }
    if (verb != "put" && verb != "get" && verb != "call" && verb != "dispid")
      return Report(line, false, "unknown command " + verb + " (put, get, call, dispid, wait)");
    if (arguments == 0) return Report(line, false, verb + " needs a member name");
    const std::string& name = (*tokens)[1].Text;
    const std::optional<DISPID> dispId = DispIdOfName(name);
    if (!dispId) return Report(line, false, HResultText(kDISP_E_UNKNOWNNAME) + ": no member " + name);
    if (verb == "dispid") return arguments == 1 ? Report(line, true, std::to_string(*dispId)) : Report(line, false, "dispid takes one name");
    if (verb == "get" && arguments != 1) return Report(line, false, "get takes one name");
    if (verb == "put" && arguments != 2) return Report(line, false, "put takes a name and one value");

    std::vector<AutomationValue> values;
    for (std::size_t i = 2; i < tokens->size(); ++i) values.push_back(ValueOf((*tokens)[i]));
    const unsigned flags = verb == "put" ? kDISPATCH_PROPERTYPUT : kDISPATCH_METHOD | kDISPATCH_PROPERTYGET;
    AutomationValue result;
    ExceptionInfo exception;
    const HRESULT outcome = Invoke(object_, *dispId, flags, values, &result, &exception);
    if (Failed(outcome)) return Report(line, false, DescribeFailure(outcome, exception));
    if (result.IsEmpty()) return Report(line, true, HResultText(outcome));
    return Report(line, true, Shown(result));
  }

 private:
  static bool ParseSeconds(const std::string& text, double& seconds) {
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, seconds);
    return error == std::errc() && last == end && std::isfinite(seconds) && seconds >= 0;
  }

  bool Report(std::string_view line, bool succeeded, const std::string& outcome) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    report_ << line << " -> " << (succeeded ? "" : "failed: ") << outcome << "\n";
    return succeeded;
  }

  MemberTarget& object_;
  std::ostream& report_;
  const ScriptWait& wait_;
  bool ended_ = false;
};

}  // namespace

bool RunAutomationScript(std::string_view script, MemberTarget& object, std::ostream& report, const ScriptWait& wait) {
  ScriptRunner runner(object, report, wait);
  bool allSucceeded = true;
  while (!script.empty()) {
    const std::size_t end = script.find('\n');
    const std::string_view line = script.substr(0, end);
    if (!runner.RunLine(line)) allSucceeded = false;
    if (runner.Ended() || end == std::string_view::npos) break;
    script.remove_prefix(end + 1);
  }
  return allSucceeded;
}

}  // namespace automation
