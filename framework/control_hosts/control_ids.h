// Identifiers of the guide and number-axis controls the program modules host: class ids, interfaces and
// dispatch identifiers of the members and events the hosts use. The formula editor control publishes its own
// (formulapad_ids.h).
#pragma once

#include "dispatch.h"

namespace control_hosts {

namespace refpane {

inline constexpr com::Guid clsid = com::make_guid("{6CC565EE-9AD5-4318-BB55-6C3F60EB3FBE}");
inline constexpr com::Guid dispatch_iid = com::make_guid("{8DAB33E4-CC3A-4348-A8C2-CCB36F5294FA}");
inline constexpr com::Guid events_iid = com::make_guid("{A5B14471-A002-4339-9961-8435BC95BE36}");

namespace member {
inline constexpr com::DispId initialize_guide = 7;
inline constexpr com::DispId initialize_guide_content = 8;
inline constexpr com::DispId fill_recomended_common_chapter = 9;
inline constexpr com::DispId release_recomended_common_chapter = 11;
inline constexpr com::DispId guide_doc_file = 12;
inline constexpr com::DispId back_color = com::dispid::back_color;
inline constexpr com::DispId fore_color = com::dispid::fore_color;
inline constexpr com::DispId send_extended_information = 15;
inline constexpr com::DispId show_extended_transformations = 16;
inline constexpr com::DispId locked = 17;
inline constexpr com::DispId show_recomended_chapter = 18;
}  // namespace member

namespace event {
// (UI4 ovlanFunction, BSTR action, BSTR additionalParams)
inline constexpr com::DispId applying_transformation = 1;
// (UI4 ovlanFunction, UI1 trType, BSTR action, BOOL needDialog, BOOL needAllExpression,
//  BOOL multyFormulaChoice, UI1 formulaIndex, BSTR additionalParams)
inline constexpr com::DispId applying_transformation_ext = 2;
}  // namespace event

}  // namespace refpane

namespace number_axis {

inline constexpr com::Guid clsid = com::make_guid("{DE962BB1-4B92-4D18-B5AF-523E0499F24A}");
// A dual interface: its members are reached by dispatch as well.
inline constexpr com::Guid interface_iid = com::make_guid("{7EC61B9F-6BE6-4C26-8BE9-E307041A0C5D}");

}  // namespace number_axis

}  // namespace control_hosts
