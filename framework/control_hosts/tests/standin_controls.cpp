// Test controls in place of the formula editor, the guide and the number axis: each answers its control's
// class id and interface (another interface when built with STANDIN_WRONG_INTERFACE), fires the events a
// test asks for, and records every other call in a journal, answering it with a fixed value per member.
#include <wx/window.h>

#include <map>
#include <string>
#include <vector>

#include "control_ids.h"
#include "formulapad_ids.h"
#include "inplace_control.h"
#include "inplace_window.h"
#include "object.h"
#include "server.h"
#include "standin_ids.h"

namespace refpane = control_hosts::refpane;
namespace number_axis = control_hosts::number_axis;

namespace {

#ifdef STANDIN_WRONG_INTERFACE
// In this build the classes keep their class ids, so creation works as usual, but they report this
// id as their dispatch interface. A wrapper that asks for the interface it expects then gets none.
constexpr com::Guid kOtherInterface = com::make_guid("{0B1A3C5E-7D9F-4E21-8A6B-C4D2E0F19A37}");
constexpr com::Guid interface_of(const com::Guid&) { return kOtherInterface; }
#else
// The normal build passes the id through unchanged. Both variants are constexpr functions of the
// same form, so the class tables below need no conditions of their own.
constexpr com::Guid interface_of(const com::Guid& iid) { return iid; }
#endif

// Writes one argument as its type name and value, such as UI1 3 or BSTR "x". A by-reference
// argument is followed to its target and marked with "&". The expected texts in the tests depend
// on this exact format.
std::string describe(const com::Variant& value) {
    const com::Variant& v = value.is_ref() ? value.target() : value;
    std::string text = value.is_ref() ? "&" : "";
    text += com::type_name(v.type());
    // Prints the stored number and not true or false, so VARIANT_TRUE becomes "BOOL -1". A wrapper
    // that passed 1 for true would be noticed.
    if (auto* x = v.as<com::VariantBool>()) return text + " " + std::to_string(x->value);
    if (auto* x = v.as<std::int32_t>()) return text + " " + std::to_string(*x);
    if (auto* x = v.as<std::uint32_t>()) return text + " " + std::to_string(*x);
    if (auto* x = v.as<std::uint8_t>()) return text + " " + std::to_string(*x);
    if (auto* x = v.as<std::string>()) return text + " \"" + *x + "\"";
    // Types without a case above give their name alone, as an empty by-reference argument does
    // with "&EMPTY".
    return text;
}

// What a member answers: its result, and the values its by-reference arguments get.
struct Answer {
    // Not explicit, so a table entry can be written as a bare value in braces. Most members have
    // no by-reference results and leave out_values at its default.
    Answer(com::Variant answer, std::vector<com::Variant> out_values = {})
        : result(std::move(answer)), outs(std::move(out_values)) {}
    com::Variant result;
    // Matched to the arguments by position: the first value goes to the first argument.
    std::vector<com::Variant> outs;
};

// One template for all three controls. Kind makes them separate classes, each with its own
// class_info and answers(), while the journal, the refusals and the window code are shared.
template <int Kind>
class StandIn final : public com::DispatchObject<StandIn<Kind>, com::IDispatch, com::IInPlaceControl> {
  public:
    static const com::ClassInfo class_info;
    static const std::map<com::DispId, Answer>& answers();

    com::HRESULT Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args,
                        com::Variant* result, com::ExceptionInfo* error) override {
        // Firing an event runs receiver code, which may release the last outside reference to this
        // object. This extra reference keeps it alive until Invoke returns.
        com::ComPtr<com::IDispatch> keep_alive(this);
        // Cleared first, so the paths that return without an answer leave an empty value and not
        // what the caller had there before.
        if (result != nullptr) *result = com::Variant();
        // The three requests meant for tests are handled before the journal is written, so they
        // leave no trace in the text that a test compares.
        if (id == standin::fire_event) return Fire(args);
        if (id == standin::journal && kind == com::PropertyGet) {
            if (result != nullptr) *result = com::Variant(journal_);
            // Reading empties the journal, so a test sees the calls made since the last reading
            // and need not subtract earlier ones.
            journal_.clear();
            return com::S_OK;
        }
        if (id == standin::refuse_calls && kind == com::PropertyPut && args.size() == 1) {
            // A value that is not a BOOL switches refusing off, as false does. A put with a number
            // of arguments other than one does not get here and is recorded like an ordinary call.
            refuse_ = args[0].as<com::VariantBool>() != nullptr && args[0].as<com::VariantBool>()->value != 0;
            return com::S_OK;
        }
        journal_ += std::to_string(id) + (kind == com::Method        ? " M"
                                          : kind == com::PropertyGet ? " G"
                                                                     : " P");
        // The arguments are described before the answers are written into them below. That is why
        // GetOptimalSize is recorded with "&EMPTY &EMPTY" and not with 120 and 45.
        for (const com::Variant& arg : args) journal_ += " " + describe(arg);
        journal_ += "\n";
        // Comes after the recording, so a refused call is still in the journal. It returns before
        // the answers are looked up, which leaves by-reference arguments as the caller sent them.
        if (refuse_) {
            if (error != nullptr)
                *error = {com::E_FAIL, standin::refusal, "StandIn", class_info.dispatch_iid};
            return com::DISP_E_EXCEPTION;
        }
        auto answer = answers().find(id);
        // A member without a table entry succeeds with an empty result. This suits members such as
        // Clear that give nothing back, but a new member that returns a value needs an entry.
        if (answer == answers().end()) return com::S_OK;
        // A property's get and put share one id and so one entry. The check on kind keeps a put
        // from handing back the value meant for the get.
        if (result != nullptr && kind != com::PropertyPut) *result = answer->second.result;
        // Stops at the shorter of the two lists, and passes over arguments that were not sent by
        // reference, as there is nowhere to write to.
        for (std::size_t i = 0; i < answer->second.outs.size() && i < args.size(); ++i)
            if (args[i].is_ref()) args[i].target() = answer->second.outs[i];
        return com::S_OK;
    }

