// Identifiers of the controls the program modules host: class ids, interfaces and dispatch identifiers of
// the members and events the hosts use.
#pragma once

#include "dispatch.h"

namespace control_hosts {

namespace formulapad {

inline constexpr com::Guid clsid = com::make_guid("{CCB53520-52CB-474A-BFF8-425B83101D0A}");
inline constexpr com::Guid dispatch_iid = com::make_guid("{75759481-A97E-4DAF-93F9-06C9FDED35F7}");
inline constexpr com::Guid events_iid = com::make_guid("{ED88CB35-28E7-4517-8023-4F2EC1B06D68}");

namespace member {
inline constexpr com::DispId back_color = 1;
inline constexpr com::DispId locked = 2;
inline constexpr com::DispId eliminate_brackets = 4;
inline constexpr com::DispId use_editor = 9;
inline constexpr com::DispId paste = 11;
inline constexpr com::DispId clear = 12;
inline constexpr com::DispId create_tools_dialog = 15;
inline constexpr com::DispId destroy_tools_dialog = 16;
inline constexpr com::DispId get_mathml_text = 17;
inline constexpr com::DispId get_ovlan_text = 18;
inline constexpr com::DispId set_ovlan_text = 19;
inline constexpr com::DispId use_viewer = 20;
inline constexpr com::DispId set_operation_result = 22;
inline constexpr com::DispId get_optimal_size = 27;
inline constexpr com::DispId undo = 28;
inline constexpr com::DispId can_undo = 29;
inline constexpr com::DispId redo = 30;
inline constexpr com::DispId can_redo = 31;
inline constexpr com::DispId set_grid_data = 33;
inline constexpr com::DispId is_formula_valid = 36;
inline constexpr com::DispId set_language = 38;
inline constexpr com::DispId set_school_class = 40;
inline constexpr com::DispId get_selected_lexem_text = 41;
inline constexpr com::DispId copy_all = 43;
inline constexpr com::DispId use_transformer = 46;
inline constexpr com::DispId is_grafic_formula_valid = 47;
inline constexpr com::DispId lexem_text = 49;
inline constexpr com::DispId set_mathml_text = 51;
inline constexpr com::DispId show_aggregative_symbol = 52;
inline constexpr com::DispId check_graphic_formula_valid = 56;
}  // namespace member

namespace event {
inline constexpr com::DispId formula_changed = 1;      // ()
inline constexpr com::DispId operation_drag_drop = 2;  // (I4 vertex, BSTR source, BSTR destination)
inline constexpr com::DispId operation_l_click = 3;    // ()
inline constexpr com::DispId operation_r_click = 4;    // (I4 vertex, BSTR data)
inline constexpr com::DispId operation_dbl_click = 5;  // (I4 vertex, BSTR data)
inline constexpr com::DispId formula_transformed = 6;  // ()
inline constexpr com::DispId tools_dialog_closed = 7;  // ()
}  // namespace event

}  // namespace formulapad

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
