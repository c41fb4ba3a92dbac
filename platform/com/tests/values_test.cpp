/*
 * Checks the value types on their own, without a server: the text form of Guid, and the types,
 * references and reference cycles of Variant.
 */
#include <gtest/gtest.h>

#include "dispatch.h"

namespace com {
namespace {

TEST(Guid, ReadsAndWritesTheRegistryForm) {
    // constexpr makes the compiler parse this text, while parse_guid below does so at run time.
    constexpr Guid known = make_guid("{0D634130-40E4-4171-8680-1A01A866C5A0}");
    EXPECT_EQ(known.data1, 0x0D634130u);
    EXPECT_EQ(known.data2, 0x40E4);
    EXPECT_EQ(known.data4[7], 0xA0);
    EXPECT_EQ(to_string(known), "{0D634130-40E4-4171-8680-1A01A866C5A0}");
    EXPECT_EQ(parse_guid("{0d634130-40e4-4171-8680-1a01a866c5a0}"), known);
    // Each text breaks one rule: empty, no braces, a digit short, a digit that is not hexadecimal,
    // a wrong separator, and text after the closing brace.
    for (const char* bad :
         {"", "0D634130-40E4-4171-8680-1A01A866C5A0", "{0D634130-40E4-4171-8680-1A01A866C5A}",
          "{0D634130-40E4-4171-8680-1A01A866C5AG}", "{0D634130+40E4-4171-8680-1A01A866C5A0}",
          "{0D634130-40E4-4171-8680-1A01A866C5A0}x"})
        EXPECT_FALSE(parse_guid(bad).has_value()) << bad;
}

TEST(Variant, KeepsTypesAndRawTruthValues) {
    EXPECT_EQ(Variant().type(), VarType::Empty);
    EXPECT_EQ(Variant(VariantBool{1}).type(), VarType::Bool);
    EXPECT_EQ(Variant(VariantBool{1}).as<VariantBool>()->value, 1);
    EXPECT_EQ(Variant(std::int16_t{3}).type(), VarType::I2);
    EXPECT_EQ(Variant(3).type(), VarType::I4);
    EXPECT_EQ(Variant(2.5).type(), VarType::R8);
    EXPECT_EQ(Variant("Задача").type(), VarType::String);
    EXPECT_EQ(*Variant("Задача").as<std::string>(), "Задача");
    // A null interface keeps its type and is not Empty.
    EXPECT_EQ(Variant(static_cast<IDispatch*>(nullptr)).type(), VarType::Dispatch);
    Handle wide{static_cast<std::intptr_t>(0x7FEDCBA987654321)};
    EXPECT_EQ(*Variant(wide).as<Handle>(), wide);
}

TEST(Variant, ReferencesReachTheCallersValue) {
    Variant target(7);
    Variant ref = Variant::ref(target);
    EXPECT_TRUE(ref.is_ref());
    EXPECT_EQ(ref.type(), VarType::I4);
    // Writing through the reference replaces the whole variant, so the target changes from I4 to
    // String.
    ref.target() = Variant("changed");
    EXPECT_EQ(*target.as<std::string>(), "changed");
}

TEST(Variant, AReferenceChainThatComesBackOnItselfHoldsNoValue) {
    Variant self;
    self = Variant::ref(self);
    // Both pointers in type() are back at self after one round, which ends the walk.
    EXPECT_EQ(self.type(), VarType::Empty);

    Variant first, second;
    first = Variant::ref(second);
    second = Variant::ref(first);
    // Here it takes two rounds: ahead returns to first each time, while behind stands on second
    // and then on first, where they meet.
    EXPECT_EQ(first.type(), VarType::Empty);
    EXPECT_EQ(second.type(), VarType::Empty);

    Variant value(2.5), middle = Variant::ref(value), outer = Variant::ref(middle);
    EXPECT_EQ(outer.type(), VarType::R8);
    // outer.target() is middle, so middle now points back to outer and value is no longer reached.
    outer.target() = Variant::ref(outer);  // the callee writes a reference into the chain
    EXPECT_EQ(outer.type(), VarType::Empty);
}

}  // namespace
}  // namespace com
