// A small server library for the tests: one class with a member of every kind the dispatch layer carries.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "gauge_ids.h"
#include "object.h"
#include "server.h"

namespace {

// The object under test. Property methods only store and return fields, while the other methods
// work on those fields or fire events. Out parameters are written before S_OK is returned. The
// dispids that reach these methods are set in gauge_members below, not here.
class Gauge final : public com::DispatchObject<Gauge> {
  public:
    static const com::ClassInfo class_info;

    com::HRESULT get_Value(std::int32_t* value) { return *value = value_, com::S_OK; }
    com::HRESULT put_Value(std::int32_t value) { return value_ = value, com::S_OK; }
    com::HRESULT get_Label(std::string* label) { return *label = label_, com::S_OK; }
    com::HRESULT put_Label(const std::string& label) { return label_ = label, com::S_OK; }
    com::HRESULT get_UseLimit(com::VariantBool* flag) {
        return *flag = use_limit_ ? com::VARIANT_TRUE : com::VARIANT_FALSE, com::S_OK;
    }
    // Compares with -1 instead of testing for non-zero, so a raw 1 clears the flag and reads back
    // as VARIANT_FALSE.
    com::HRESULT put_UseLimit(com::VariantBool flag) {
        return use_limit_ = flag == com::VARIANT_TRUE, com::S_OK;
    }
    com::HRESULT get_Ratio(double* ratio) { return *ratio = ratio_, com::S_OK; }
    com::HRESULT put_Ratio(double ratio) { return ratio_ = ratio, com::S_OK; }
    com::HRESULT get_Window(com::Handle* window) { return *window = window_, com::S_OK; }
    com::HRESULT put_Window(com::Handle window) { return window_ = window, com::S_OK; }
    com::HRESULT get_Active(com::IDispatch** item) {
        *item = active_;
        // The caller receives a reference it must release, and active_ has none of its own to give
        // away.
        if (active_ != nullptr) active_->AddRef();
        return com::S_OK;
    }

    // Both sizes follow value_, so a test chooses them by putting Value first.
    com::HRESULT GetSize(std::int32_t* width, std::int32_t* height) {
        *width = value_ * 2;
        *height = value_ * 3;
        return com::S_OK;
    }
    com::HRESULT Add(std::int32_t a, std::int32_t b, std::int32_t* sum) { return *sum = a + b, com::S_OK; }
    com::HRESULT Attach(com::IDispatch* item) {
        if (item == nullptr) return raise_error("New Task must not be NULL pointer!");
        // The list takes its own reference. An item attached twice is held twice.
        items_.emplace_back(item);
        return com::S_OK;
    }
    com::HRESULT SetActive(com::IDispatch* item) {
        if (item == nullptr) return raise_error("Active Task must not be NULL pointer!");
        // Compares object identity, not pointer values, since one object may be reached through
        // different interface pointers.
        auto member = std::find_if(items_.begin(), items_.end(),
                                   [item](const auto& held) { return com::same_object(held.get(), item); });
        if (member == items_.end()) return raise_error(gauge::refusal);
        // Keeps the pointer held in items_, not the one passed in. It stays valid because no
        // method removes an item, and growth of the vector moves the ComPtrs but not the objects
        // they point to.
        active_ = member->get();
        return com::S_OK;
    }
    com::HRESULT Notify(std::int32_t n) { return fire(gauge::event::changed, n); }
    // The casts give both arguments the IDispatch* type that gauge_events declares for Picked; a
    // bare nullptr would have a type of its own.
    com::HRESULT Pick() {
        return fire(gauge::event::picked, static_cast<com::IDispatch*>(this),
                    static_cast<com::IDispatch*>(nullptr));
    }
    com::HRESULT PressKey(std::int16_t key, std::int16_t* result) {
        com::Variant value(key);
        // Sinks write through this reference into the local value, one after another. The local
        // ends with this method, so the reference is good only during the event. With no sink
        // connected, the key comes back unchanged.
        fire(gauge::event::key_press, com::Variant::ref(value));
        *result = *value.as<std::int16_t>();
        return com::S_OK;
    }

  private:
    // Backs both Value and BackColor, so a put to either one changes the other, and GetSize too.
    std::int32_t value_ = 0;
    std::string label_;
    bool use_limit_ = false;
    double ratio_ = 0.5;
    com::Handle window_;
    std::vector<com::ComPtr<com::IDispatch>> items_;
    com::IDispatch* active_ = nullptr;  // one of items_, held without a reference of its own
};

using namespace gauge::member;

// Links each dispid and name to its methods. With method_returning the last out parameter becomes
// the call's result, so Add takes two arguments from the caller; with plain method, GetSize takes
// both of its out parameters as by-reference arguments.
const com::MemberInfo gauge_members[] = {
    com::property<&Gauge::get_Value, &Gauge::put_Value>(value, "Value"),
    com::property<&Gauge::get_Label, &Gauge::put_Label>(label, "Label"),
    com::property<&Gauge::get_UseLimit, &Gauge::put_UseLimit>(use_limit, "UseLimit"),
    com::property<&Gauge::get_Ratio, &Gauge::put_Ratio>(ratio, "Ratio"),
    com::property<&Gauge::get_Window, &Gauge::put_Window>(window, "hWND"),
    com::readonly_property<&Gauge::get_Active>(active, "Active"),
    com::property<&Gauge::get_Value, &Gauge::put_Value>(com::dispid::back_color, "BackColor"),
    com::method<&Gauge::GetSize>(get_size, "GetSize"),
    com::method_returning<&Gauge::Add>(add, "Add"),
    com::method<&Gauge::Attach>(attach, "Attach"),
    com::method<&Gauge::SetActive>(set_active, "SetActive"),
    com::method<&Gauge::Notify>(notify, "Notify"),
    com::method<&Gauge::Pick>(pick, "Pick"),
    com::method_returning<&Gauge::PressKey>(press_key, "PressKey"),
};

// The types listed here must agree with what the fire calls pass. The pointer type of KeyPress
// marks an argument that sinks may change.
const com::EventInfo gauge_events[] = {
    com::event<std::int32_t>(gauge::event::changed, "Changed"),
    com::event<com::IDispatch*, com::IDispatch*>(gauge::event::picked, "Picked"),
    com::event<std::int16_t*>(gauge::event::key_press, "KeyPress"),
};

}  // namespace

// Defined after the two tables it refers to.
const com::ClassInfo Gauge::class_info = {
    .clsid = gauge::clsid,
    .prog_id = gauge::prog_id,
    .version_independent_prog_id = gauge::independent_prog_id,
    .description = "Gauge Class",
    .dispatch_iid = gauge::dispatch_iid,
    .members = gauge_members,
    .events_iid = gauge::events_iid,
    .events = gauge_events,
    .create = &com::create_object<Gauge>,
};

namespace {
// Takes only the address of class_info, so the list does not depend on when that object is
// initialised.
const com::ClassInfo* const server_classes[] = {&Gauge::class_info};
}

COM_SERVER_ENTRY_POINTS(server_classes)
