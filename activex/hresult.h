#pragma once
// The COM result codes, DISPIDs and flag values the automation layer speaks, as constants of
// our own: the names are the COM names with a k prefix, so this header never meets the
// macros of the Windows headers.
#include <cstdint>

namespace automation {

using HRESULT = std::int32_t;
using DISPID = std::int32_t;

inline constexpr HRESULT kS_OK = 0;
inline constexpr HRESULT kS_FALSE = 1;
inline constexpr HRESULT kE_NOTIMPL = static_cast<HRESULT>(0x80004001u);
inline constexpr HRESULT kE_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT kE_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT kE_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT kE_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT kE_INVALIDARG = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT kDISP_E_UNKNOWNINTERFACE = static_cast<HRESULT>(0x80020001u);
inline constexpr HRESULT kDISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
inline constexpr HRESULT kDISP_E_PARAMNOTFOUND = static_cast<HRESULT>(0x80020004u);
inline constexpr HRESULT kDISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
inline constexpr HRESULT kDISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006u);
inline constexpr HRESULT kDISP_E_BADVARTYPE = static_cast<HRESULT>(0x80020008u);
inline constexpr HRESULT kDISP_E_EXCEPTION = static_cast<HRESULT>(0x80020009u);
inline constexpr HRESULT kDISP_E_OVERFLOW = static_cast<HRESULT>(0x8002000Au);
inline constexpr HRESULT kDISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);
inline constexpr HRESULT kCLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
inline constexpr HRESULT kCLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);
inline constexpr HRESULT kCONNECT_E_NOCONNECTION = static_cast<HRESULT>(0x80040200u);
inline constexpr HRESULT kCONNECT_E_ADVISELIMIT = static_cast<HRESULT>(0x80040201u);
inline constexpr HRESULT kSTG_E_READFAULT = static_cast<HRESULT>(0x8003001Eu);
inline constexpr HRESULT kSTG_E_FILENOTFOUND = static_cast<HRESULT>(0x80030002u);
inline constexpr HRESULT kE_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);
// HRESULT_FROM_WIN32 of the Windows error numbers the system's failures stand for.
inline constexpr HRESULT kHRESULT_ERROR_WRITE_FAULT = static_cast<HRESULT>(0x8007001Du);
inline constexpr HRESULT kHRESULT_ERROR_READ_FAULT = static_cast<HRESULT>(0x8007001Eu);
inline constexpr HRESULT kHRESULT_ERROR_CANNOT_MAKE = static_cast<HRESULT>(0x80070052u);
inline constexpr HRESULT kHRESULT_WSAENOTCONN = static_cast<HRESULT>(0x80072749u);
inline constexpr HRESULT kHRESULT_WSAECONNREFUSED = static_cast<HRESULT>(0x8007274Du);

constexpr bool Succeeded(HRESULT result) { return result >= 0; }
constexpr bool Failed(HRESULT result) { return result < 0; }

// VARIANT_BOOL values.
inline constexpr std::int16_t kVARIANT_TRUE = -1;
inline constexpr std::int16_t kVARIANT_FALSE = 0;

// IDispatch::Invoke flags.
inline constexpr unsigned kDISPATCH_METHOD = 1;
inline constexpr unsigned kDISPATCH_PROPERTYGET = 2;
inline constexpr unsigned kDISPATCH_PROPERTYPUT = 4;

// Standard DISPIDs.
inline constexpr DISPID kDISPID_UNKNOWN = -1;
inline constexpr DISPID kDISPID_ENABLED = -514;
inline constexpr DISPID kDISPID_AMBIENT_BACKCOLOR = -701;
inline constexpr DISPID kDISPID_AMBIENT_FONT = -703;
inline constexpr DISPID kDISPID_AMBIENT_FORECOLOR = -704;
// OnAmbientPropertyChange's "every ambient property changed".
inline constexpr DISPID kDISPID_AMBIENT_ALL = 0;

// IObjectSafety option bits.
inline constexpr std::uint32_t kINTERFACESAFE_FOR_UNTRUSTED_CALLER = 1;
inline constexpr std::uint32_t kINTERFACESAFE_FOR_UNTRUSTED_DATA = 2;

}  // namespace automation
