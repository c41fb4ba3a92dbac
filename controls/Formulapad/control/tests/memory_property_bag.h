// A property bag that keeps the values in memory, as a host that saves a control into its document would.
#pragma once

#include <map>
#include <string>

#include "property_bag.h"

namespace formulapad {

// Lives on the heap only: the constructor and destructor are private, and Release deletes the
// object when the last reference goes.
class MemoryPropertyBag final : public IPropertyBag {
  public:
    static com::ComPtr<MemoryPropertyBag> create() {
        return com::ComPtr<MemoryPropertyBag>(new MemoryPropertyBag);
    }

    com::HRESULT QueryInterface(const com::Guid& iid, void** out) override {
        return com::hand_out(iid == com::IUnknown::iid || iid == IPropertyBag::iid ? this : nullptr, out);
    }
    std::uint32_t AddRef() override { return refs_.add(); }
    std::uint32_t Release() override {
        // The count is copied first, because no member may be read after the delete.
        std::uint32_t left = refs_.drop();
        if (left == 0) delete this;
        return left;
    }
    com::HRESULT Read(std::string_view name, com::Variant* value) override {
        auto found = values.find(std::string(name));
        // A name that was never written is an error, and the caller's value stays as it was.
        if (found == values.end()) return com::E_INVALIDARG;
        *value = found->second;
        return com::S_OK;
    }
    com::HRESULT Write(std::string_view name, const com::Variant& value) override {
        // Writing a name again replaces its value, so the bag holds one value for each name.
        values[std::string(name)] = value;
        return com::S_OK;
    }

    std::map<std::string, com::Variant> values;

  private:
    MemoryPropertyBag() = default;
    ~MemoryPropertyBag() = default;
    com::RefCount refs_;
};

}  // namespace formulapad