    com::HRESULT Activate(wxWindow* parent, const wxRect& rect, int id) override {
        // A second activation is refused while a window exists, so the first one is not replaced
        // and lost. Deactivate has to come in between.
        if (window_.get() != nullptr || parent == nullptr) return com::E_UNEXPECTED;
        // wxWidgets deletes child windows along with their parent, so this window can disappear
        // before the control does.
        window_.attach(new wxWindow(parent, id, rect.GetPosition(), rect.GetSize()));
        return com::S_OK;
    }
    com::HRESULT Move(const wxRect& rect) override { return window_.move(rect); }
    com::HRESULT Deactivate() override {
        window_.destroy();
        return com::S_OK;
    }
    wxWindow* Window() override { return window_.get(); }

  private:
    // The first argument is the event's id as an I4 and the rest are the event's own. For
    // ApplyingTransformationExt that is nine values in, the id and eight arguments. An id of
    // another type is refused with DISP_E_TYPEMISMATCH.
    com::HRESULT Fire(std::span<com::Variant> args) {
        if (args.empty() || args[0].as<std::int32_t>() == nullptr) return com::DISP_E_TYPEMISMATCH;
        com::DispId event = *args[0].as<std::int32_t>();
        auto a = args.subspan(1);
        // The span has to be spelled out argument by argument, so there is a case for each count
        // used in the event tables: 0, 2, 3 and 8. An event with another count needs a new case
        // here, or it ends in DISP_E_BADPARAMCOUNT.
        switch (a.size()) {
            case 0:
                // The this-> is required: fire comes from a base class that depends on Kind, and
                // the compiler does not look there for a plain name.
                return this->fire(event);
            case 2:
                return this->fire(event, a[0], a[1]);
            case 3:
                return this->fire(event, a[0], a[1], a[2]);
            case 8:
                return this->fire(event, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
            default:
                return com::DISP_E_BADPARAMCOUNT;
        }
    }

    com::InPlaceWindow window_;
    std::string journal_;
    bool refuse_ = false;
};

enum { kFormula, kGuide, kAxis };

// Declares the argument types of each event. The tests send values of exactly these types, so a
// change here has to be made in their fire calls too.
const com::EventInfo formula_events[] = {
    com::event<>(formulapad::ids::event::FormulaChanged, "FormulaChanged"),
    com::event<std::int32_t, std::string, std::string>(formulapad::ids::event::OperationDragDrop,
                                                       "OperationDragDrop"),
    com::event<>(formulapad::ids::event::OperationLClick, "OperationLClick"),
    com::event<std::int32_t, std::string>(formulapad::ids::event::OperationRClick, "OperationRClick"),
    com::event<std::int32_t, std::string>(formulapad::ids::event::OperationDblClick, "OperationDblClick"),
    com::event<>(formulapad::ids::event::FormulaTransformed, "FormulaTransformed"),
    com::event<>(formulapad::ids::event::ToolsDialogClosed, "ToolsDialogClosed"),
};

const com::EventInfo guide_events[] = {
    com::event<std::uint32_t, std::string, std::string>(refpane::event::applying_transformation,
                                                        "ApplyingTransformation"),
    com::event<std::uint32_t, std::uint8_t, std::string, com::VariantBool, com::VariantBool, com::VariantBool,
               std::uint8_t, std::string>(refpane::event::applying_transformation_ext,
                                          "ApplyingTransformationExt"),
};

// The specialisations of answers() stand before the class tables because create_object there needs
// the whole class, including Invoke, which calls answers(). A specialisation has to be declared
// before such a use.
template <>
const std::map<com::DispId, Answer>& StandIn<kFormula>::answers() {
    using namespace formulapad::ids::member;
    // Built once, at the first call, and shared by all objects of the class. Numbers are given
    // with their exact type, because the type travels with the value: the colour is a
    // std::uint32_t and the validity results are std::int32_t.
    static const std::map<com::DispId, Answer> table = {
        {BackColor, {std::uint32_t{0x00C0FFEE}}},
        {Locked, {com::VARIANT_TRUE}},
        {EliminateBrackets, {com::VARIANT_TRUE}},
        {ShowAggregativeSymbol, {com::VARIANT_TRUE}},
        {Paste, {com::VARIANT_TRUE}},
        {CopyAll, {com::VARIANT_TRUE}},
        {CreateToolsDialog, {com::VARIANT_TRUE}},
        {UseTransformer, {com::VARIANT_TRUE}},
        {GetMathMLText, {"<math><mi>x</mi></math>"}},
        {GetOvlanText, {"x +! 1"}},
        {SetOvlanText, {com::VARIANT_TRUE}},
        {SetMathMLText, {com::VARIANT_TRUE}},
        {LexemText, {"x+1"}},
        {GetSelectedLexemText, {com::VARIANT_TRUE, {com::Variant("x")}}},
        {GetOptimalSize, {{}, {std::int32_t{120}, std::int32_t{45}}}},
        {Undo, {com::VARIANT_TRUE}},
        {CanUndo, {com::VARIANT_TRUE}},
        {Redo, {com::VARIANT_TRUE}},
        {CanRedo, {com::VARIANT_TRUE}},
        {IsFormulaValid, {com::VARIANT_TRUE}},
        {SetSchoolClass, {com::VARIANT_TRUE}},
        {IsGraficFormulaValid, {std::int32_t{3}}},
        {CheckGraphicFormulaValid, {std::int32_t{5}}},
    };
    return table;
}

template <>
const std::map<com::DispId, Answer>& StandIn<kGuide>::answers() {
    using namespace refpane::member;
    // The methods answer with a BOOL, but the four switches from send_extended_information on
    // answer with a byte. The tests rely on the difference: they expect "true" for the first and
    // "1" for the second.
    static const std::map<com::DispId, Answer> table = {
        {initialize_guide, {com::VARIANT_TRUE}},
        {initialize_guide_content, {com::VARIANT_TRUE}},
        {fill_recomended_common_chapter, {com::VARIANT_TRUE}},
        {release_recomended_common_chapter, {com::VARIANT_TRUE}},
        {guide_doc_file, {"guide.xml"}},
        {back_color, {std::uint32_t{0x00102030}}},
        {fore_color, {std::uint32_t{0x00405060}}},
        {send_extended_information, {std::uint8_t{1}}},
        {show_extended_transformations, {std::uint8_t{1}}},
        {locked, {std::uint8_t{1}}},
        {show_recomended_chapter, {std::uint8_t{1}}},
    };
    return table;
}

template <>
const std::map<com::DispId, Answer>& StandIn<kAxis>::answers() {
    // Empty, so calls on the axis are recorded and succeed with no result.
    static const std::map<com::DispId, Answer> table;
    return table;
}

}  // namespace

