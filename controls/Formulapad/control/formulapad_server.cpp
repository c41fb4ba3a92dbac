// The library's entry points: the control's class and its property page.
#include "formulapad_object.h"
#include "formulapad_prop_page.h"
#include "server.h"

namespace {
const com::ClassInfo* const server_classes[] = {&formulapad::FormulapadObject::class_info,
                                                &formulapad::CFormulapadPropPage::class_info};
}

COM_SERVER_ENTRY_POINTS(server_classes)
