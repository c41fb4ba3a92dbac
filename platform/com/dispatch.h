// Late-bound calls: members named by dispatch identifiers (dispids) or by names without regard to case.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "guid.h"
#include "result.h"
#include "unknown.h"
#include "variant.h"

namespace com {

using DispId = std::int32_t;

// How a member is invoked; a host may combine Method and PropertyGet.
enum InvokeKind : std::uint16_t { Method = 1, PropertyGet = 2, PropertyPut = 4, PropertyPutRef = 8 };

// The error a refused call reports beside DISP_E_EXCEPTION: what went wrong, in the object's own words,
// the ProgID of the object and the interface of the member.
struct ExceptionInfo {
    HRESULT code = S_OK;
    std::string description;
    std::string source;
    Guid iid;
};

// Identifiers the control frameworks give to their stock members.
namespace dispid {
inline constexpr DispId value = 0;
inline constexpr DispId property_put = -3;
inline constexpr DispId auto_size = -500;
inline constexpr DispId back_color = -501;
inline constexpr DispId back_style = -502;
inline constexpr DispId border_color = -503;
inline constexpr DispId border_style = -504;
inline constexpr DispId border_width = -505;
inline constexpr DispId draw_mode = -507;
inline constexpr DispId draw_style = -508;
inline constexpr DispId draw_width = -509;
inline constexpr DispId fill_color = -510;
inline constexpr DispId fill_style = -511;
inline constexpr DispId font = -512;
inline constexpr DispId fore_color = -513;
inline constexpr DispId enabled = -514;
inline constexpr DispId hwnd = -515;
inline constexpr DispId tab_stop = -516;
inline constexpr DispId text = -517;
inline constexpr DispId caption = -518;
inline constexpr DispId appearance = -520;
inline constexpr DispId about_box = -552;
}  // namespace dispid

class IDispatch : public IUnknown {
  public:
    static constexpr Guid iid = make_guid("{00020400-0000-0000-C000-000000000046}");

    // DISP_E_UNKNOWNNAME when no member has the name; names compare without regard to ASCII case.
    virtual HRESULT GetIDsOfNames(std::string_view name, DispId* id) = 0;
    // `args` are in the order of the member's parameters; a put passes the new value as its last
    // argument. By-reference arguments are written back before the call returns. `result` and `error`
    // may be null; `error` is filled only when the result is DISP_E_EXCEPTION.
    virtual HRESULT Invoke(DispId id, InvokeKind kind, std::span<Variant> args, Variant* result,
                           ExceptionInfo* error) = 0;

  protected:
    ~IDispatch() = default;
};

// Conveniences for hosts.
HRESULT get_property(IDispatch& object, DispId id, Variant* result, ExceptionInfo* error = nullptr);
HRESULT put_property(IDispatch& object, DispId id, Variant value, ExceptionInfo* error = nullptr);
HRESULT invoke_by_name(IDispatch& object, std::string_view name, InvokeKind kind, std::span<Variant> args,
                       Variant* result, ExceptionInfo* error = nullptr);

}  // namespace com
