// Identifiers of the test server's class, shared by the server and its tests.
#pragma once

#include "dispatch.h"

namespace gauge {

inline constexpr com::Guid clsid = com::make_guid("{5C0E2A61-3B1D-4F7A-9E42-8D6B1F0C7A10}");
inline constexpr com::Guid dispatch_iid = com::make_guid("{5C0E2A62-3B1D-4F7A-9E42-8D6B1F0C7A10}");
inline constexpr com::Guid events_iid = com::make_guid("{5C0E2A63-3B1D-4F7A-9E42-8D6B1F0C7A10}");
inline constexpr const char* prog_id = "ComTest.Gauge.1";
inline constexpr const char* independent_prog_id = "ComTest.Gauge";
inline constexpr const char* refusal = "Active Task must be a member of Tasks collection!";

namespace member {
inline constexpr com::DispId value = 1;       // I4 property
inline constexpr com::DispId label = 2;       // BSTR property
inline constexpr com::DispId use_limit = 3;   // BOOL property: only VARIANT_TRUE sets it
inline constexpr com::DispId ratio = 4;       // R8 property
inline constexpr com::DispId window = 5;      // handle property
inline constexpr com::DispId get_size = 6;    // (I4* cx, I4* cy)
inline constexpr com::DispId add = 7;         // (I4 a, I4 b) -> I4
inline constexpr com::DispId attach = 8;      // (IDispatch* item)
inline constexpr com::DispId set_active = 9;  // (IDispatch* item), refused for a non-member
inline constexpr com::DispId notify = 10;     // (I4 n): fires Changed(n)
inline constexpr com::DispId press_key =
    11;                                    // (I2 key) -> I2: fires KeyPress(&key), returns the key after it
inline constexpr com::DispId active = 12;  // IDispatch property, read only
inline constexpr com::DispId pick = 13;    // fires Picked(self, null)
}  // namespace member

namespace event {
inline constexpr com::DispId changed = 1;    // (I4)
inline constexpr com::DispId picked = 2;     // (IDispatch* selected, IDispatch* previous)
inline constexpr com::DispId key_press = 3;  // (I2* key)
}  // namespace event

}  // namespace gauge
