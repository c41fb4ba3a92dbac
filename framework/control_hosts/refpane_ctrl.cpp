/*
 * Drives the guide control through the dispatch interface kept in guide_, not through the base
 * class's GetControl(). Create makes the control and AttachDispatch takes the interface from it;
 * after that the wrappers send their calls through three local helpers for methods, property reads
 * and property writes. Results are converted by a read_ function that is given the same member
 * identifier as the call.
 */
#include "refpane_ctrl.h"

#include "control_ids.h"
#include "dispatch_call.h"

using namespace control_hosts;
namespace member = refpane::member;

namespace {

// The target is GetGuide(), so these calls depend on the interface having been taken, not just on
// the control's window being there.
com::Variant method(const CRefpaneCtrl& guide, com::DispId id,
                    std::initializer_list<com::Variant> args = {}) {
    return call_member(guide.GetGuide(), id, com::Method, args);
}
com::Variant get(const CRefpaneCtrl& guide, com::DispId id) {
    return call_member(guide.GetGuide(), id, com::PropertyGet);
}
void put(const CRefpaneCtrl& guide, com::DispId id, com::Variant value) {
    call_member(guide.GetGuide(), id, com::PropertyPut, {std::move(value)});
}

}  // namespace

bool CRefpaneCtrl::Create(com::ClassLoader& loader, wxWindow* parent, const wxRect& rect, int child_id) {
    bool created = CreateControl(loader, refpane::clsid, parent, rect, child_id);
    // Runs even after a failed creation, and its outcome is not part of the result: true means the
    // control was made, and GetGuide() tells whether an interface is held.
    AttachDispatch();
    return created;
}

void CRefpaneCtrl::AttachDispatch() { AttachInterface(refpane::dispatch_iid, guide_); }

bool CRefpaneCtrl::InitializeGuide() {
    return read_bool(method(*this, member::initialize_guide), member::initialize_guide);
}
// False is the guide's own answer; a refused call throws, so a caller has to expect both.
bool CRefpaneCtrl::InitializeGuideContent(const std::string& content) {
    return read_bool(method(*this, member::initialize_guide_content, {content}),
                     member::initialize_guide_content);
}
bool CRefpaneCtrl::FillRecomendedCommonChapter(std::uint8_t sign) {
    return read_bool(method(*this, member::fill_recomended_common_chapter, {sign}),
                     member::fill_recomended_common_chapter);
}
bool CRefpaneCtrl::ReleaseRecomendedCommonChapter() {
    return read_bool(method(*this, member::release_recomended_common_chapter),
                     member::release_recomended_common_chapter);
}

std::string CRefpaneCtrl::GetGuideDocFile() const {
    return read_text(get(*this, member::guide_doc_file), member::guide_doc_file);
}
void CRefpaneCtrl::SetGuideDocFile(const std::string& path) { put(*this, member::guide_doc_file, path); }
std::uint32_t CRefpaneCtrl::GetBackColor() const {
    return read_colour(get(*this, member::back_color), member::back_color);
}
void CRefpaneCtrl::SetBackColor(std::uint32_t colour) { put(*this, member::back_color, colour); }
std::uint32_t CRefpaneCtrl::GetForeColor() const {
    return read_colour(get(*this, member::fore_color), member::fore_color);
}
void CRefpaneCtrl::SetForeColor(std::uint32_t colour) { put(*this, member::fore_color, colour); }
// The guide's switches are bytes, not variant booleans, so they travel without to_variant_bool and
// are read with read_byte. The value is neither checked nor reduced to 0 or 1: writing 2 sends 2.
std::uint8_t CRefpaneCtrl::GetSendExtendedInformation() const {
    return read_byte(get(*this, member::send_extended_information), member::send_extended_information);
}
void CRefpaneCtrl::SetSendExtendedInformation(std::uint8_t send) {
    put(*this, member::send_extended_information, send);
}
std::uint8_t CRefpaneCtrl::GetShowExtendedTransformations() const {
    return read_byte(get(*this, member::show_extended_transformations),
                     member::show_extended_transformations);
}
void CRefpaneCtrl::SetShowExtendedTransformations(std::uint8_t show) {
    put(*this, member::show_extended_transformations, show);
}
// Shares its name with the editor wrapper's GetLocked, but yields a byte here where that one
// yields a bool.
std::uint8_t CRefpaneCtrl::GetLocked() const { return read_byte(get(*this, member::locked), member::locked); }
void CRefpaneCtrl::SetLocked(std::uint8_t locked) { put(*this, member::locked, locked); }
std::uint8_t CRefpaneCtrl::GetShowRecomendedChapter() const {
    return read_byte(get(*this, member::show_recomended_chapter), member::show_recomended_chapter);
}
void CRefpaneCtrl::SetShowRecomendedChapter(std::uint8_t show) {
    put(*this, member::show_recomended_chapter, show);
}
