#include "activex/dispatch.h"

#include <algorithm>
#include <vector>

#include "activex/wide_text.h"

namespace automation {

namespace {

unsigned InvokeKindOf(MemberKind kind) {
  switch (kind) {
    case MemberKind::Method: return kDISPATCH_METHOD;
    case MemberKind::PropertyGet: return kDISPATCH_PROPERTYGET;
    case MemberKind::PropertyPut: return kDISPATCH_PROPERTYPUT;
  }
  return 0;
}

// A put is asked for explicitly; otherwise a get answers METHOD|PROPERTYGET as scripts send it.
const MemberDescription* SelectMember(std::span<const MemberDescription> rows, unsigned flags) {
  const unsigned wanted = (flags & kDISPATCH_PROPERTYPUT) ? kDISPATCH_PROPERTYPUT : flags;
  for (const MemberDescription& row : rows) {
    if (InvokeKindOf(row.Kind) & wanted) return &row;
  }
  return nullptr;
}

bool TakesArgument(const ParameterDescription& parameter) {
  return parameter.Direction == ParameterDirection::In;
}

std::size_t ArgumentCount(const MemberDescription& member) {
  return std::size_t(std::ranges::count_if(member.Parameters(), TakesArgument));
}

const MemberDescription* PropertyHalf(DISPID property, MemberKind kind) {
  for (const MemberDescription& row : MembersWithDispId(property)) {
    if (row.Kind == kind) return &row;
  }
  return nullptr;
}


}  // namespace

HRESULT GetIDsOfNames(std::span<const std::u16string> names, std::span<DISPID> dispIds) {
  if (names.empty() || dispIds.size() < names.size()) return kE_INVALIDARG;
  std::ranges::fill(dispIds, kDISPID_UNKNOWN);
  const auto memberId = DispIdOfName(WideToAnsi(names[0]));
  if (!memberId) return kDISP_E_UNKNOWNNAME;
  dispIds[0] = *memberId;
  HRESULT result = kS_OK;
  const std::span<const MemberDescription> rows = MembersWithDispId(*memberId);
  for (std::size_t n = 1; n < names.size(); ++n) {
    const std::string name = WideToAnsi(names[n]);
    const std::span<const ParameterDescription> parameters = rows.front().Parameters();
    const auto found = std::ranges::find_if(
        parameters, [&](const ParameterDescription& p) { return EqualIgnoringCase(p.Name, name); });
    if (found == parameters.end()) {
      result = kDISP_E_UNKNOWNNAME;
    } else {
      dispIds[n] = DISPID(found - parameters.begin());
    }
  }
  return result;
}

HRESULT Invoke(MemberTarget& target, DISPID dispId, unsigned flags, std::span<const AutomationValue> arguments,
               AutomationValue* result, ExceptionInfo* exception, unsigned* argumentError) {
  const std::span<const MemberDescription> rows = MembersWithDispId(dispId);
  const MemberDescription* member = SelectMember(rows, flags);
  if (!member) return kDISP_E_MEMBERNOTFOUND;
  if (arguments.size() != ArgumentCount(*member)) return kDISP_E_BADPARAMCOUNT;

  std::vector<AutomationValue> coerced;
  coerced.reserve(arguments.size());
  std::size_t position = 0;
  for (const ParameterDescription& parameter : member->Parameters()) {
    if (!TakesArgument(parameter)) continue;
    ConversionResult converted = ChangeType(arguments[position], parameter.Type);
    if (Failed(converted.Result)) {
      if (argumentError) *argumentError = unsigned(position);
      return converted.Result == kDISP_E_OVERFLOW ? kDISP_E_OVERFLOW : kDISP_E_TYPEMISMATCH;
    }
    coerced.push_back(std::move(converted.Value));
    ++position;
  }

  AutomationValue value;
  const HRESULT outcome = target.InvokeMember(*member, coerced, &value);
  if (result) *result = std::move(value);
  if (outcome == kDISP_E_EXCEPTION && exception) {
    const std::optional<ErrorInfo> info = TakeThreadErrorInfo();
    *exception = info ? ExceptionInfo{info->Description, info->Source, info->Code} : ExceptionInfo{u"", u"", kE_FAIL};
  }
  return outcome;
}

HRESULT CallByIndex(MemberTarget& target, std::size_t index, std::span<const AutomationValue> arguments,
                    AutomationValue* result) {
  const std::span<const MemberDescription> members = KeshSrvPushXMembers();
  if (index >= members.size()) return kE_INVALIDARG;
  return target.InvokeMember(members[index], arguments, result);
}

HRESULT GetProperty(MemberTarget& target, DISPID property, AutomationValue& value) {
  const MemberDescription* get = PropertyHalf(property, MemberKind::PropertyGet);
  if (!get) return kDISP_E_MEMBERNOTFOUND;
  return target.InvokeMember(*get, {}, &value);
}

HRESULT PutProperty(MemberTarget& target, DISPID property, const AutomationValue& value) {
  const MemberDescription* put = PropertyHalf(property, MemberKind::PropertyPut);
  if (!put) return kDISP_E_MEMBERNOTFOUND;
  return target.InvokeMember(*put, std::span(&value, 1), nullptr);
}

}  // namespace automation
