// Identifiers of the test control, shared by the control and its tests.
#pragma once

#include "guid.h"

namespace swatch {

inline constexpr com::Guid clsid = com::make_guid("{7A41C0D2-6E3B-4B58-A1F9-03C5D7E9B246}");
inline constexpr com::Guid dispatch_iid = com::make_guid("{7A41C0D3-6E3B-4B58-A1F9-03C5D7E9B246}");
inline constexpr const char* prog_id = "ComTest.Swatch.1";

}  // namespace swatch
