// The control as a host gets it: the library copied into a scratch install folder, registered there by
// hivetool, and the control created by its ProgID, with a sink on its events. The library is registered
// once for all tests of the program; each test gets a control of its own with English messages and no grade.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "class_loader.h"
#include "event_sink.h"
#include "formulapad_ids.h"
#include "scratch_install.h"

namespace formulapad {

using com::Variant;

inline const Variant kTrue(com::VARIANT_TRUE);
inline const Variant kFalse(com::VARIANT_FALSE);

class FormulapadFixture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        install_ = new ScratchInstall(SCRATCH_FOLDER, "formulapad");
        library_ = install_->add_library(FORMULAPAD_LIBRARY, "Formulapad.so");
        registered_ = install_->hivetool(HIVETOOL, "register", library_);
        loader_ = new com::ClassLoader(install_->folder(), {"Formulapad"});
    }
    static void TearDownTestSuite() {
        delete loader_;
        delete install_;
    }

    void SetUp() override {
        ASSERT_TRUE(registered_);
        control_ = Create();
        ASSERT_TRUE(control_);
        sink_ = com::EventSink::create(ids::kEventsIid);
        const std::pair<com::DispId, const char*> events[] = {
            {ids::event::FormulaChanged, "FormulaChanged"},
            {ids::event::OperationDragDrop, "OperationDragDrop"},
            {ids::event::OperationLClick, "OperationLClick"},
            {ids::event::OperationRClick, "OperationRClick"},
            {ids::event::OperationDblClick, "OperationDblClick"},
            {ids::event::FormulaTransformed, "FormulaTransformed"},
            {ids::event::ToolsDialogClosed, "ToolsDialogClosed"},
        };
        for (auto [id, name] : events) {
            sink_->on(
                id, [this, name = name](std::span<Variant> args) { fired_.push_back(Describe(name, args)); });
        }
        ASSERT_EQ(connection_.connect(*control_, ids::kEventsIid, *sink_), com::S_OK);
        Call(ids::member::SetLanguge, {Variant(0)});
        Call(ids::member::SetSchoolClass, {Variant(0)});
    }
    void TearDown() override {
        connection_.disconnect();
        control_.reset();
    }

    com::ComPtr<com::IDispatch> Create() {
        com::ComPtr<com::IDispatch> control;
        EXPECT_EQ(loader_->create(ids::kProgId, control), com::S_OK) << loader_->last_error();
        return control;
    }

    // A method call that must succeed; its result.
    Variant Call(com::DispId id, std::vector<Variant> args = {}) {
        return CallOn(*control_, id, std::move(args));
    }
    static Variant CallOn(com::IDispatch& control, com::DispId id, std::vector<Variant> args = {}) {
        Variant result;
        EXPECT_EQ(control.Invoke(id, com::Method, args, &result, nullptr), com::S_OK) << "dispid " << id;
        return result;
    }
    Variant Get(com::DispId id) {
        Variant result;
        EXPECT_EQ(com::get_property(*control_, id, &result), com::S_OK) << "dispid " << id;
        return result;
    }
    com::HRESULT Put(com::DispId id, Variant value) {
        return com::put_property(*control_, id, std::move(value));
    }

    std::string Text() { return *Get(ids::member::LexemText).as<std::string>(); }
    int State() { return *Get(ids::member::State).as<std::int16_t>(); }
    void SetState(int state) { EXPECT_EQ(Put(ids::member::State, Variant(std::int16_t(state))), com::S_OK); }
    void SetText(const std::string& text) {
        EXPECT_EQ(Put(ids::member::LexemText, Variant(text)), com::S_OK);
    }
    // An event as "OperationRClick 1 1+!2": its name and its arguments.
    static std::string Describe(const char* name, std::span<Variant> args) {
        std::string text = name;
        for (const Variant& arg : args) {
            if (const auto* number = arg.as<std::int32_t>()) text += " " + std::to_string(*number);
            if (const auto* string = arg.as<std::string>()) text += " " + *string;
        }
        return text;
    }
    // The events fired since the last look.
    std::vector<std::string> Fired() { return std::exchange(fired_, {}); }

    static inline ScratchInstall* install_ = nullptr;
    static inline std::filesystem::path library_;
    static inline bool registered_ = false;
    static inline com::ClassLoader* loader_ = nullptr;

    com::ComPtr<com::IDispatch> control_;
    com::ComPtr<com::EventSink> sink_;
    com::EventConnection connection_;
    std::vector<std::string> fired_;
};

}  // namespace formulapad
