// The identifiers hosts bind the formula editor control by: its classes, interfaces and dispatch ids.
#pragma once

#include "dispatch.h"
#include "guid.h"

namespace formulapad::ids {

inline constexpr char kLibraryName[] = "Formulapad";
// The class entry in formulapad_object.cpp carries this name together with the unversioned one
// below, so both lead to the same class id.
inline constexpr char kProgId[] = "FORMULAPAD.FormulapadCtrl.1";
inline constexpr char kIndependentProgId[] = "FORMULAPAD.FormulapadCtrl";
// A host built against the control stores these ids by value, so a changed digit leaves it unable
// to find the class or its interfaces. The class entry publishes this one along with the dispatch
// and events ids.
inline constexpr com::Guid kClsid = com::make_guid("{CCB53520-52CB-474A-BFF8-425B83101D0A}");
inline constexpr com::Guid kDispatchIid = com::make_guid("{75759481-A97E-4DAF-93F9-06C9FDED35F7}");
inline constexpr com::Guid kEventsIid = com::make_guid("{ED88CB35-28E7-4517-8023-4F2EC1B06D68}");

inline constexpr char kPropPageProgId[] = "FORMULAPAD.FormulapadPropPage.1";
inline constexpr com::Guid kPropPageClsid = com::make_guid("{68671DCB-BEF6-4375-A2F0-0C395C98ECDC}");

namespace member {
// A client that bound early calls by number and not by name, so a number keeps its member for good
// and a new member takes an unused one. The formulapad_members table ties the numbers to code.
inline constexpr com::DispId BackColor = 1;
inline constexpr com::DispId Locked = 2;
inline constexpr com::DispId ScrollingLocked = 3;
inline constexpr com::DispId EliminateBrackets = 4;
inline constexpr com::DispId GetLexemText = 5;
inline constexpr com::DispId SetLexemText = 6;
inline constexpr com::DispId GetState = 7;
inline constexpr com::DispId SetState = 8;
inline constexpr com::DispId UseEditor = 9;
inline constexpr com::DispId Copy = 10;
inline constexpr com::DispId Paste = 11;
inline constexpr com::DispId Clear = 12;
inline constexpr com::DispId DeleteSelection = 13;
inline constexpr com::DispId Cut = 14;
inline constexpr com::DispId CreateToolsDialog = 15;
inline constexpr com::DispId DestroyToolsDialog = 16;
inline constexpr com::DispId GetMathMLText = 17;
inline constexpr com::DispId GetOvlanText = 18;
inline constexpr com::DispId SetOvlanText = 19;
inline constexpr com::DispId UseViewer = 20;
// The numbering steps from 20 to 22; 21 is assigned to no member here.
inline constexpr com::DispId SetOperationResult = 22;
inline constexpr com::DispId SetDefultFontSize = 23;
inline constexpr com::DispId GetDefaulFontWidth = 24;
inline constexpr com::DispId GetDefaultFontHeight = 25;
inline constexpr com::DispId SetTopLeftPosition = 26;
inline constexpr com::DispId GetOptimalSize = 27;
inline constexpr com::DispId Undo = 28;
inline constexpr com::DispId CanUndo = 29;
inline constexpr com::DispId Redo = 30;
inline constexpr com::DispId CanRedo = 31;
inline constexpr com::DispId AddLexem = 32;
inline constexpr com::DispId SetGridData = 33;
inline constexpr com::DispId AddTool = 34;
inline constexpr com::DispId AddToolsGroup = 35;
inline constexpr com::DispId IsFormulaValid = 36;
inline constexpr com::DispId RemoveAllTools = 37;
inline constexpr com::DispId SetLanguge = 38;
inline constexpr com::DispId GetLanguage = 39;
inline constexpr com::DispId SetSchoolClass = 40;
inline constexpr com::DispId GetSelectedLexemText = 41;
inline constexpr com::DispId GetValidOvlanText = 42;
inline constexpr com::DispId CopyAll = 43;
inline constexpr com::DispId CutAll = 44;
inline constexpr com::DispId PasteAll = 45;
inline constexpr com::DispId UseTransformer = 46;
// 47 and 56 are two ids for one facade method, CheckGraphicFormulaValid, so a change to that
// method reaches callers of both.
inline constexpr com::DispId IsGraficFormulaValid = 47;
inline constexpr com::DispId SetLexemOperationResult = 48;
// The same text and mode as the method pairs 5 and 6, 7 and 8, offered as properties: here one id
// serves both reading and writing.
inline constexpr com::DispId LexemText = 49;
inline constexpr com::DispId State = 50;
inline constexpr com::DispId SetMathMLText = 51;
inline constexpr com::DispId ShowAggregativeSymbol = 52;
inline constexpr com::DispId ColorAggregativeSymbol = 53;
inline constexpr com::DispId GetOptimalHeight = 54;
inline constexpr com::DispId GetOptimalWidth = 55;
inline constexpr com::DispId CheckGraphicFormulaValid = 56;
}  // namespace member

namespace event {
// Events are numbered apart from members: 1 is FormulaChanged on the events interface but
// BackColor on the dispatch interface. The argument types that go with these numbers stand in
// formulapad_events.
inline constexpr com::DispId FormulaChanged = 1;
inline constexpr com::DispId OperationDragDrop = 2;
inline constexpr com::DispId OperationLClick = 3;
inline constexpr com::DispId OperationRClick = 4;
inline constexpr com::DispId OperationDblClick = 5;
inline constexpr com::DispId FormulaTransformed = 6;
inline constexpr com::DispId ToolsDialogClosed = 7;
}  // namespace event

}  // namespace formulapad::ids
