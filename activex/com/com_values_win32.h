#pragma once
// Crossing between COM's own types and the automation core's: GUIDs, BSTRs, VARIANTs, and
// the error information a failed member leaves on the thread.
#include <windows.h>
#include <oaidl.h>

#include <string>
#include <string_view>

#include "activex/automation_value.h"
#include "activex/guid.h"

namespace pushcam_com {

GUID ToGuid(const automation::Guid& guid);
automation::Guid FromGuid(REFGUID guid);

std::u16string FromBstr(BSTR text);
BSTR ToBstr(std::u16string_view text);
std::wstring ToWide(std::string_view ascii);

// A null BSTR stays the null BSTR; types the core lacks give false.
bool FromVariant(const VARIANT& variant, automation::AutomationValue& value);
// variant must be cleared (VT_EMPTY) on entry.
HRESULT ToVariant(const automation::AutomationValue& value, VARIANT* variant);

// The core's error information of a failed member becomes the thread's COM error object,
// which ISupportErrorInfo tells callers to look for.
void PublishErrorInfo();

}  // namespace pushcam_com
