// Saving a control's properties by name: the host hands the control a bag to read its saved values from or
// to write them into.
#pragma once

#include <string_view>

#include "unknown.h"
#include "variant.h"

namespace formulapad {

class IPropertyBag : public com::IUnknown {
  public:
    static constexpr com::Guid iid = com::make_guid("{55272A00-42CB-11CE-8135-00AA004BB851}");

    // E_INVALIDARG when the bag holds no value of the name.
    virtual com::HRESULT Read(std::string_view name, com::Variant* value) = 0;
    virtual com::HRESULT Write(std::string_view name, const com::Variant& value) = 0;

  protected:
    ~IPropertyBag() = default;
};

class IPersistPropertyBag : public com::IUnknown {
  public:
    static constexpr com::Guid iid = com::make_guid("{37D84F60-42CB-11CE-8135-00AA004BB851}");

    // The defaults of a new control.
    virtual com::HRESULT InitNew() = 0;
    // Values the bag lacks or holds in a wrong type take their defaults.
    virtual com::HRESULT Load(IPropertyBag* bag) = 0;
    virtual com::HRESULT Save(IPropertyBag* bag, bool clear_dirty) = 0;

  protected:
    ~IPersistPropertyBag() = default;
};

}  // namespace formulapad
