/*
 * Drives one object through its dispatch interface and checks what the caller gets back: the code,
 * the result, the by-reference arguments and the error details. The fixture makes a new object for
 * each test, so a test starts from the initial property values and sets those it relies on. The
 * server's member table ties each dispid to its methods. Faults in the arguments have codes of
 * their own, while a refusal by the method itself comes back as DISP_E_EXCEPTION with its text in
 * ExceptionInfo.
 */
#include <gtest/gtest.h>

#include "connection_point.h"
#include "gauge_fixture.h"

namespace com {
namespace {

using DispatchTest = GaugeFixture;
using namespace gauge::member;

TEST_F(DispatchTest, PropertiesRoundTripByDispid) {
    // Has bits set above the low 32, so a handle cut to 32 bits would come back as 0x87654321 and
    // fail.
    const Handle wide{static_cast<std::intptr_t>(0x7FEDCBA987654321)};
    const struct {
        DispId id;
        Variant put;
        Variant expected;
    } cases[] = {
        {value, Variant(42), Variant(42)},
        {value, Variant(std::int16_t{-5}), Variant(-5)},  // a smaller integer is widened
        {label, Variant("Відповідь"), Variant("Відповідь")},
        {label, Variant(""), Variant("")},
        {ratio, Variant(0.25), Variant(0.25)},
        {ratio, Variant(3), Variant(3.0)},
        {use_limit, Variant(VARIANT_TRUE), Variant(VARIANT_TRUE)},
        {use_limit, Variant(VariantBool{1}), Variant(VARIANT_FALSE)},  // only -1 sets the flag
        {window, Variant(wide), Variant(wide)},                        // never cut to 32 bits
        {dispid::back_color, Variant(0x00FF00), Variant(0x00FF00)},    // a stock dispid
    };
    for (const auto& c : cases) {
        EXPECT_EQ(put_property(*gauge_, c.id, c.put), S_OK) << c.id;
        // Variant equality compares types before values, so this checks the conversion too: 3 put
        // into Ratio must come back as the R8 3.0, and the I2 -5 put into Value as an I4.
        EXPECT_EQ(get(c.id), c.expected) << c.id;
    }
}

TEST_F(DispatchTest, NamesAreFoundWithoutRegardToCase) {
    for (const char* name : {"Value", "VALUE", "value", "vAlUe"}) {
        DispId id = 0;
        EXPECT_EQ(gauge_->GetIDsOfNames(name, &id), S_OK) << name;
        EXPECT_EQ(id, value);
    }
    // A prefix of a name is no match.
    DispId id = 0;
    EXPECT_EQ(gauge_->GetIDsOfNames("Valu", &id), DISP_E_UNKNOWNNAME);

    std::vector<Variant> args{Variant(40), Variant(2)};
    Variant sum;
    EXPECT_EQ(invoke_by_name(*gauge_, "add", Method, args, &sum), S_OK);
    EXPECT_EQ(sum, Variant(42));
}

TEST_F(DispatchTest, ByReferenceArgumentsComeBackFilled) {
    // GetSize works from Value: 5 * 2 = 10 for the width and 5 * 3 = 15 for the height.
    ASSERT_EQ(put_property(*gauge_, value, Variant(5)), S_OK);
    Variant width, height(std::int32_t{-1});  // a pure out value and an in/out value of the right type
    EXPECT_EQ(call(get_size, Method, {Variant::ref(width), Variant::ref(height)}), S_OK);
    EXPECT_EQ(width, Variant(10));
    EXPECT_EQ(height, Variant(15));

    // An out parameter given a value of another type, or given by value, is refused and left alone.
    Variant text("x");
    EXPECT_EQ(call(get_size, Method, {Variant::ref(text), Variant::ref(height)}), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(text, Variant("x"));
    EXPECT_EQ(call(get_size, Method, {Variant(1), Variant(2)}), DISP_E_TYPEMISMATCH);
}

TEST_F(DispatchTest, WrongCallsGiveTheirCodes) {
    Variant result;
    // A string is the wrong type even when it spells a number, whereas 0x80000000 is a number one
    // above the largest I4, 2147483647, and so overflows. A known dispid called with a kind it
    // lacks gives the same code as an unknown dispid.
    const struct {
        DispId id;
        InvokeKind kind;
        std::vector<Variant> args;
        HRESULT expected;
    } cases[] = {
        {add, Method, {Variant(1)}, DISP_E_BADPARAMCOUNT},
        {add, Method, {Variant(1), Variant(2), Variant(3)}, DISP_E_BADPARAMCOUNT},
        {add, Method, {Variant(1), Variant("2")}, DISP_E_TYPEMISMATCH},
        {value, PropertyPut, {Variant("7")}, DISP_E_TYPEMISMATCH},
        {value, PropertyPut, {Variant(std::uint32_t{0x80000000u})}, DISP_E_OVERFLOW},
        {value, PropertyPut, {}, DISP_E_BADPARAMCOUNT},
        {use_limit, PropertyPut, {Variant(1)}, DISP_E_TYPEMISMATCH},  // a truth value is never coerced
        {window, PropertyPut, {Variant(1)}, DISP_E_TYPEMISMATCH},     // nor is a handle
        {attach, Method, {Variant(3)}, DISP_E_TYPEMISMATCH},
        {active, PropertyPut, {Variant()}, DISP_E_MEMBERNOTFOUND},  // read only
        {add, PropertyGet, {}, DISP_E_MEMBERNOTFOUND},
        {999, Method, {}, DISP_E_MEMBERNOTFOUND},
    };
    for (const auto& c : cases) {
        // The table is const, and Invoke takes arguments that a callee may write to, so each call
        // gets a copy.
        std::vector<Variant> args = c.args;
        EXPECT_EQ(gauge_->Invoke(c.id, c.kind, args, &result, nullptr), c.expected) << c.id;
    }
}

TEST_F(DispatchTest, ARefusedCallCarriesItsTextOnceAndNoLonger) {
    ComPtr<IDispatch> task, stranger;
    ASSERT_EQ(loader_->create(gauge::independent_prog_id, task), S_OK);
    ASSERT_EQ(loader_->create(gauge::prog_id, stranger), S_OK);
    // Only task is attached; stranger is of the same class but no member, which is what SetActive
    // refuses.
    ASSERT_EQ(call(attach, Method, {Variant(task.get())}), S_OK);

    ExceptionInfo error;
    EXPECT_EQ(call(set_active, Method, {Variant(stranger.get())}, nullptr, &error), DISP_E_EXCEPTION);
    EXPECT_EQ(error.code, E_FAIL);
    EXPECT_EQ(error.description, gauge::refusal);
    EXPECT_EQ(error.source, gauge::prog_id);
    EXPECT_EQ(error.iid, gauge::dispatch_iid);

    // The next call, refused for its own reason or not refused at all, reports nothing of the last one.
    EXPECT_EQ(call(add, Method, {Variant(1)}, nullptr, &error), DISP_E_BADPARAMCOUNT);
    // error held the refusal text before this call, so a failing call has to clear it as well.
    EXPECT_TRUE(error.description.empty());
    EXPECT_EQ(call(set_active, Method, {Variant(task.get())}, nullptr, &error), S_OK);
    EXPECT_TRUE(error.description.empty());
    EXPECT_EQ(error.code, S_OK);
    EXPECT_EQ(get(active), Variant(task.get()));

    // The cast gives a Dispatch variant that holds null. Its type is right, so the refusal comes
    // from Attach itself.
    EXPECT_EQ(call(attach, Method, {Variant(static_cast<IDispatch*>(nullptr))}, nullptr, &error),
              DISP_E_EXCEPTION);
    EXPECT_EQ(error.description, "New Task must not be NULL pointer!");
}

TEST_F(DispatchTest, InterfacesAnswerTheirQueries) {
    for (const Guid& iid :
         {IUnknown::iid, IDispatch::iid, gauge::dispatch_iid, IConnectionPointContainer::iid}) {
        ComPtr<IUnknown> answer;
        EXPECT_EQ(gauge_->QueryInterface(iid, answer.put_void()), S_OK) << to_string(iid);
        EXPECT_TRUE(same_object(answer.get(), gauge_.get()));
    }
    // Starts non-null, so that the null below must have been written by the failed query.
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(gauge_->QueryInterface(gauge::events_iid, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
}

}  // namespace
}  // namespace com
