#include "activex/hresult_text.h"

#include <cstdio>
#include <utility>

#include "activex/wide_text.h"

namespace automation {

namespace {

constexpr std::pair<HRESULT, const char*> kNames[] = {
    {kS_OK, "S_OK"},
    {kS_FALSE, "S_FALSE"},
    {kE_NOTIMPL, "E_NOTIMPL"},
    {kE_NOINTERFACE, "E_NOINTERFACE"},
    {kE_POINTER, "E_POINTER"},
    {kE_FAIL, "E_FAIL"},
    {kE_OUTOFMEMORY, "E_OUTOFMEMORY"},
    {kE_INVALIDARG, "E_INVALIDARG"},
    {kDISP_E_UNKNOWNINTERFACE, "DISP_E_UNKNOWNINTERFACE"},
    {kDISP_E_MEMBERNOTFOUND, "DISP_E_MEMBERNOTFOUND"},
    {kDISP_E_PARAMNOTFOUND, "DISP_E_PARAMNOTFOUND"},
    {kDISP_E_TYPEMISMATCH, "DISP_E_TYPEMISMATCH"},
    {kDISP_E_UNKNOWNNAME, "DISP_E_UNKNOWNNAME"},
    {kDISP_E_BADVARTYPE, "DISP_E_BADVARTYPE"},
    {kDISP_E_EXCEPTION, "DISP_E_EXCEPTION"},
    {kDISP_E_OVERFLOW, "DISP_E_OVERFLOW"},
    {kDISP_E_BADPARAMCOUNT, "DISP_E_BADPARAMCOUNT"},
    {kCLASS_E_NOAGGREGATION, "CLASS_E_NOAGGREGATION"},
    {kCLASS_E_CLASSNOTAVAILABLE, "CLASS_E_CLASSNOTAVAILABLE"},
    {kCONNECT_E_NOCONNECTION, "CONNECT_E_NOCONNECTION"},
    {kCONNECT_E_ADVISELIMIT, "CONNECT_E_ADVISELIMIT"},
    {kSTG_E_READFAULT, "STG_E_READFAULT"},
    {kSTG_E_FILENOTFOUND, "STG_E_FILENOTFOUND"},
    {kE_ACCESSDENIED, "E_ACCESSDENIED"},
    {kHRESULT_ERROR_WRITE_FAULT, "ERROR_WRITE_FAULT"},
    {kHRESULT_ERROR_READ_FAULT, "ERROR_READ_FAULT"},
    {kHRESULT_ERROR_CANNOT_MAKE, "ERROR_CANNOT_MAKE"},
    {kHRESULT_WSAENOTCONN, "WSAENOTCONN"},
    {kHRESULT_WSAECONNREFUSED, "WSAECONNREFUSED"},
};

}  // namespace

std::string HResultText(HRESULT result) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", unsigned(result));
  for (const auto& [value, name] : kNames) {
    if (value == result) return std::string(code) + " " + name;
  }
  return code;
}

std::string DescribeFailure(HRESULT result, const ExceptionInfo& exception) {
  std::string text = HResultText(result);
  if (result == kDISP_E_EXCEPTION && !exception.Description.empty()) text += ": " + WideToUtf8(exception.Description);
  return text;
}

}  // namespace automation