template <>
const com::ClassInfo StandIn<kFormula>::class_info = {
    .clsid = formulapad::ids::kClsid,
    .prog_id = "StandIn.Formulapad.1",
    .version_independent_prog_id = "StandIn.Formulapad",
    .description = "Formula editor stand-in",
    .dispatch_iid = interface_of(formulapad::ids::kDispatchIid),
    .members = {},
    .events_iid = formulapad::ids::kEventsIid,
    .events = formula_events,
    .create = &com::create_object<StandIn<kFormula>>,
};

template <>
const com::ClassInfo StandIn<kGuide>::class_info = {
    .clsid = refpane::clsid,
    .prog_id = "StandIn.Refpane.1",
    .version_independent_prog_id = "StandIn.Refpane",
    .description = "Guide stand-in",
    .dispatch_iid = interface_of(refpane::dispatch_iid),
    .members = {},
    .events_iid = refpane::events_iid,
    .events = guide_events,
    .create = &com::create_object<StandIn<kGuide>>,
};

// The axis declares no events, so its events interface is left at the default value.
template <>
const com::ClassInfo StandIn<kAxis>::class_info = {
    .clsid = number_axis::clsid,
    .prog_id = "StandIn.NumberAxis.1",
    .version_independent_prog_id = "StandIn.NumberAxis",
    .description = "Number axis stand-in",
    .dispatch_iid = interface_of(number_axis::interface_iid),
    .members = {},
    .events_iid = {},
    .events = {},
    .create = &com::create_object<StandIn<kAxis>>,
};

namespace {
const com::ClassInfo* const server_classes[] = {&StandIn<kFormula>::class_info, &StandIn<kGuide>::class_info,
                                                &StandIn<kAxis>::class_info};
}

// Placed outside the unnamed namespace, because names in there are not visible outside this
// module's source and entry points have to be.
COM_SERVER_ENTRY_POINTS(server_classes)
